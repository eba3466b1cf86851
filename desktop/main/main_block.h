#pragma once
// What the two programs' main blocks share: the program icon from the pixels compiled into it,
// and the message loop over the one window followed by the window's orderly destruction.
#include <QIcon>
#include <QWidget>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>

#include "font_configuration.h"
#include "program_identity.h"

using EmbeddedPicture = std::span<const std::uint8_t> (*)();

// An icon made of square pictures of several sizes, each given as one 32-bit word a pixel,
// 0xAARRGGBB stored little-endian (B, G, R and A bytes, not premultiplied), rows top to bottom:
// the form the toolkit hands to the window system, so that it is shown from those bytes without
// a copy or a conversion. A picture whose length is not that of a square is left out.
QIcon IconFromPixels(std::initializer_list<EmbeddedPicture> sizes);

// The start both programs share, in the order it must run: the answer to --version or --help,
// which ends the program there; freed memory kept for reuse; the toolkit's settings it reads as it
// starts (one window pixel a device pixel, the window platform for the session, the font engine);
// the check for a graphical session, whose absence ends the program with a plain message and exit
// code 1; the program's names for the desktop and the process's own font configuration, of the
// faces its window draws; the application object, then what the application object would undo if
// done before it (a UTF-8 character type for the legacy window title), the style's colours and the
// toolkit's Russian texts, and finally the window, built by make_window, with the program's icon,
// and its message loop (RunMainWindow).
int RunProgram(const ProgramIdentity& program, int argc, char** argv, OwnFaces (*faces)(),
               QIcon (*icon)(), std::unique_ptr<QWidget> (*make_window)());

// Gives the application the style's own colours where the desktop's theme would give others: on
// Linux the windows are drawn in the colours they were designed in, whatever the session (with
// Qt 6.8 the GTK theme of a GNOME or XFCE session brings its own palette). On Windows the
// system's colours are the design, and the toolkit takes those.
void UseStyleColours();

// Shows the program's only window and runs the message loop until the window closes (its own
// commands, the window system's close, or SIGTERM, SIGHUP, SIGINT). Then destroys the window,
// which hides it, runs its destruction handler and frees its controls. Returns the loop's code.
int RunMainWindow(std::unique_ptr<QWidget> window);
