// The whole program in a child process: the display is switched once at start and restored once
// at an orderly end, which the session's signals bring about; a killed program restores nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstring>
#include <string>

#include "program_child.h"

namespace {

const char kSwitch[] = "request 1152x864\n";
const char kRestore[] = "request 1920x1080\n";

TEST(LensdeckProgram, SessionSignalsCloseInOrderAndRestoreOnce) {
  for (const int signal_number : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(signal_number));
    const ChildRun run = RunThenSignal(LENSDECK_RUN_HELPER, signal_number);
    EXPECT_EQ(run.output, std::string(kSwitch) + "running\n" + kRestore);
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
  }
}

TEST(LensdeckProgram, KilledProgramRestoresNothing) {
  const ChildRun run = RunThenSignal(LENSDECK_RUN_HELPER, SIGKILL);
  EXPECT_EQ(run.output, std::string(kSwitch) + "running\n");
  ASSERT_TRUE(WIFSIGNALED(run.status));
  EXPECT_EQ(WTERMSIG(run.status), SIGKILL);
}

}  // namespace
