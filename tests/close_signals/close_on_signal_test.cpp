/*
 * Checks closing by signal from outside: each case starts the window program as a child process,
 * signals it or has it signal itself, and judges it by its stdout and wait status. Start returns
 * the read end of a pipe, the Read functions follow it, and Wait reaps the child and closes the
 * pipe, so it comes last and once per child.
 */
#include "close_on_signal.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace {

struct Child {
  pid_t pid = -1;
  int out = -1;  // the child's stdout
};

// Starts the window program (close_signal_window.cpp) with `arg`, or none.
Child Start(const char* arg = nullptr) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    // Without `arg` the argument list ends at that first null, so the window program sees no
    // option.
    execl(CLOSE_SIGNAL_WINDOW, CLOSE_SIGNAL_WINDOW, arg, static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent must give up its own write end, or reading to the end would never see the end of
  // the pipe.
  close(fds[1]);
  return {pid, fds[0]};
}

// Reads the child's stdout up to and including `line`, or to its end.
std::string ReadThrough(const Child& child, const std::string& line) {
  std::string text;
  char c;
  while (read(child.out, &c, 1) == 1) {
    text += c;
    // The size test comes first because the subtraction below is unsigned and would wrap on a text
    // shorter than `line` plus its newline.
    if (c == '\n' && text.size() >= line.size() + 1 &&
        text.compare(text.size() - line.size() - 1, line.size(), line) == 0) {
      break;
    }
  }
  return text;
}

// No line of the window program matches this text, so the reading stops only when the child's
// stdout closes.
std::string ReadToEnd(const Child& child) { return ReadThrough(child, "\x01never"); }

int Wait(const Child& child) {
  int status = 0;
  waitpid(child.pid, &status, 0);
  close(child.out);
  return status;
}

constexpr const char* kOrderlyClose = "closed\nloop ended\nrestored 1920x1080\n";

TEST(CloseOnSignals, EachCloseSignalClosesTheWindowAndTheProcessExitsZero) {
  for (const int signal_number : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(signal_number));
    const Child child = Start();
    ASSERT_GT(child.pid, 0);
    // Once "ready" arrives the event loop is running, so the signal cannot land during start-up.
    ASSERT_EQ(ReadThrough(child, "ready"), "ready\n");
    kill(child.pid, signal_number);
    EXPECT_EQ(ReadToEnd(child), kOrderlyClose);
    const int status = Wait(child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

TEST(CloseOnSignals, ASignalBeforeTheEventLoopStartsIsNotLost) {
  const Child child = Start("--signal-before-loop");
  ASSERT_GT(child.pid, 0);
  const std::string out = ReadToEnd(child);
  // Searched for, not compared whole, because "ready" may or may not be printed before the close.
  EXPECT_NE(out.find(kOrderlyClose), std::string::npos) << out;
  const int status = Wait(child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(CloseOnSignals, AKilledProcessRestoresNothing) {
  const Child child = Start();
  ASSERT_GT(child.pid, 0);
  ASSERT_EQ(ReadThrough(child, "ready"), "ready\n");
  kill(child.pid, SIGKILL);
  // SIGKILL cannot be handled, so neither the close event nor the window's destructor gets to
  // print.
  EXPECT_EQ(ReadToEnd(child), "");
  const int status = Wait(child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

}  // namespace
