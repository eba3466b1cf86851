#pragma once
// What Sizeladder hands to the main block both programs share (main_block.h): its identity, the
// faces its window draws, its icon and the exercise window. The main block runs the application
// and the window's message loop, and at the end destroys the window, which restores the display.
#include <QIcon>

#include "font_configuration.h"

// The whole program, from its command line to its exit code.
int RunSizeladder(int argc, char** argv);

// The faces its window draws, as the process's font configuration holds them.
OwnFaces SizeladderFaces();

// The program's icon, in every size it carries.
QIcon SizeladderIcon();
