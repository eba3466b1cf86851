#pragma once
// What the two programs' main blocks share: the program icon from the pictures compiled into it,
// and the message loop over the one window followed by the window's orderly destruction.
#include <QIcon>
#include <QWidget>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>

using EmbeddedPicture = std::span<const std::uint8_t> (*)();

// An icon made of PNG pictures of several sizes.
QIcon IconFromPngs(std::initializer_list<EmbeddedPicture> sizes);

// Shows the program's only window and runs the message loop until the window closes (its own
// commands, the window system's close, or SIGTERM, SIGHUP, SIGINT). Then destroys the window,
// which hides it, runs its destruction handler and frees its controls. Returns the loop's code.
int RunMainWindow(std::unique_ptr<QWidget> window);
