// What Windows reads from a file's version information, for the tests under Wine: the fixed
// file and product versions, the language and code page of its string table and the strings in
// it, one "name=value" line each, in UTF-8.
//
//   version_probe.exe <file>
//
// It exits 1 when the file carries no version information.
#include <windows.h>
// After windows.h, which they build on.
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::string Utf8(const wchar_t* text) {
  int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(size > 0 ? size - 1 : 0, '\0');
  if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  return out;
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr || argc != 2) {
    std::fputs("usage: version_probe.exe <file>\n", stderr);
    return 2;
  }
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeW(argv[1], &ignored);
  if (size == 0) {
    std::fprintf(stderr, "no version information (error %lu)\n", GetLastError());
    return 1;
  }
  std::vector<unsigned char> block(size);
  if (!GetFileVersionInfoW(argv[1], 0, size, block.data())) {
    std::fprintf(stderr, "GetFileVersionInfoW failed (error %lu)\n", GetLastError());
    return 1;
  }
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) ||
      length < sizeof *fixed) {
    std::fputs("no fixed version\n", stderr);
    return 1;
  }
  std::printf("FixedFileVersion=%u.%u.%u.%u\n", unsigned{HIWORD(fixed->dwFileVersionMS)},
              unsigned{LOWORD(fixed->dwFileVersionMS)}, unsigned{HIWORD(fixed->dwFileVersionLS)},
              unsigned{LOWORD(fixed->dwFileVersionLS)});
  std::printf("FixedProductVersion=%u.%u.%u.%u\n", unsigned{HIWORD(fixed->dwProductVersionMS)},
              unsigned{LOWORD(fixed->dwProductVersionMS)},
              unsigned{HIWORD(fixed->dwProductVersionLS)},
              unsigned{LOWORD(fixed->dwProductVersionLS)});
  // The string table of the first language and code page the file lists.
  WORD* translation = nullptr;
  if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                      reinterpret_cast<void**>(&translation), &length) ||
      length < 2 * sizeof(WORD)) {
    std::fputs("no translation table\n", stderr);
    return 1;
  }
  wchar_t table[64];
  swprintf(table, 64, L"\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);
  std::printf("Translation=%04x%04x\n", unsigned{translation[0]}, unsigned{translation[1]});
  for (const wchar_t* name : {L"ProductName", L"FileDescription", L"CompanyName", L"LegalCopyright",
                              L"FileVersion", L"ProductVersion", L"OriginalFilename"}) {
    std::wstring path = std::wstring(table) + name;
    wchar_t* value = nullptr;
    if (VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) &&
        value != nullptr)
      std::printf("%s=%s\n", Utf8(name).c_str(), Utf8(value).c_str());
  }
  return 0;
}
