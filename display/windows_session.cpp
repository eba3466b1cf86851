#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "windows_mode.h"
#include "windows_session.h"

namespace windows_display {
namespace {

// The session's names: "Local\" keeps the mutex to this log-on session, and the key carries the
// session's number, so that one user logged on twice has two records.
constexpr wchar_t kMutexName[] = L"Local\\AstronomyLessonDisplayHolders";
constexpr wchar_t kValueName[] = L"Holders";

std::wstring KeyName() {
  DWORD session = 0;
  if (!ProcessIdToSessionId(GetCurrentProcessId(), &session)) session = 0;
  wchar_t name[96];
  std::swprintf(name, sizeof name / sizeof name[0],
                L"Software\\AstronomyLesson display holders %lu",
                static_cast<unsigned long>(session));
  return name;
}

std::uint64_t Wide(FILETIME time) {
  return static_cast<std::uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}

// When the process started, which tells it from a later process that got the same id.
bool CreationTime(HANDLE process, std::uint64_t& created) {
  FILETIME creation, exit, kernel, user;
  if (!GetProcessTimes(process, &creation, &exit, &kernel, &user)) return false;
  created = Wide(creation);
  return true;
}

class WindowsLockedSession final : public LockedSession {
 public:
  explicit WindowsLockedSession(HANDLE mutex) : mutex_(mutex) {}
  ~WindowsLockedSession() override { ReleaseMutex(mutex_); }

  HolderRecord Read() override {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, KeyName().c_str(), 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS) {
      return {};
    }
    std::vector<std::uint32_t> words(1 << 12);
    DWORD type = 0;
    DWORD bytes = static_cast<DWORD>(words.size() * sizeof words[0]);
    const LSTATUS status = RegQueryValueExW(key, kValueName, nullptr, &type,
                                            reinterpret_cast<BYTE*>(words.data()), &bytes);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_BINARY || bytes % sizeof words[0] != 0) return {};
    words.resize(bytes / sizeof words[0]);
    return DecodeHolders(words).value_or(HolderRecord{});
  }

  bool Write(const HolderRecord& record) override {
    if (record.holders.empty()) {
      const LSTATUS status = RegDeleteKeyW(HKEY_CURRENT_USER, KeyName().c_str());
      return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
    }
    HKEY key = nullptr;
    // Volatile: the key lives in memory until the user logs off and never reaches the disk.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, KeyName().c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                        KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
      return false;
    }
    const std::vector<std::uint32_t> words = EncodeHolders(record);
    const LSTATUS status =
        RegSetValueExW(key, kValueName, 0, REG_BINARY, reinterpret_cast<const BYTE*>(words.data()),
                       static_cast<DWORD>(words.size() * sizeof words[0]));
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
  }

  bool Alive(const HolderId& id) override {
    if (id.handle == 0 || id.handle > 0xFFFFFFFFu) return false;
    HANDLE process =
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id.handle));
    // A process that exists but may not be asked (another user's) is not ours, but it does run.
    if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    std::uint64_t created = 0;
    const bool alive = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE &&
                       CreationTime(process, created) && created == id.check;
    CloseHandle(process);
    return alive;
  }

  ScreenSize CurrentSize() override { return PrimarySize(); }

  // Windows switches a duplicated pair of outputs together, as the one display they are to it.
  void Switch(const DisplayStep& step, HolderRecord&) override {
    RequestMode(static_cast<std::uint16_t>(step.size.width),
                static_cast<std::uint16_t>(step.size.height));
  }

 private:
  HANDLE mutex_;
};

class WindowsMember final : public SessionMember {
 public:
  static std::unique_ptr<WindowsMember> Join() {
    std::uint64_t created = 0;
    if (!CreationTime(GetCurrentProcess(), created)) return nullptr;
    HANDLE mutex = CreateMutexW(nullptr, FALSE, kMutexName);
    if (mutex == nullptr) return nullptr;
    return std::unique_ptr<WindowsMember>(
        new WindowsMember(mutex, {GetCurrentProcessId(), created}));
  }
  ~WindowsMember() override {
    for (const Watched& watched : watched_) CloseHandle(watched.process);
    CloseRetired();
    if (record_key_ != nullptr) RegCloseKey(record_key_);
    if (record_changed_ != nullptr) CloseHandle(record_changed_);
    CloseHandle(mutex_);
  }

  HolderId Id() const override { return id_; }

  // The record's change event, once the record exists, and every other holder's process, which
  // is signalled when the process ends however it ends.
  std::vector<std::intptr_t> NewsHandles() override {
    std::vector<std::intptr_t> handles;
    if (record_changed_ != nullptr)
      handles.push_back(reinterpret_cast<std::intptr_t>(record_changed_));
    for (const Watched& watched : watched_)
      handles.push_back(reinterpret_cast<std::intptr_t>(watched.process));
    return handles;
  }

  // Until the first look the record has not been watched: the holders already there are news.
  bool NewsQueued() override { return record_changed_ == nullptr && !gave_up_watching_; }

  SessionNews TakeNews() override {
    CloseRetired();
    SessionNews news;
    const bool first = record_changed_ == nullptr;
    if (first) WatchRecord();
    if (first ||
        (record_changed_ != nullptr && WaitForSingleObject(record_changed_, 0) == WAIT_OBJECT_0)) {
      // Asked again before the record is read, so that no change after the reading is missed.
      if (!first) ArmRecordNotice();
      if (WatchHolders()) news.holder_gone = true;
    }
    for (auto it = watched_.begin(); it != watched_.end();) {
      if (WaitForSingleObject(it->process, 0) == WAIT_OBJECT_0) {
        news.holder_gone = true;
        // Closed at the next look, once nothing waits on it any more.
        retired_.push_back(it->process);
        it = watched_.erase(it);
      } else {
        ++it;
      }
    }
    return news;
  }

  std::unique_ptr<LockedSession> Lock() override {
    // Waits for the other program, answering messages sent to this thread's windows meanwhile (a
    // display change broadcasts one), so that the two cannot wait for each other; a holder that
    // died with the mutex leaves it abandoned, which hands it over all the same. Past the time
    // limit the program goes on without the record.
    const ULONGLONG give_up = GetTickCount64() + 10000;
    for (;;) {
      const ULONGLONG now = GetTickCount64();
      if (now >= give_up) return nullptr;
      const DWORD waited = MsgWaitForMultipleObjects(
          1, &mutex_, FALSE, static_cast<DWORD>(give_up - now), QS_SENDMESSAGE);
      if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED_0) break;
      if (waited != WAIT_OBJECT_0 + 1) return nullptr;
      MSG message;
      PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    return std::make_unique<WindowsLockedSession>(mutex_);
  }

 private:
  struct Watched {
    HolderId id;
    HANDLE process = nullptr;
  };

  WindowsMember(HANDLE mutex, HolderId id) : mutex_(mutex), id_(id) {}

  void CloseRetired() {
    for (HANDLE process : retired_) CloseHandle(process);
    retired_.clear();
  }

  // The record's key, opened for notices of its changes, and an event that a change signals.
  void WatchRecord() {
    if (RegOpenKeyExW(HKEY_CURRENT_USER, KeyName().c_str(), 0, KEY_NOTIFY | KEY_QUERY_VALUE,
                      &record_key_) != ERROR_SUCCESS) {
      record_key_ = nullptr;
      gave_up_watching_ = true;
      return;
    }
    record_changed_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (record_changed_ == nullptr) {
      gave_up_watching_ = true;
      return;
    }
    ArmRecordNotice();
  }

  void ArmRecordNotice() {
    ResetEvent(record_changed_);
    if (RegNotifyChangeKeyValue(record_key_, FALSE, REG_NOTIFY_CHANGE_LAST_SET, record_changed_,
                                TRUE) != ERROR_SUCCESS) {
      gave_up_watching_ = true;
    }
  }

  // Watches the process of every other holder the record names; true when one of them has gone
  // already (it cannot be opened, or the id is another process's now).
  bool WatchHolders() {
    std::unique_ptr<LockedSession> session = Lock();
    if (!session) return false;
    const HolderRecord record = session->Read();
    bool gone = false;
    for (const Holder& holder : record.holders) {
      if (holder.id == id_ || holder.id.handle == 0 || holder.id.handle > 0xFFFFFFFFu) continue;
      bool known = false;
      for (const Watched& watched : watched_) known = known || watched.id == holder.id;
      if (known) continue;
      HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                                   static_cast<DWORD>(holder.id.handle));
      std::uint64_t created = 0;
      DWORD code = 0;
      if (process != nullptr && CreationTime(process, created) && created == holder.id.check &&
          GetExitCodeProcess(process, &code) && code == STILL_ACTIVE) {
        watched_.push_back({holder.id, process});
        continue;
      }
      if (process != nullptr) CloseHandle(process);
      // Another user's process cannot be opened, but it is not gone.
      if (process != nullptr || GetLastError() != ERROR_ACCESS_DENIED) gone = true;
    }
    return gone;
  }

  HANDLE mutex_;
  HolderId id_;
  HKEY record_key_ = nullptr;
  HANDLE record_changed_ = nullptr;
  bool gave_up_watching_ = false;
  std::vector<Watched> watched_;
  std::vector<HANDLE> retired_;
};

}  // namespace

std::unique_ptr<SessionMember> JoinSession() { return WindowsMember::Join(); }

}  // namespace windows_display
