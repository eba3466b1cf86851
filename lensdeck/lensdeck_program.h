#pragma once
// Lensdeck as a program: its names, help text, faces and icon and its one window, the lesson
// window, handed to the main block both programs share (main_block.h), which runs the message
// loop and the orderly exit that destroys the window and so restores the display.
#include <QIcon>

#include "font_configuration.h"

// The whole program; returns its exit code.
int RunLensdeck(int argc, char** argv);

// The faces its window draws, as the process's font configuration holds them.
OwnFaces LensdeckFaces();

// The program's icon, in every size it carries.
QIcon LensdeckIcon();
