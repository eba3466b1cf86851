#include "help_memo.h"

#include <QMimeData>
#include <QTextDocumentFragment>

namespace {
bool paste_guard = true;
}  // namespace

void SetHelpMemoPasteGuard(bool on) { paste_guard = on; }

HelpMemo::HelpMemo(QWidget* parent) : QPlainTextEdit(parent), guarded_(paste_guard) {
  // The memo of the definition takes no drops; neither does the panel or the window around it,
  // so text or files dragged from another program onto it are refused.
  setAcceptDrops(false);
}

QString HelpMemo::PastedText(const QMimeData* source) {
  if (source == nullptr) return {};
  if (source->hasText()) return source->text();
  if (source->hasHtml()) return QTextDocumentFragment::fromHtml(source->html()).toPlainText();
  return {};
}

bool HelpMemo::canInsertFromMimeData(const QMimeData* source) const {
  if (!guarded_) return QPlainTextEdit::canInsertFromMimeData(source);
  return !PastedText(source).isEmpty();
}

void HelpMemo::insertFromMimeData(const QMimeData* source) {
  if (!guarded_) return QPlainTextEdit::insertFromMimeData(source);
  const QString text = PastedText(source);
  if (text.isEmpty()) return;
  insertPlainText(text);
  ensureCursorVisible();
}
