// Starts a shortcut as the Windows shell does when it is clicked, and waits for what it started:
// the shell's own link object reads the .lnk (target, arguments, working folder, show command),
// and the target is opened with those. It prints what the link holds, one "name=value" line each
// in UTF-8, then exits with the started program's exit status.
//
//   link_start.exe <shortcut.lnk>
//
// `start /wait <shortcut.lnk>` cannot stand in for it: Wine 10 opens a link through the link's
// context menu, which hands no process back, so start.exe returns at once with no exit status.
//
// It exits 125 when the link cannot be read or its target not started, 2 on wrong arguments.
#include <windows.h>
// After windows.h, which they build on.
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kFailed = 125;

std::string Utf8(const wchar_t* text) {
  int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(size > 0 ? size - 1 : 0, '\0');
  if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  return out;
}

int Fail(const char* what, HRESULT result) {
  std::fprintf(stderr, "link_start: %s failed (0x%08lx)\n", what,
               static_cast<unsigned long>(result));
  return kFailed;
}

// What the shell takes from a link to open its target.
struct Link {
  wchar_t target[MAX_PATH] = {};
  wchar_t arguments[INFOTIPSIZE] = {};
  wchar_t folder[MAX_PATH] = {};
  int show = SW_SHOWNORMAL;
};

HRESULT ReadLink(const wchar_t* path, Link& link) {
  IShellLinkW* shell_link = nullptr;
  HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                    reinterpret_cast<void**>(&shell_link));
  if (FAILED(result)) return result;
  IPersistFile* file = nullptr;
  result = shell_link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
  if (SUCCEEDED(result)) {
    result = file->Load(path, STGM_READ);
    file->Release();
  }
  if (SUCCEEDED(result)) result = shell_link->GetPath(link.target, MAX_PATH, nullptr, 0);
  if (SUCCEEDED(result)) result = shell_link->GetArguments(link.arguments, INFOTIPSIZE);
  if (SUCCEEDED(result)) result = shell_link->GetWorkingDirectory(link.folder, MAX_PATH);
  if (SUCCEEDED(result)) result = shell_link->GetShowCmd(&link.show);
  shell_link->Release();
  return result;
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr || argc != 2) {
    std::fputs("usage: link_start.exe <shortcut.lnk>\n", stderr);
    return 2;
  }
  HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (FAILED(result)) return Fail("CoInitializeEx", result);
  Link link;
  result = ReadLink(argv[1], link);
  if (FAILED(result)) return Fail("reading the link", result);
  // S_FALSE leaves the target empty: a link to no file.
  if (link.target[0] == L'\0') return Fail("reading the link's target", E_FAIL);
  std::printf("target=%s\narguments=%s\nfolder=%s\nshow=%d\n", Utf8(link.target).c_str(),
              Utf8(link.arguments).c_str(), Utf8(link.folder).c_str(), link.show);
  std::fflush(stdout);

  SHELLEXECUTEINFOW open = {};
  open.cbSize = sizeof open;
  open.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  open.lpVerb = L"open";
  open.lpFile = link.target;
  open.lpParameters = link.arguments[0] != L'\0' ? link.arguments : nullptr;
  open.lpDirectory = link.folder[0] != L'\0' ? link.folder : nullptr;
  open.nShow = link.show;
  if (!ShellExecuteExW(&open))
    return Fail("opening the target", HRESULT_FROM_WIN32(GetLastError()));
  if (open.hProcess == nullptr) return Fail("opening the target gave no process", E_FAIL);
  DWORD status = kFailed;
  if (WaitForSingleObject(open.hProcess, INFINITE) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(open.hProcess, &status))
    return Fail("waiting for the target", HRESULT_FROM_WIN32(GetLastError()));
  CloseHandle(open.hProcess);
  CoUninitialize();
  return static_cast<int>(status);
}
