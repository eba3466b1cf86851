#pragma once
// What a screen reader learns about the lesson window through the toolkit's accessibility (AT-SPI
// on Linux, UI Automation and MSAA on Windows): the window is a frame named by its title, the
// slide area a picture named by the section's title and described by the slide's text, and the
// strip and the button of the section on show say so. A section chosen is spoken at once.
class TForm1;

// Gives the window, the slide area and the strips their roles. Runs before the toolkit is first
// asked about any of them, as the window begins to be built.
void InstallLessonAccessibility();

// The strip and the button of section `index` (0 to 5), named by the section and marked while it
// is on show (its strip lime).
void DescribeSection(TForm1& window, int index, bool on_show);

// The slide area after slide `holder` (0 to 5) was put into it.
void DescribeSlide(TForm1& window, int holder);

// Has the screen reader say the section `index` (0 to 5) just chosen: its caption, its title and
// its slide's text.
void AnnounceSection(TForm1& window, int index);
