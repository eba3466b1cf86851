// A windowed program has no console of its own. A standard output redirected to a file or a pipe
// gets the UTF-8 bytes; otherwise the text goes, as Unicode, to the console of the program that
// started this one (cmd.exe or PowerShell), and where there is none, into a message box.
#include <windows.h>

#include <string>

#include "command_line.h"

namespace {

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

bool WriteToConsole(HANDLE console, const std::wstring& text) {
  DWORD written = 0;
  return WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
         written == text.size();
}

bool WriteBytes(HANDLE file, const std::string& text) {
  DWORD written = 0;
  return WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
         written == text.size();
}

}  // namespace

bool PrintAnswer(const ProgramIdentity& program, const std::string& text) {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out != nullptr && out != INVALID_HANDLE_VALUE) {
    DWORD mode = 0;
    if (GetConsoleMode(out, &mode)) return WriteToConsole(out, Wide(text));
    return WriteBytes(out, text);
  }
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    // The console's own output, whatever the parent did with its standard handles. The prompt
    // has already come back, so the text starts on a line of its own.
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    bool written = false;
    if (console != INVALID_HANDLE_VALUE) {
      written = WriteToConsole(console, Wide("\n" + text));
      CloseHandle(console);
    }
    FreeConsole();
    if (written) return true;
  }
  return MessageBoxW(nullptr, Wide(text).c_str(), Wide(program.command).c_str(),
                     MB_OK | MB_ICONINFORMATION) != 0;
}
