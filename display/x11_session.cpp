#include "x11_session.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "display_holders.h"
#include "x11_connection.h"
#include "x11_error_trap.h"
#include "x11_outputs.h"

namespace x11_display {
namespace {

// The root window's record of the session's holders, and the mark each holder leaves: a window of
// its own connection, which the server destroys when that connection closes, however the program
// ended. The window carries a random number, so that a later window that happens to get the same
// id is not taken for it.
constexpr char kRecordAtom[] = "_ASTRONOMY_LESSON_DISPLAY_HOLDERS";
constexpr char kMarkAtom[] = "_ASTRONOMY_LESSON_DISPLAY_HOLDER";
// More than any record of ours, so that a corrupt property cannot make us read much.
constexpr long kMostRecordWords = 1 << 16;

std::optional<std::vector<std::uint32_t>> ReadWords(Display* d, Window window, Atom property) {
  X11ErrorTrap trap(d);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(d, window, property, 0, kMostRecordWords, False,
                                        XA_CARDINAL, &type, &format, &count, &after, &data);
  std::optional<std::vector<std::uint32_t>> words;
  if (status == Success && trap.AllSucceeded() && type == XA_CARDINAL && format == 32) {
    // Xlib hands 32-bit items over as longs.
    const long* items = reinterpret_cast<const long*>(data);
    words.emplace();
    for (unsigned long i = 0; i < count; ++i)
      words->push_back(static_cast<std::uint32_t>(items[i]));
  }
  if (data != nullptr) XFree(data);
  return words;
}

bool WriteWords(Display* d, Window window, Atom property, const std::vector<std::uint32_t>& words) {
  X11ErrorTrap trap(d);
  std::vector<long> items(words.begin(), words.end());
  XChangeProperty(d, window, property, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(items.data()),
                  static_cast<int>(items.size()));
  return trap.AllSucceeded();
}

// Brings what Xlib keeps of the screen (its size in pixels and millimetres, which a switch reads to
// undo itself) up to the server's state, on a connection that asked for RandR's screen-change
// events when it was opened: those queued since are applied. True when the size Xlib keeps is the
// root window's now; a change made before the events were asked for is not seen otherwise.
// Events of the holder's connection that are news of the session (another holder's mark or the
// program's window destroyed, the record rewritten), taken off the queue by a lock and kept for
// the next look at the news.
std::vector<XEvent> set_aside;

bool IsNews(const XEvent& event) {
  return event.type == DestroyNotify || event.type == PropertyNotify;
}

bool BringScreenUpToDate(Display* d) {
  XSync(d, False);
  while (XPending(d) > 0) {
    XEvent event;
    XNextEvent(d, &event);
    if (!XRRUpdateConfiguration(&event) && IsNews(event)) set_aside.push_back(event);
  }
  Window root = None;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  if (XGetGeometry(d, DefaultRootWindow(d), &root, &x, &y, &width, &height, &border, &depth) == 0)
    return false;
  return static_cast<int>(width) == DisplayWidth(d, DefaultScreen(d)) &&
         static_cast<int>(height) == DisplayHeight(d, DefaultScreen(d));
}

class X11LockedSession final : public LockedSession {
 public:
  // On the holder's connection, which is open anyway while the program runs, with what Xlib keeps
  // of the screen brought up to date under the grab; when that cannot be vouched for, on a
  // connection of its own, whose set-up gives the screen as it is now.
  explicit X11LockedSession(Display* held) : d_(held) {
    if (d_ == nullptr) return;
    Grab();
    if (BringScreenUpToDate(d_)) {
      screen_ = OpenScreen(d_);
      return;
    }
    // Let go of the grab before the other connection is made: until the server has the ungrab,
    // it serves no other connection, the new one's set-up included.
    XUngrabServer(d_);
    XFlush(d_);
    own_.emplace();
    d_ = own_->get();
    if (d_ == nullptr) return;
    Grab();
    screen_ = OpenScreen(d_);
  }
  ~X11LockedSession() override {
    if (d_ == nullptr) return;
    XUngrabServer(d_);
    XSync(d_, False);
  }

  bool Connected() const { return d_ != nullptr; }

  HolderRecord Read() override {
    const std::optional<std::vector<std::uint32_t>> words =
        ReadWords(d_, DefaultRootWindow(d_), record_atom_);
    if (!words) return {};
    return DecodeHolders(*words).value_or(HolderRecord{});
  }

  bool Write(const HolderRecord& record) override {
    if (record.holders.empty()) {
      X11ErrorTrap trap(d_);
      XDeleteProperty(d_, DefaultRootWindow(d_), record_atom_);
      return trap.AllSucceeded();
    }
    return WriteWords(d_, DefaultRootWindow(d_), record_atom_, EncodeHolders(record));
  }

  bool Alive(const HolderId& id) override {
    if (id.handle == 0 || id.handle > 0xFFFFFFFFu) return false;
    const std::optional<std::vector<std::uint32_t>> mark =
        ReadWords(d_, static_cast<Window>(id.handle), mark_atom_);
    return mark && mark->size() == 2 &&
           ((*mark)[0] | static_cast<std::uint64_t>((*mark)[1]) << 32) == id.check;
  }

  ScreenSize CurrentSize() override { return SizeOf(d_, screen_ ? &*screen_ : nullptr); }

  void Switch(const DisplayStep& step, HolderRecord& record) override {
    if (!screen_) return;
    X11ErrorTrap trap(d_);
    SwitchOutputs(*screen_, step, record);
  }

 private:
  void Grab() {
    // Both names in one round trip; the holder's connection has them already.
    char* names[] = {const_cast<char*>(kRecordAtom), const_cast<char*>(kMarkAtom)};
    Atom atoms[2] = {None, None};
    XInternAtoms(d_, names, 2, False, atoms);
    record_atom_ = atoms[0];
    mark_atom_ = atoms[1];
    // Until the ungrab the server serves this connection alone: no other program reads or writes
    // the record, or changes a mode, between our reading and our writing.
    XGrabServer(d_);
  }

  std::optional<Connection> own_;
  Display* d_;
  Atom record_atom_ = None;
  Atom mark_atom_ = None;
  std::optional<Screen> screen_;
};

// A holder's mark, on a connection open for as long as the program holds the display.
class X11Member final : public SessionMember {
 public:
  static std::unique_ptr<X11Member> Join() {
    auto member = std::unique_ptr<X11Member>(new X11Member);
    Display* d = member->connection_.get();
    if (d == nullptr) return nullptr;
    X11ErrorTrap trap(d);
    // The screen-change events keep what Xlib knows of the screen current for the locks taken on
    // this connection (BringScreenUpToDate).
    int event_base = 0, error_base = 0;
    if (XRRQueryExtension(d, &event_base, &error_base))
      XRRSelectInput(d, DefaultRootWindow(d), RRScreenChangeNotifyMask);
    // A rewritten record names holders that started since, whose marks are then watched too.
    XSelectInput(d, DefaultRootWindow(d), PropertyChangeMask);
    member->mark_atom_ = XInternAtom(d, kMarkAtom, False);
    member->record_atom_ = XInternAtom(d, kRecordAtom, False);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    member->mark_ = XCreateWindow(d, DefaultRootWindow(d), -1, -1, 1, 1, 0, CopyFromParent,
                                  InputOnly, CopyFromParent, CWOverrideRedirect, &attributes);
    std::random_device random;
    member->id_ = {member->mark_, static_cast<std::uint64_t>(random()) << 32 | random()};
    const bool marked = WriteWords(d, member->mark_, member->mark_atom_,
                                   {static_cast<std::uint32_t>(member->id_.check),
                                    static_cast<std::uint32_t>(member->id_.check >> 32)});
    if (!marked || !trap.AllSucceeded() || member->mark_atom_ == None) {
      return nullptr;
    }
    live = member.get();
    return member;
  }

  ~X11Member() override {
    if (live == this) live = nullptr;
    set_aside.clear();
  }

  std::vector<std::intptr_t> NewsHandles() override {
    return {ConnectionNumber(connection_.get())};
  }

  bool NewsQueued() override {
    return !set_aside.empty() || XEventsQueued(connection_.get(), QueuedAlready) > 0;
  }

  // Every holder's end is news: the server destroys its mark window when its connection closes,
  // and tells every connection that watches the window's structure.
  SessionNews TakeNews() override {
    Display* d = connection_.get();
    SessionNews news;
    bool record_changed = false;
    const auto take = [&](const XEvent& event) {
      if (event.type == DestroyNotify) {
        const Window gone = event.xdestroywindow.window;
        if (gone == window_ && window_ != None) {
          news.window_gone = true;
        } else if (watched_.erase(gone) > 0) {
          news.holder_gone = true;
        }
      } else if (event.type == PropertyNotify && event.xproperty.atom == record_atom_) {
        record_changed = true;
      }
    };
    std::vector<XEvent> kept = std::exchange(set_aside, {});
    for (const XEvent& event : kept) take(event);
    while (XEventsQueued(d, QueuedAfterReading) > 0) {
      XEvent event;
      XNextEvent(d, &event);
      if (!XRRUpdateConfiguration(&event)) take(event);
    }
    if (record_changed && WatchHolders()) news.holder_gone = true;
    return news;
  }

  void WatchWindow(std::uint64_t window) override {
    Display* d = connection_.get();
    X11ErrorTrap trap(d);
    XSelectInput(d, static_cast<Window>(window), StructureNotifyMask);
    XSync(d, False);
    if (trap.AllSucceeded()) window_ = static_cast<Window>(window);
  }

  // Watches the mark of every other holder the record names; true when one of them has gone
  // already (its mark cannot be watched, or is another window's now).
  bool WatchHolders() {
    Display* d = connection_.get();
    const std::optional<std::vector<std::uint32_t>> words =
        ReadWords(d, DefaultRootWindow(d), record_atom_);
    if (!words) return false;
    const std::optional<HolderRecord> record = DecodeHolders(*words);
    if (!record) return false;
    bool gone = false;
    for (const Holder& holder : record->holders) {
      if (holder.id == id_ || holder.id.handle > 0xFFFFFFFFu) continue;
      const Window mark = static_cast<Window>(holder.id.handle);
      if (watched_.contains(mark)) continue;
      X11ErrorTrap trap(d);
      XSelectInput(d, mark, StructureNotifyMask);
      XSync(d, False);
      // Selected before the check, so that an end after it is seen as an event.
      const std::optional<std::vector<std::uint32_t>> check = ReadWords(d, mark, mark_atom_);
      const bool alive =
          trap.AllSucceeded() && check && check->size() == 2 &&
          ((*check)[0] | static_cast<std::uint64_t>((*check)[1]) << 32) == holder.id.check;
      if (alive) {
        watched_.insert(mark);
      } else {
        gone = true;
      }
    }
    return gone;
  }

  HolderId Id() const override { return id_; }
  std::unique_ptr<LockedSession> Lock() override {
    auto session = std::make_unique<X11LockedSession>(connection_.get());
    if (!session->Connected()) return nullptr;
    return session;
  }

  // The connection of this process's holder while it holds the display, else null.
  static Display* LiveConnection() { return live != nullptr ? live->connection_.get() : nullptr; }

 private:
  X11Member() = default;
  static inline X11Member* live = nullptr;
  // Closing the connection destroys the mark with it.
  Connection connection_ = Connection::KeptOrNew();
  Atom mark_atom_ = None;
  Atom record_atom_ = None;
  Window mark_ = None;
  HolderId id_;
  Window window_ = None;      // the program's own window, once named
  std::set<Window> watched_;  // the other holders' marks
};

}  // namespace

std::unique_ptr<SessionMember> JoinSession() { return X11Member::Join(); }

Display* HeldConnection() { return X11Member::LiveConnection(); }

}  // namespace x11_display
