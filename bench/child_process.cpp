/*
 * Spawns a program with its standard output on a pipe, collects that output and tracks how the
 * process ended. Running and Stop both empty the pipe through Drain and reap the child with
 * waitpid; ended_ records that, so the pid is not signalled or waited for again. The status kept
 * by whichever call reaped it decides Stop's result.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "peak_memory.h"

extern char** environ;

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> environment;
  // An inherited value is left out so that the xcb entry added below is the only one; 16 is the
  // prefix's length with its equals sign.
  for (char** entry = environ; *entry != nullptr; ++entry)
    if (std::strncmp(*entry, "QT_QPA_PLATFORM=", 16) != 0) environment.emplace_back(*entry);
  environment.emplace_back("QT_QPA_PLATFORM=xcb");
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  int pipe_ends[2];
  // Close-on-exec keeps both original ends out of the program; the dup2 copy on standard output
  // does not carry the flag.
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  started_ = std::chrono::steady_clock::now();
  const int spawned =
      posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  out_ = pipe_ends[0];
  if (spawned != 0) {
    close(out_);
    throw std::runtime_error("cannot start " + program + ": " + std::strerror(spawned));
  }
  // Lets Drain return when the pipe is empty instead of waiting for more; the child's writing end
  // is unaffected.
  fcntl(out_, F_SETFL, O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
  if (!ended_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  close(out_);
}

void ChildProcess::Drain() {
  char buffer[4096];
  for (ssize_t got; (got = read(out_, buffer, sizeof buffer)) > 0;)
    output_.append(buffer, static_cast<std::size_t>(got));
}

bool ChildProcess::Running() {
  Drain();
  if (!ended_ && waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
  return !ended_;
}

long ChildProcess::PeakResidentKib() const {
  return ::PeakResidentKib("/proc/" + std::to_string(pid_) + "/status");
}

bool ChildProcess::Stop(End expected) {
  if (!ended_) {
    kill(pid_, SIGTERM);
    // The output pipe is emptied while waiting, so that a child writing on its way out never
    // blocks.
    pid_t waited = 0;
    while ((waited = waitpid(pid_, &status_, WNOHANG)) == 0) {
      Drain();
      usleep(1000);
    }
    ended_ = true;
    if (waited != pid_) return false;
  }
  // Takes what the child wrote between the last Drain and its end.
  Drain();
  if (expected == End::kExitZero) return WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
  return WIFSIGNALED(status_) && WTERMSIG(status_) == SIGTERM;
}
