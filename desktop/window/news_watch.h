#pragma once
// The watch on one of the handles a display holder's news arrives on (display_session.h): on X11
// the connection's socket, readable when news comes; on Windows a waitable handle, signalled. One
// file per platform.
#include <cstdint>
#include <functional>

class QObject;

// Calls `on_news` from the event loop each time `handle` has news. The watch is a child of
// `parent`, and deleting it ends the watching.
QObject* WatchNewsHandle(std::intptr_t handle, QObject& parent, std::function<void()> on_news);

// Stops or resumes a watch made by WatchNewsHandle.
void EnableNewsWatch(QObject& watch, bool enabled);
