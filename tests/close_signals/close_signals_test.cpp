#include "close_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace {

bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) == 1 && (p.revents & POLLIN) != 0;  // asks, never waits
}

// First in the file: the forked child must set up the watch itself, before any other case has.
TEST(CloseSignals, AHangUpIgnoredFromTheStartStaysIgnored) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGHUP, SIG_IGN);  // as nohup starts a program
    int failed = WatchCloseSignals() < 0;
    struct sigaction hangup {};
    sigaction(SIGHUP, nullptr, &hangup);
    failed |= (hangup.sa_handler != SIG_IGN) << 1;
    raise(SIGHUP);
    failed |= (DrainCloseSignals() != 0) << 2;
    raise(SIGTERM);
    failed |= (DrainCloseSignals() != 1) << 3;
    _exit(failed);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not set up, 2: handler replaced, 4: hang-up seen, "
                                       "8: SIGTERM not seen";
}

TEST(CloseSignals, EachSignalLeavesOneByteOnThePipe) {
  const int fd = WatchCloseSignals();
  ASSERT_GE(fd, 0);
  EXPECT_EQ(WatchCloseSignals(), fd) << "set up once";
  EXPECT_EQ(DrainCloseSignals(), 0);
  EXPECT_FALSE(Readable(fd));

  for (const int signal_number : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(signal_number));
    ASSERT_EQ(raise(signal_number), 0);  // handled before raise returns; the process lives on
    EXPECT_TRUE(Readable(fd));
    EXPECT_EQ(DrainCloseSignals(), 1);
    EXPECT_FALSE(Readable(fd));
  }

  raise(SIGTERM);
  raise(SIGHUP);
  raise(SIGINT);
  EXPECT_EQ(DrainCloseSignals(), 3);
  EXPECT_EQ(DrainCloseSignals(), 0);
}

}  // namespace
