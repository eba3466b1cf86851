#include "lesson_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPushButton>

#include "announcement.h"
#include "lesson_sections.h"
#include "lesson_view.h"
#include "shape_box.h"
#include "slide_area.h"
#include "utf8_text.h"

namespace {

// What the strip and the button of the section on show add to their names.
constexpr std::string_view kOnShow = "раздел на экране";

QAccessibleInterface* LessonAccessible(const QString&, QObject* object) {
  // The window, the one widget that is the lesson's view: a frame, its name the title (the
  // toolkit's own rule for a window's name).
  if (auto* window = qobject_cast<QWidget*>(object); window && dynamic_cast<LessonView*>(window))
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

const LessonSection& SectionAt(int section) {
  return kLessonSections.at(static_cast<std::size_t>(section));
}

}  // namespace

void InstallLessonAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(LessonAccessible);
    return true;
  }();
  (void)installed;
}

void DescribeSection(ShapeBox& strip, QPushButton& button, int section, bool on_show) {
  const QString mark = on_show ? Text(kOnShow) : QString();
  SetName(strip, Text("Индикатор раздела «") + Text(SectionAt(section).caption) + Text("»"));
  SetDescription(strip, mark);
  // The button keeps its caption as its name.
  SetDescription(button, mark);
}

void DescribeSlide(SlideArea& area, int section) {
  // Named apart from the title line above it, which already reads the title.
  SetName(area, Text("Слайд раздела «") + Text(SectionAt(section).caption) + Text("»"));
  SetDescription(area, Text(slide_texts::Description(SectionAt(section).says)));
}

void AnnounceSection(QWidget& window, int section) {
  const LessonSection& chosen = SectionAt(section);
  const std::string says = slide_texts::Description(chosen.says);
  Announce(window, Text("Раздел «") + Text(chosen.caption) + Text("». ") + Text(chosen.title) +
                       Text(". ") + Text(says));
}
