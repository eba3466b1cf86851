// Lensdeck as it ships, on a display at 1920 × 1080 that reports every request.
#include "lensdeck_program.h"
#include "reporting_run.h"

int main(int argc, char** argv) {
  return RunWithReportingDisplay(argc, argv, {1920, 1080}, RunLensdeck);
}
