// Sizeladder: put five astronomical objects in order of size, for a school astronomy lesson.
#include "sizeladder_program.h"

int main(int argc, char** argv) { return RunSizeladder(argc, argv); }
