// The whole program in a child process: one switch at start, and one restore at an orderly end,
// which the session's signals and a close of the window bring about alike.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstring>

#include "program_child.h"

namespace {

TEST(SizeladderProgram, SessionSignalsCloseTheWindowRestoreOnceAndExitZero) {
  for (const int signal_number : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(signal_number));
    const ChildRun run = RunThenSignal(SIZELADDER_RUN_HELPER, signal_number);
    EXPECT_EQ(run.output, "request 1024x768\nrunning\nrequest 1600x900\n");
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
  }
}

}  // namespace
