#pragma once
// The Windows backend's record of the session's holders: a binary value of a volatile registry key
// of the user (kept in memory only, gone at log-off), read and written under a named mutex of the
// log-on session; a holder is alive while a process of its id and creation time still runs, and
// the others wait on that process to see it end.
#include <memory>

#include "display_session.h"

namespace windows_display {

// Makes this program a holder; nothing when its process or the session's mutex cannot be asked.
std::unique_ptr<SessionMember> JoinSession();

}  // namespace windows_display
