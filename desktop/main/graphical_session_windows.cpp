// A Windows program always starts on the desktop of the session that runs it.
#include "graphical_session.h"

bool GraphicalSessionFound(int, char**) { return true; }
