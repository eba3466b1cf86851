#pragma once
// The X11 backend's record of the session's holders, a property of the root window read and
// written under a server grab, and the mark by which each holder is seen alive: a window of its
// own connection, which the server destroys when that connection closes, however the program
// ended, and whose end the other holders watch.
#include <X11/Xlib.h>

#include <memory>

#include "display_session.h"

namespace x11_display {

// Makes this program a holder, on the connection kept from the session check (else one of its
// own); nothing when the mark cannot be made.
std::unique_ptr<SessionMember> JoinSession();

// The connection of this process's holder while it holds the display, else null.
Display* HeldConnection();

}  // namespace x11_display
