#include "lesson_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPushButton>

#include "announcement.h"
#include "form1.h"
#include "lesson_sections.h"
#include "shape_box.h"
#include "slide_area.h"
#include "slide_texts.h"
#include "utf8_text.h"

namespace {

// What the strip and the button of the section on show add to their names.
constexpr std::string_view kOnShow = "раздел на экране";

QAccessibleInterface* LessonAccessible(const QString&, QObject* object) {
  // The window: a frame, its name the title (the toolkit's own rule for a window's name).
  if (auto* window = dynamic_cast<TForm1*>(object))
    return new QAccessibleWidget(window, QAccessible::Window);
  if (auto* area = dynamic_cast<SlideArea*>(object))
    return new QAccessibleWidget(area, QAccessible::Graphic);
  if (auto* strip = dynamic_cast<ShapeBox*>(object))
    return new QAccessibleWidget(strip, QAccessible::StaticText);
  return nullptr;
}

// The toolkit tells screen readers of every change, so a text is set only when it differs.
void SetName(QWidget& widget, const QString& name) {
  if (widget.accessibleName() != name) widget.setAccessibleName(name);
}
void SetDescription(QWidget& widget, const QString& description) {
  if (widget.accessibleDescription() != description) widget.setAccessibleDescription(description);
}

QPushButton& ButtonOf(TForm1& window, const LessonSection& section) {
  // "SpeedButton5": the digit is the button's number.
  return *window.SpeedButton(section.button.back() - '0');
}

}  // namespace

void InstallLessonAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(LessonAccessible);
    return true;
  }();
  (void)installed;
}

void DescribeSection(TForm1& window, int index, bool on_show) {
  const LessonSection& section = kLessonSections.at(index);
  ShapeBox& strip = *window.Shape(section.index);
  const QString mark = on_show ? Text(kOnShow) : QString();
  SetName(strip, Text("Индикатор раздела «") + Text(section.caption) + Text("»"));
  SetDescription(strip, mark);
  // The button keeps its caption as its name.
  SetDescription(ButtonOf(window, section), mark);
}

void DescribeSlide(TForm1& window, int holder) {
  SlideArea& area = *window.Image_pics;
  // Named apart from the title line above it, which already reads the title.
  SetName(area, Text("Слайд раздела «") + Text(kLessonSections.at(holder).caption) + Text("»"));
  const std::string description = slide_texts::Description(slide_texts::kSlides.at(holder));
  SetDescription(area, Text(description));
}

void AnnounceSection(TForm1& window, int index) {
  const LessonSection& section = kLessonSections.at(index);
  const std::string says = slide_texts::Description(slide_texts::kSlides.at(section.index));
  Announce(window, Text("Раздел «") + Text(section.caption) + Text("». ") + Text(section.title) +
                       Text(". ") + Text(says));
}
