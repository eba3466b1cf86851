#include "exercise_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "announcement.h"
#include "board_tiles.h"
#include "ordering_board.h"
#include "panel_box.h"
#include "shape_box.h"
#include "tile_box.h"
#include "utf8_text.h"

namespace {

// The widgets whose class does not tell their role, as they are registered, while they live: the
// exercise window and the surface beneath the tiles and markers.
QSet<const QObject*>& Windows() {
  static QSet<const QObject*> windows;
  return windows;
}
QSet<const QObject*>& RowSurfaces() {
  static QSet<const QObject*> surfaces;
  return surfaces;
}
void Register(QSet<const QObject*>& set, QWidget& widget) {
  set.insert(&widget);
  QObject::connect(&widget, &QObject::destroyed,
                   [&set, object = static_cast<QObject*>(&widget)] { set.remove(object); });
}

// A closed panel is 0 wide: nothing of it can be seen.
bool IsClosedPanel(const QWidget* widget) {
  return dynamic_cast<const PanelBox*>(widget) != nullptr && widget->width() <= 0;
}

// An interface whose children are the widget's own, in an order of its choosing and without those
// it leaves out. The toolkit finds a child's parent from the widget tree; every child listed here
// is a child widget, so the two agree.
class OrderedChildren : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;

  int childCount() const override { return static_cast<int>(Listed().size()); }
  QAccessibleInterface* child(int index) const override {
    const std::vector<QWidget*> listed = Listed();
    if (index < 0 || index >= static_cast<int>(listed.size())) return nullptr;
    return QAccessible::queryAccessibleInterface(listed[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    const std::vector<QWidget*> listed = Listed();
    const auto found = std::ranges::find(listed, child->object());
    return found == listed.end() ? -1 : static_cast<int>(found - listed.begin());
  }

 protected:
  // The child widgets the toolkit would list, in creation order.
  std::vector<QWidget*> ChildWidgets() const {
    std::vector<QWidget*> children;
    for (QObject* object : widget()->children())
      if (auto* child = qobject_cast<QWidget*>(object); child != nullptr && !child->isWindow())
        children.push_back(child);
    return children;
  }
  virtual std::vector<QWidget*> Listed() const = 0;
};

// The window: a dialog; a closed help panel is left out.
class ExerciseWindowAccessible : public OrderedChildren {
 public:
  explicit ExerciseWindowAccessible(QWidget* window)
      : OrderedChildren(window, QAccessible::Dialog) {}

 private:
  std::vector<QWidget*> Listed() const override {
    std::vector<QWidget*> children = ChildWidgets();
    std::erase_if(children, [](const QWidget* child) { return IsClosedPanel(child); });
    return children;
  }
};

// The surface beneath the tiles and markers: its children by rows.
class RowsAccessible : public OrderedChildren {
 public:
  explicit RowsAccessible(QWidget* surface) : OrderedChildren(surface, QAccessible::Client) {}

 private:
  std::vector<QWidget*> Listed() const override {
    std::vector<QWidget*> children = ChildWidgets();
    std::ranges::stable_sort(children, [](const QWidget* a, const QWidget* b) {
      return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    return children;
  }
};

// Tells screen readers that the children of `parent` are listed anew.
void ChildrenReordered(QObject* parent) {
  QAccessibleEvent reordered(parent, QAccessible::ObjectReorder);
  QAccessible::updateAccessibility(&reordered);
}

// Tells screen readers that the panel opened or closed, which only its width shows.
class PanelWatch : public QObject {
 public:
  explicit PanelWatch(QWidget* panel) : QObject(panel), closed_(IsClosedPanel(panel)) {
    panel->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) {
      const bool closed = IsClosedPanel(static_cast<QWidget*>(watched));
      if (closed != closed_) {
        closed_ = closed;
        QAccessibleEvent changed(watched,
                                 closed ? QAccessible::ObjectHide : QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&changed);
        ChildrenReordered(watched->parent());
      }
    }
    return false;
  }

 private:
  bool closed_;
};

// The help panel: while closed it is invisible and has no children.
class HelpPanelAccessible : public QAccessibleWidget {
 public:
  // The toolkit makes one interface for the panel and keeps it as long as the panel lives.
  explicit HelpPanelAccessible(QWidget* panel) : QAccessibleWidget(panel, QAccessible::Grouping) {
    new PanelWatch(panel);
  }

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? HelpPanelName() : QAccessibleWidget::text(kind);
  }
  int childCount() const override {
    return IsClosedPanel(widget()) ? 0 : QAccessibleWidget::childCount();
  }
  QAccessibleInterface* child(int index) const override {
    return IsClosedPanel(widget()) ? nullptr : QAccessibleWidget::child(index);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (IsClosedPanel(widget())) state.invisible = true;
    return state;
  }
};

QAccessibleInterface* ExerciseAccessible(const QString&, QObject* object) {
  if (Windows().contains(object))
    return new ExerciseWindowAccessible(static_cast<QWidget*>(object));
  if (auto* panel = dynamic_cast<PanelBox*>(object)) return new HelpPanelAccessible(panel);
  if (RowSurfaces().contains(object)) return new RowsAccessible(static_cast<QWidget*>(object));
  if (auto* tile = dynamic_cast<TileBox*>(object))
    return new QAccessibleWidget(tile, QAccessible::Graphic);
  if (auto* marker = dynamic_cast<ShapeBox*>(object))
    return new QAccessibleWidget(marker, QAccessible::StaticText);
  return nullptr;
}

// The toolkit tells screen readers of every change, so a name is set only when it differs.
void SetName(QWidget& widget, const QString& name) {
  if (widget.accessibleName() != name) widget.setAccessibleName(name);
}

QString Verdict(MarkerColour colour) {
  switch (colour) {
    case MarkerColour::Lime:
      return QStringLiteral("верно");
    case MarkerColour::Red:
      return QStringLiteral("неверно");
    case MarkerColour::ButtonFace:
      break;
  }
  return QStringLiteral("не проверено");
}

}  // namespace

void InstallExerciseAccessibility(QWidget& window) {
  static const bool installed = [] {
    QAccessible::installFactory(ExerciseAccessible);
    return true;
  }();
  (void)installed;
  Register(Windows(), window);
}

void ListByRows(QWidget& surface) { Register(RowSurfaces(), surface); }

void DescribeTile(QWidget& tile, std::string_view word) {
  SetName(tile, Text(word));
  DescribeTilePlace(tile);
}

void DescribeTilePlace(QWidget& tile, bool carried) {
  for (const SlotRow& slot : kSlotTable) {
    if (tile.y() != slot.top) continue;
    const QString place = QStringLiteral("%1 из %2").arg(slot.number).arg(kSlotCount);
    // At rest: the slot and the key that picks the tile up; carried: the slot and the keys that
    // carry it on, put it down or put it back.
    const QString description = carried
                                    ? QStringLiteral(
                                          "взята, место %1. Вверх, вниз: место; пробел или Enter: "
                                          "поставить; Esc: вернуть")
                                          .arg(place)
                                    : QStringLiteral("%1. Пробел: взять").arg(place);
    if (tile.accessibleDescription() == description) return;
    const bool moved =
        !tile.accessibleDescription().startsWith(place) &&
        !tile.accessibleDescription().startsWith(QStringLiteral("взята, место ") + place);
    tile.setAccessibleDescription(description);
    // The tile now stands in another row of the list.
    if (moved) ChildrenReordered(tile.parent());
  }
}

void AnnounceTileMove(QWidget& window, std::string_view word, TileMove move, int slot) {
  const QString place = QStringLiteral("место %1 из %2").arg(slot).arg(kSlotCount);
  const QString tile = QStringLiteral("«%1»").arg(Text(word));
  QString said;
  switch (move) {
    case TileMove::kPickedUp:
      said = tile + QStringLiteral(" взята, ") + place;
      break;
    case TileMove::kCarried:
      said = place;
      break;
    case TileMove::kPutDown:
      said = tile + QStringLiteral(" поставлена на ") + place;
      break;
    case TileMove::kPutBack:
      said = tile + QStringLiteral(" возвращена на ") + place;
      break;
  }
  Announce(window, said);
}

QString HelpPanelName() { return QStringLiteral("Справка"); }

void DescribeHelpButton(QWidget& button) { SetName(button, QStringLiteral("Открыть справку")); }

QString CheckOutcome(const OrderingBoard& board) {
  int right = 0;
  QStringList wrong;
  for (const SlotRow& slot : kSlotTable) {
    if (board.Marker(slot.number) == MarkerColour::Lime)
      ++right;
    else
      wrong << QString::number(slot.number);
  }
  QString outcome = QStringLiteral("Проверено: верно %1 из %2").arg(right).arg(kSlotCount);
  if (wrong.size() == 1)
    outcome += QStringLiteral(", неверно место %1").arg(wrong.front());
  else if (!wrong.isEmpty())
    outcome += QStringLiteral(", неверно места %1").arg(wrong.join(QStringLiteral(", ")));
  return outcome + QLatin1Char('.');
}

void DescribeMarker(QWidget& marker, int slot, MarkerColour colour) {
  SetName(marker, QStringLiteral("Место %1: %2").arg(slot).arg(Verdict(colour)));
}
