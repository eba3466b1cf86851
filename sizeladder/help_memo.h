#pragma once
// The help text (Memo1): an editable plain-text control that takes a paste only when the
// clipboard or the selection carries text, and then as plain text, and takes no drops.
//
// Qt 6.4's text control reads the first of the pasted data's formats without looking whether
// there is one, so a paste from an empty clipboard or selection (just after a log-in, or when no
// program holds a selection) ends the program. It also reads a clipboard whose first format is
// Markdown as formatted text, which a memo does not hold. Here every paste, by key, by the
// context menu or by the middle button, goes through PastedText instead.
#include <QPlainTextEdit>
#include <QString>

class QMimeData;

class HelpMemo : public QPlainTextEdit {
 public:
  explicit HelpMemo(QWidget* parent);

  // The text a paste of `source` inserts: its plain text, else the plain text of its HTML;
  // empty when it carries neither or there is no data at all.
  static QString PastedText(const QMimeData* source);

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  bool guarded_;
};

// Only for the tests that show the fault the memo mends: with false, memos made afterwards paste
// as the toolkit's plain-text control does.
void SetHelpMemoPasteGuard(bool on);
