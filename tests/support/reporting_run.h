#pragma once
// The main block of a test helper that runs one of the programs as it ships, on a display that
// writes every request to standard output, one line each ("request WxH"), and that says
// "running" once the window is on show.
#include "screen_resolution.h"

int RunWithReportingDisplay(int argc, char** argv, ScreenSize start,
                            int (*run_program)(int argc, char** argv));
