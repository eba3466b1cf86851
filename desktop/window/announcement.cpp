/*
 * Passes short texts to assistive technology on behalf of a window and remembers the latest one.
 * Announce stores the text in a child object of the window, then raises an accessibility event if
 * accessibility is active. The Qt version at build time decides whether that event carries the
 * text itself or points to an object whose accessible name is the text.
 */
#include "announcement.h"

#include <QAccessible>
#include <QObject>
#include <QWidget>
#include <QtGlobal>

namespace {

// The window's announcer: holds the last text said for it.
class Announcer : public QObject {
 public:
  explicit Announcer(QWidget* window) : QObject(window) {
    setObjectName(QStringLiteral("announcer"));
  }
  QString text;
};

Announcer* AnnouncerOf(const QWidget& window) {
  for (QObject* child : window.children())
    if (auto* announcer = dynamic_cast<Announcer*>(child)) return announcer;
  return nullptr;
}

}  // namespace

// The one place that tells the toolkits with an announcement event from those without.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>

namespace {
void Say(QWidget& window, Announcer& announcer) {
  QAccessibleAnnouncementEvent said(&window, announcer.text);
  QAccessible::updateAccessibility(&said);
}
}  // namespace
#else
#include <QAccessibleObject>

namespace {
// The notification a screen reader speaks when it is shown: its name is the text.
class AnnouncerAccessible : public QAccessibleObject {
 public:
  explicit AnnouncerAccessible(Announcer* announcer) : QAccessibleObject(announcer) {}

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(object()->parent());
  }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? static_cast<Announcer*>(object())->text : QString();
  }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }
};

QAccessibleInterface* AnnouncerFactory(const QString&, QObject* object) {
  if (auto* announcer = dynamic_cast<Announcer*>(object)) return new AnnouncerAccessible(announcer);
  // A null result lets Qt go on to its other factories for this object.
  return nullptr;
}

void Say(QWidget&, Announcer& announcer) {
  // Runs once, at the first announcement spoken, and before the event below, whose receiver finds
  // the announcer's name through this factory.
  static const bool installed = [] {
    QAccessible::installFactory(AnnouncerFactory);
    return true;
  }();
  (void)installed;
  QAccessibleEvent shown(&announcer, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}
}  // namespace
#endif

void Announce(QWidget& window, const QString& text) {
  Announcer* announcer = AnnouncerOf(window);
  // Owned by the window and reused, so a later text replaces the earlier one.
  if (announcer == nullptr) announcer = new Announcer(&window);
  // Set before Say, which reads it, and kept even when accessibility is inactive, so
  // LastAnnouncement still returns it.
  announcer->text = text;
  if (QAccessible::isActive()) Say(window, *announcer);
}

QString LastAnnouncement(const QWidget& window) {
  const Announcer* announcer = AnnouncerOf(window);
  return announcer == nullptr ? QString() : announcer->text;
}
