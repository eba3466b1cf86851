// The toolkit's own texts in the exercise window: the help memo's context menu, opened with the
// right button as a pupil opens it, reads in Russian whatever the locale.
#include <QAction>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

#include "shown_exercise_window.h"
#include "toolkit_translation.h"

namespace {

TEST_F(ShownExerciseWindow, TheMemosContextMenuIsInRussianWhateverTheLocale) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  ASSERT_TRUE(InstallToolkitTranslation());
  Click("BitBtn1");
  auto* memo = Find<QPlainTextEdit>("Memo1");
  memo->selectAll();  // so that the entries for a selection are enabled

  QStringList entries;
  bool shown = false;
  // The menu runs its own loop while it is open: read it from inside that loop, then close it.
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    shown = menu->isVisible();
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) entries << action->text().section(QLatin1Char('\t'), 0, 0);
    menu->close();
  });
  const QPoint at = memo->mapTo(&window(), QPoint(200, 100));
  QTest::mouseClick(window().windowHandle(), Qt::RightButton, {}, at);
  EXPECT_TRUE(shown);
  EXPECT_EQ(entries,
            (QStringList{QStringLiteral("&Отменить действие"),
                         QStringLiteral("&Повторить действие"), QStringLiteral("&Вырезать"),
                         QStringLiteral("&Копировать"), QStringLiteral("В&ставить"),
                         QStringLiteral("Удалить"), QStringLiteral("Выделить всё")}));
}

}  // namespace
