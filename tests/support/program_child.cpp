/*
 * Starts a program with its standard output on a pipe and reads that pipe in one loop, which also
 * sends the signal and keeps the deadline. The loop ends at end of file or when time runs out, and
 * the child is reaped after it either way.
 */
#include "program_child.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <vector>

extern char** environ;

ChildRun RunThenSignal(const char* program, int signal_number) {
  ChildRun run;
  int out[2];
  if (pipe(out) != 0) {
    ADD_FAILURE() << "pipe";
    return run;
  }
  // The final 0 keeps a platform that the environment already names.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char> path(program, program + std::char_traits<char>::length(program) + 1);
  char* argv[] = {path.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this process held the write end open, read() would never report the end of the child's
  // output.
  close(out[1]);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << program;
    close(out[0]);
    return run;
  }

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool signalled = false;
  for (;;) {
    // The search covers all output so far, so a marker split between two reads is still found.
    if (!signalled && run.output.find("running\n") != std::string::npos) {
      kill(child, signal_number);
      signalled = true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      ADD_FAILURE() << "the program did not end; output so far:\n" << run.output;
      kill(child, SIGKILL);
      break;
    }
    pollfd readable{out[0], POLLIN, 0};
    // A timeout or an interrupted wait goes back to the deadline check above.
    if (poll(&readable, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[256];
    const ssize_t got = read(out[0], buffer, sizeof buffer);
    if (got <= 0) break;
    run.output.append(buffer, static_cast<std::size_t>(got));
  }
  close(out[0]);
  waitpid(child, &run.status, 0);
  return run;
}
