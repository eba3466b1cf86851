#pragma once
// The names a program answers to outside its window: its command, the desktop's menu entry that
// starts it (and so the docks and task bars that tie its window to that entry), and the few lines
// of help it prints.
struct ProgramIdentity {
  const char* command;        // the executable, "lensdeck": --version, the X11 window class
  const char* desktop_entry;  // the menu entry's file name without ".desktop": the Wayland app id
  const char* description;    // the middle of its --help text, in Russian, lines ending in '\n'
};

// Gives the toolkit those names before the application object is built: the application name,
// which the X11 window class is made of however the executable was started, and the desktop
// entry, which the Wayland app id is.
void NameProgramForDesktop(const ProgramIdentity& program);
