// What Windows itself says, for the tests under Wine: the screen's size and logical DPI, and the
// rectangles and topmost flag of the visible top-level window with a given title. It prints shell
// assignments on one line, for the test script to evaluate:
//
//   window_probe.exe                 screen_w=... screen_h=... screen_dpi=...
//   window_probe.exe <title>         the same, then outer_x outer_y outer_w outer_h client_x
//                                    client_y client_w client_h topmost window_dpi, and the
//                                    title bar's boxes: minimise_box maximise_box system_menu
//                                    title_icon (0 where the dialog frame leaves the icon out),
//                                    sizing_border (WS_THICKFRAME), maximised, and the style and
//                                    extended style in hexadecimal
//   window_probe.exe <title> <command>
//                                    the same, after posting the window the system command
//                                    "maximise" or "restore" as its title-bar boxes would; the
//                                    window carries it out a moment later
//
// It exits 1 when no such window exists, 2 on a command it does not know.
#include <windows.h>
// After windows.h, which they build on.
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

struct Search {
  const wchar_t* title;
  HWND found;
};

BOOL CALLBACK MatchTitle(HWND window, LPARAM search_address) {
  auto& search = *reinterpret_cast<Search*>(search_address);
  if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER) != nullptr) return TRUE;
  wchar_t title[256] = {};
  GetWindowTextW(window, title, 256);
  if (std::wstring(title) != search.title) return TRUE;
  search.found = window;
  return FALSE;
}

}  // namespace

int main() {
  // Aware of the DPI, so that Windows reports device pixels and the real logical DPI.
  SetProcessDPIAware();
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr) return 2;

  HDC screen = GetDC(nullptr);
  std::printf("screen_w=%d screen_h=%d screen_dpi=%d", GetSystemMetrics(SM_CXSCREEN),
              GetSystemMetrics(SM_CYSCREEN), GetDeviceCaps(screen, LOGPIXELSX));
  ReleaseDC(nullptr, screen);
  if (argc < 2) {
    std::printf("\n");
    return 0;
  }

  Search search{argv[1], nullptr};
  EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr) {
    std::printf("\n");
    return 1;
  }
  if (argc >= 3) {
    const std::wstring command = argv[2];
    WPARAM system_command = 0;
    if (command == L"maximise") system_command = SC_MAXIMIZE;
    if (command == L"restore") system_command = SC_RESTORE;
    if (system_command == 0) {
      std::printf("\n");
      return 2;
    }
    PostMessageW(search.found, WM_SYSCOMMAND, system_command, 0);
  }
  RECT outer{};
  RECT client{};
  GetWindowRect(search.found, &outer);
  GetClientRect(search.found, &client);
  POINT origin{0, 0};
  ClientToScreen(search.found, &origin);
  const LONG_PTR extended = GetWindowLongPtrW(search.found, GWL_EXSTYLE);
  const LONG_PTR style = GetWindowLongPtrW(search.found, GWL_STYLE);
  std::printf(
      " outer_x=%ld outer_y=%ld outer_w=%ld outer_h=%ld client_x=%ld client_y=%ld client_w=%ld"
      " client_h=%ld topmost=%d window_dpi=%u minimise_box=%d maximise_box=%d system_menu=%d"
      " title_icon=%d sizing_border=%d maximised=%d style=0x%08lx exstyle=0x%08lx\n",
      outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top, origin.x, origin.y,
      client.right - client.left, client.bottom - client.top,
      (extended & WS_EX_TOPMOST) != 0 ? 1 : 0, GetDpiForWindow(search.found),
      (style & WS_MINIMIZEBOX) != 0 ? 1 : 0, (style & WS_MAXIMIZEBOX) != 0 ? 1 : 0,
      (style & WS_SYSMENU) != 0 ? 1 : 0, (extended & WS_EX_DLGMODALFRAME) != 0 ? 0 : 1,
      (style & WS_THICKFRAME) != 0 ? 1 : 0, IsZoomed(search.found) ? 1 : 0,
      static_cast<unsigned long>(style), static_cast<unsigned long>(extended));
  return 0;
}
