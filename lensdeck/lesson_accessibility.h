#pragma once
// What a screen reader learns about the lesson window through the toolkit's accessibility (AT-SPI
// on Linux, UI Automation and MSAA on Windows): the window is a frame named by its title, the
// slide area a picture named by the section's title and described by the slide's text, and the
// strip and the button of the section on show say so. A section chosen is spoken at once.
// Sections are numbered as in kLessonSections. Only the controls are known here, not the window.
class QPushButton;
class QWidget;
class ShapeBox;
class SlideArea;

// Gives the window (the widget that is the lesson's view), the slide area and the strips their
// roles. Runs before the toolkit is first asked about any of them, as the window begins to be
// built.
void InstallLessonAccessibility();

// The strip and the button of `section`, named by the section and marked while it is on show
// (its strip lime).
void DescribeSection(ShapeBox& strip, QPushButton& button, int section, bool on_show);

// The slide area after the slide of `section` was put into it.
void DescribeSlide(SlideArea& area, int section);

// Has the screen reader say, in `window`, the section just chosen: its caption, its title and
// its slide's text.
void AnnounceSection(QWidget& window, int section);
