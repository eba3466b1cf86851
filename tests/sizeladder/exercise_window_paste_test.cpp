// The help memo and the clipboard: every way a pupil pastes into it, from every kind of clipboard,
// and the memo's own editing shortcuts. On the offscreen platform a clipboard that holds data of
// no format stands for what X11 and Windows report when nothing is on the clipboard; the desktop
// test (tests/desktop/clipboard_and_drops.sh) runs the same cases against a real X clipboard.
#include <QClipboard>
#include <QLibraryInfo>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVersionNumber>
#include <cstdio>
#include <string>

#include "exercise_window_definition.h"
#include "help_memo.h"
#include "shown_exercise_window.h"

namespace {

enum class Way {
  kCtrlV,
  kShiftInsert,
  kContextMenu,
  // The context menu opens while the clipboard holds text; its owner empties it (on X11 a program
  // that quits takes its clipboard with it) before «Вставить» is chosen.
  kContextMenuThenEmptied,
};

QMimeData* NoFormat() { return new QMimeData; }
QMimeData* Nothing() { return nullptr; }
QMimeData* ImageOnly() {
  auto* data = new QMimeData;
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::red);
  data->setImageData(image);
  return data;
}
QMimeData* HtmlOnly() {
  auto* data = new QMimeData;
  data->setHtml(QStringLiteral("<p><b>Жирный</b> и <i>курсив</i></p>"));
  return data;
}
// As a Markdown editor offers it: the Markdown first, the same characters as plain text after.
QMimeData* MarkdownAndText() {
  auto* data = new QMimeData;
  data->setData(QStringLiteral("text/markdown"), QByteArrayLiteral("**Луна**"));
  data->setText(QStringLiteral("**Луна**"));
  return data;
}
QMimeData* PlainText() {
  auto* data = new QMimeData;
  data->setText(QStringLiteral("Луна\tи Солнце\n"));
  return data;
}
// 1 MiB of text in lines of 64 characters.
QString Megabyte() {
  const QString line =
      QStringLiteral("Звёзды и планеты, галактики и туманности: 0123456789 abcdefg.\n");
  return line.repeated((1 << 20) / static_cast<int>(line.size()));
}
QMimeData* BigText() {
  auto* data = new QMimeData;
  data->setText(Megabyte());
  return data;
}

// Whether any character of the text is bold, italic or underlined.
bool Formatted(const QTextDocument& document) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextCharFormat format = fragment.fragment().charFormat();
      if (format.hasProperty(QTextFormat::FontWeight) || format.fontItalic() ||
          format.fontUnderline())
        return true;
    }
  return false;
}

// Under AddressSanitizer the fault's report names the toolkit's function; without it the
// process just ends on the signal.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kFaultReport = "insertFromMimeData";
#else
constexpr const char* kFaultReport = "";
#endif

struct PasteCase {
  const char* name;
  QMimeData* (*contents)();
  Way way;
  QString inserted;        // what the memo gains at its cursor
  bool crashes_unguarded;  // what Qt 6.4's own paste does with it
};

// Whether the toolkit's own paste ends the program on the cases marked so: it does in the 6.4
// series (Debian 12 has 6.4.2); 6.8 (Debian 13 has 6.8.2) inserts nothing. The Qt library that is
// loaded decides, not the headers built against.
bool ToolkitPasteCrashes() { return QLibraryInfo::version() < QVersionNumber(6, 5); }

const PasteCase kPasteCases[] = {
    {"empty clipboard, Ctrl+V", NoFormat, Way::kCtrlV, {}, true},
    {"empty clipboard, Shift+Insert", NoFormat, Way::kShiftInsert, {}, true},
    {"empty clipboard, context menu", NoFormat, Way::kContextMenu, {}, false},
    {"clipboard emptied while the menu is open", PlainText, Way::kContextMenuThenEmptied, {}, true},
    {"no clipboard data at all, Ctrl+V", Nothing, Way::kCtrlV, {}, false},
    {"image only, Ctrl+V", ImageOnly, Way::kCtrlV, {}, false},
    {"image only, context menu", ImageOnly, Way::kContextMenu, {}, false},
    {"HTML only, Ctrl+V", HtmlOnly, Way::kCtrlV, QStringLiteral("Жирный и курсив"), false},
    {"Markdown before text, Ctrl+V", MarkdownAndText, Way::kCtrlV, QStringLiteral("**Луна**"),
     false},
    {"text, Ctrl+V", PlainText, Way::kCtrlV, QStringLiteral("Луна\tи Солнце\n"), false},
    {"text, Shift+Insert", PlainText, Way::kShiftInsert, QStringLiteral("Луна\tи Солнце\n"), false},
    {"text, context menu", PlainText, Way::kContextMenu, QStringLiteral("Луна\tи Солнце\n"), false},
    {"1 MiB of text, Ctrl+V", BigText, Way::kCtrlV, Megabyte(), false},
};

class MemoPaste : public ShownExerciseWindow {
 protected:
  QPlainTextEdit* Memo() { return Find<QPlainTextEdit>("Memo1"); }

  // The cursor at the end of the help text, where the paste goes.
  void CursorToEnd() {
    QTextCursor cursor = Memo()->textCursor();
    cursor.movePosition(QTextCursor::End);
    Memo()->setTextCursor(cursor);
  }

  // Pastes by `way`; returns whether «Вставить» was offered, for the ways through the menu.
  bool Paste(Way way) {
    QPlainTextEdit* const memo = Memo();
    switch (way) {
      case Way::kCtrlV:
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        return true;
      case Way::kShiftInsert:
        QTest::keyClick(memo, Qt::Key_Insert, Qt::ShiftModifier);
        return true;
      case Way::kContextMenu:
      case Way::kContextMenuThenEmptied:
        break;
    }
    bool offered = false;
    // The menu runs its own loop while it is open: choose from inside that loop.
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
      offered = paste != nullptr && paste->isEnabled();
      if (way == Way::kContextMenuThenEmptied) QApplication::clipboard()->setMimeData(NoFormat());
      menu->close();
      if (offered) paste->trigger();
    });
    QTest::mouseClick(window().windowHandle(), Qt::RightButton, {},
                      memo->mapTo(&window(), QPoint(200, 100)));
    return offered;
  }

  // The whole case: the panel open, the cursor at the end of the help text, the clipboard filled,
  // the paste.
  void Run(const PasteCase& paste) {
    Click("BitBtn1");
    Memo()->setFocus();
    CursorToEnd();
    QApplication::clipboard()->setMimeData(paste.contents());
    const bool offered = Paste(paste.way);
    if (paste.way == Way::kContextMenu) {
      EXPECT_EQ(offered, !paste.inserted.isEmpty());
    }
    if (paste.way == Way::kContextMenuThenEmptied) {
      EXPECT_TRUE(offered);
    }
  }

  // The case run on the help text: the memo gains exactly `paste.inserted`, unformatted, and the
  // window goes on taking input.
  void RunAndExpectInserted(const PasteCase& paste) {
    const QString help = Text(kHelpText);
    Memo()->setPlainText(help);
    Run(paste);
    const QString now = Memo()->toPlainText();
    EXPECT_EQ(now.size(), help.size() + paste.inserted.size());
    EXPECT_TRUE(now == help + paste.inserted);
    EXPECT_FALSE(Formatted(*Memo()->document()));
    Click("BitBtn2");
    EXPECT_TRUE(Find("GroupBox1")->visibleRegion().isEmpty());
  }
};

TEST_F(MemoPaste, TakesOnlyTextAndOnlyAsPlainText) {
  for (const PasteCase& paste : kPasteCases) {
    SCOPED_TRACE(paste.name);
    RunAndExpectInserted(paste);
  }
}

// The mend switched off: the memo pastes as the toolkit's own control does. On Qt 6.4 every case
// marked so ends the program, which shows that the cases above reach the fault; on a toolkit that
// has mended it, those cases insert nothing, as with the guard, and the window goes on.
TEST_F(MemoPaste, WithoutTheGuardTheEmptyClipboardEndsTheProgramOnQt64Only) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const bool crashes = ToolkitPasteCrashes();
  std::printf("Qt %s: the toolkit's paste %s\n", qVersion(),
              crashes ? "ends the program" : "inserts nothing");
  auto unguarded_window = [this] {
    window_.reset();
    SetHelpMemoPasteGuard(false);
    window_ = std::make_unique<ExerciseWindow>();
    window_->show();
  };
  for (const PasteCase& paste : kPasteCases) {
    if (!paste.crashes_unguarded) continue;
    SCOPED_TRACE(paste.name);
    if (crashes) {
      EXPECT_DEATH(
          {
            unguarded_window();
            Run(paste);
          },
          kFaultReport);
    } else {
      unguarded_window();
      RunAndExpectInserted(paste);
      SetHelpMemoPasteGuard(true);
    }
  }
}

// The toolkit's own editing shortcuts, on the help text and on a memo emptied by them, with
// nothing on the clipboard at first.
TEST_F(MemoPaste, UndoRedoSelectAllCutAndCopyWorkFromAnEmptyClipboard) {
  QPlainTextEdit* const memo = Memo();
  const QString help = Text(kHelpText);
  Click("BitBtn1");
  memo->setFocus();
  QApplication::clipboard()->setMimeData(NoFormat());
  auto key = [&](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QTest::keyClick(memo, k, modifiers);
  };
  key(Qt::Key_Z);  // nothing to undo
  key(Qt::Key_Y);  // nothing to redo
  key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  key(Qt::Key_C);  // nothing selected: nothing copied
  key(Qt::Key_X);
  EXPECT_EQ(memo->toPlainText(), help);
  EXPECT_TRUE(QApplication::clipboard()->mimeData()->formats().isEmpty());

  key(Qt::Key_A);
  key(Qt::Key_X);  // the whole text to the clipboard
  EXPECT_EQ(memo->toPlainText(), QString());
  EXPECT_EQ(QApplication::clipboard()->text(), help);
  for (Qt::Key k : {Qt::Key_A, Qt::Key_C, Qt::Key_X, Qt::Key_Delete}) key(k);  // on nothing
  EXPECT_EQ(QApplication::clipboard()->text(), help);
  key(Qt::Key_Z);  // the cut undone
  EXPECT_EQ(memo->toPlainText(), help);
  key(Qt::Key_Y);  // and done again
  EXPECT_EQ(memo->toPlainText(), QString());
  key(Qt::Key_V);
  key(Qt::Key_V);
  EXPECT_EQ(memo->toPlainText(), help + help);
  for (int i = 0; i < 5; ++i) key(Qt::Key_Z);  // more undo than there is
  EXPECT_EQ(memo->toPlainText(), help);
}

}  // namespace
