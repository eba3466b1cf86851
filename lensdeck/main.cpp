// Lensdeck: slides about telescopes for a school astronomy lesson.
#include "lensdeck_program.h"

int main(int argc, char** argv) { return RunLensdeck(argc, argv); }
