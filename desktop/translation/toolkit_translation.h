#pragma once
// The toolkit's own texts (a text control's context menu, the buttons of its message boxes, the
// window menu it draws) in Russian, as every text of the lesson is. The translation is compiled
// into the program, so it needs no file beside it on any platform, and it is used whatever the
// user's locale.

// Installs the translation in the running application. Returns false, leaving the toolkit's
// English texts, when the compiled-in catalogue cannot be read.
bool InstallToolkitTranslation();
