// Sizeladder with the help memo's paste guard switched off, for the tests that show the fault it
// mends: pasted into, its memo does what the toolkit's own plain-text control does.
#include "help_memo.h"
#include "sizeladder_program.h"

int main(int argc, char** argv) {
  SetHelpMemoPasteGuard(false);
  return RunSizeladder(argc, argv);
}
