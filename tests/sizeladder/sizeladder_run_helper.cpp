// Sizeladder as it ships, on a display at 1600 × 900 that reports every request.
#include "reporting_run.h"
#include "sizeladder_program.h"

int main(int argc, char** argv) {
  return RunWithReportingDisplay(argc, argv, {1600, 900}, RunSizeladder);
}
