#pragma once
// The program's main block: the application, the one window, the message loop and the orderly
// exit, which destroys the window and so restores the display.
#include <QIcon>

#include "font_configuration.h"

int RunSizeladder(int argc, char** argv);

// The faces its window draws, as the process's font configuration holds them.
OwnFaces SizeladderFaces();

// The program's icon, in every size it carries.
QIcon SizeladderIcon();
