// The Windows backend for real: run under Wine on an Xorg dummy server that starts at 1920x1080
// (see wine_switch_test.sh). Each size the program sees through GetSystemMetrics is also confirmed
// with xrandr by the script on the other end of stdin/stdout: the program writes "check W H" and
// reads "agree" or what xrandr said instead. The exit code is the number of failed checks.
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "devmode_record.h"
#include "saved_display_size.h"
#include "screen_resolution.h"

namespace {

int failures = 0;

void Fail(const char* format, ...) {
  ++failures;
  std::va_list args;
  va_start(args, format);
  std::fputs("FAILED: ", stdout);
  std::vprintf(format, args);
  std::fputc('\n', stdout);
  va_end(args);
  std::fflush(stdout);
}

// Our record against one built with the platform's own DEVMODEA, byte for byte.
void CheckRecordAgainstPlatformLayout() {
  const unsigned short sizes[][2] = {{1152, 864}, {1024, 768}, {65535, 1}, {0, 0}};
  for (const auto& size : sizes) {
    DEVMODEA platform;
    std::memset(&platform, 0, sizeof platform);
    platform.dmSize = sizeof platform;
    platform.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    platform.dmPelsWidth = size[0];
    platform.dmPelsHeight = size[1];
    const DevModeRecord ours = DisplayModeRequest(size[0], size[1]);
    if (std::memcmp(&ours, &platform, sizeof platform) != 0)
      Fail("the request for %ux%u differs from the platform's DEVMODEA", size[0], size[1]);
  }
}

void ExpectSize(const char* when, int width, int height) {
  const ScreenSize seen = CurrentScreenSize();
  const int metrics_width = GetSystemMetrics(SM_CXSCREEN);
  const int metrics_height = GetSystemMetrics(SM_CYSCREEN);
  std::printf("%s: %dx%d\n", when, seen.width, seen.height);
  if (seen.width != width || seen.height != height || metrics_width != seen.width ||
      metrics_height != seen.height) {
    Fail("%s: expected %dx%d, GetSystemMetrics says %dx%d", when, width, height, metrics_width,
         metrics_height);
  }
  std::printf("check %d %d\n", width, height);
  std::fflush(stdout);
  char reply[256] = {};
  if (std::fgets(reply, sizeof reply, stdin) == nullptr) {
    Fail("%s: no answer from the xrandr side", when);
  } else if (std::strncmp(reply, "agree", 5) != 0) {
    Fail("%s: %s", when, reply);
  }
}

}  // namespace

int main() {
  CheckRecordAgainstPlatformLayout();

  ExpectSize("at start", 1920, 1080);
  SavedDisplaySize saved;
  saved.SaveAndSwitch(1024, 768);
  if (saved.SavedWidth() != 1920 || saved.SavedHeight() != 1080)
    Fail("saved %ux%u, not 1920x1080", saved.SavedWidth(), saved.SavedHeight());
  ExpectSize("after the switch", 1024, 768);
  saved.Restore();
  ExpectSize("after the restore", 1920, 1080);

  SetScreenResolution(1152, 864);
  ExpectSize("after a switch to 1152x864", 1152, 864);
  SetScreenResolution(1000, 700);
  ExpectSize("after a request for 1000x700, which is not offered", 1152, 864);
  SetScreenResolution(1920, 1080);
  ExpectSize("back at the start", 1920, 1080);

  std::printf("%d failed\n", failures);
  return failures;
}
