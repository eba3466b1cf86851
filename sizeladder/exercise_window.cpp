#include "exercise_window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "announcement.h"
#include "caption_button.h"
#include "display_news.h"
#include "exercise_accessibility.h"
#include "exercise_window_definition.h"
#include "fonts.h"
#include "help_memo.h"
#include "panel_box.h"
#include "picture_image.h"
#include "shape_box.h"
#include "sizeladder_pictures.h"
#include "tab_chain.h"
#include "tile_box.h"
#include "utf8_text.h"
#include "window_frame.h"
#include "window_placement.h"

namespace {

constexpr std::uint16_t kExerciseWidth = 1024;
constexpr std::uint16_t kExerciseHeight = 768;

// Told to the teacher where the screen cannot show the whole window.
constexpr char kCutScreenTitle[] = "Структура: размер экрана";
constexpr char kCutScreenMessage[] =
    "Этот экран не может показать упражнение целиком: у него нет размера 1024 × 768 и нет "
    "другого, в котором окно упражнения поместилось бы. Часть окна не видна, но его заголовок "
    "с кнопкой закрытия остаётся на экране.\n\n"
    "Чтобы упражнение было видно целиком, покажите его на экране или проекторе, у которого есть "
    "размер 1024 × 768 или больший: сделайте его основным экраном и запустите упражнение снова.";

// The system colours, as the platform's theme gives them. Qt's Windows theme fills Dark from the
// system's button-shadow colour (Shadow holds the darker 3-D shadow), so Dark is button shadow.
QColor ButtonFace() { return QGuiApplication::palette().color(QPalette::Active, QPalette::Button); }
QColor ButtonShadow() { return QGuiApplication::palette().color(QPalette::Active, QPalette::Dark); }

QColor MarkerFill(MarkerColour colour) {
  switch (colour) {
    case MarkerColour::Lime:
      return QColor(0x00, 0xFF, 0x00);
    case MarkerColour::Red:
      return QColor(0xFF, 0x00, 0x00);
    case MarkerColour::ButtonFace:
      break;
  }
  return ButtonFace();
}

// The first frame of the tile's GIF, decoded once; held as 32-bit pixels so that every paint is a
// plain copy.
QImage TilePicture(Tile tile) {
  // Decoded straight into an 8-bit image, with no bitmap copied in between.
  const QImage image = IndexedGifImage(sizeladder_pictures::File(RowOf(tile).picture), true);
  return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                       : QImage::Format_RGB32);
}

}  // namespace

ExerciseWindow::ExerciseWindow() {
  InstallExerciseAccessibility(*this);
  setObjectName(Text(kWindowDefinition.name));
  BuildControls();
  BindEvents();
  DescribeHelpButton(*help_button_);
  for (const Tile tile : kTiles) DescribeTile(*TileControl(tile), RowOf(tile).word);
  for (const SlotRow& slot : kSlotTable)
    DescribeMarker(*MarkerControl(slot.number), slot.number, board_.Marker(slot.number));
  HoldDisplay();
}

ExerciseWindow::~ExerciseWindow() {
  hide();
  saved_display_.Restore();
}

void ExerciseWindow::BuildControls() {
  // The window: a fixed dialog frame with a close box and the system menu's commands but no icon,
  // no minimise or maximise box, above all ordinary windows.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  RequestFrame(*this, FrameKind::kDialog);
  setWindowTitle(Text(kWindowDefinition.caption));
  setFixedSize(kWindowDefinition.client_width, kWindowDefinition.client_height);
  setFont(LessonFont(kWindowDefinition.font.face, kWindowDefinition.font.height));
  setAutoFillBackground(true);
  SetWindowColour(ButtonFace());

  surface_ = new QWidget(this);
  surface_->setGeometry(0, 0, kWindowDefinition.client_width, kWindowDefinition.client_height);
  ListByRows(*surface_);

  // Each control as made, beside its definition, for the Tab order below.
  std::vector<std::pair<const ControlDefinition*, QWidget*>> made;
  for (const ControlDefinition& definition : kControls) {
    QWidget* const parent = definition.in_panel ? static_cast<QWidget*>(help_panel_) : this;
    const auto button = [&](QPushButton*& field) {
      auto* made_button = new CaptionButton(Text(definition.text), parent);
      made_button->setAutoDefault(false);
      field = made_button;
      return made_button;
    };
    QWidget* control = nullptr;
    switch (definition.role) {
      case ControlRole::kMarker: {
        auto*& marker = markers_.at(static_cast<std::size_t>(definition.item - 1));
        marker = new ShapeBox(surface_, ButtonFace(), ButtonFace());
        control = marker;
        break;
      }
      case ControlRole::kTile: {
        const Tile tile = kTileTable.at(static_cast<std::size_t>(definition.item)).tile;
        TileBox*& image = tiles_[Index(tile)];
        image = new TileBox(surface_);
        image->SetPicture(TilePicture(tile));
        control = image;
        break;
      }
      case ControlRole::kTaskLine: {
        auto* label = new QLabel(Text(definition.text), parent);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Its background is the window's colour, drawn over whatever tile passes beneath it.
        label->setAutoFillBackground(true);
        control = label;
        break;
      }
      case ControlRole::kHelpButton:
        control = button(help_button_);
        break;
      case ControlRole::kCloseHelpButton:
        control = button(close_help_button_);
        break;
      case ControlRole::kClearButton:
        control = button(clear_button_);
        break;
      case ControlRole::kCheckButton:
        control = button(check_button_);
        break;
      case ControlRole::kHelpPanel: {
        help_panel_ = new PanelBox(parent);
        // Its own colour, which stays button face while the window around it turns button shadow.
        QPalette colours = help_panel_->palette();
        colours.setColor(QPalette::Window, ButtonFace());
        help_panel_->setPalette(colours);
        help_panel_->setAutoFillBackground(true);
        control = help_panel_;
        break;
      }
      case ControlRole::kHelpText: {
        // A new text control lays out its empty document at once, in the program's default
        // font, before the memo's own font reaches it. With the memo's font as the default for
        // that moment, the first layout loads no face that the window does not use anyway.
        const QFont program_font = QApplication::font();
        QApplication::setFont(LessonFont(definition.font.face, definition.font.height));
        help_memo_ = new HelpMemo(parent);
        QApplication::setFont(program_font);
        help_memo_->setPlainText(Text(definition.text));
        help_memo_->setFrameShape(QFrame::NoFrame);
        help_memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        help_memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        help_memo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        help_memo_->setTabChangesFocus(true);
        // The memo draws no background of its own, so it shows the panel's colour exactly as
        // the panel is drawn around it.
        QPalette colours = help_memo_->palette();
        colours.setColor(QPalette::Base, Qt::transparent);
        help_memo_->setPalette(colours);
        help_memo_->viewport()->setAutoFillBackground(false);
        control = help_memo_;
        break;
      }
      case ControlRole::kVisualStyles:
        // The manifest in the program's resources asks for the desktop's visual styles; nothing
        // is drawn for it.
        continue;
    }
    control->setObjectName(Text(definition.name));
    control->setGeometry(definition.left, definition.top, definition.width, definition.height);
    if (definition.font.height > 0)
      control->setFont(LessonFont(definition.font.face, definition.font.height));
    // The task line is never narrower than its text: where the face's advances come out wider
    // (Windows' hinted Tahoma), it widens rather than cut off the last letter. Where the text
    // fits, as on Linux, it keeps its width. Its width is known only once its font is set.
    if (definition.role == ControlRole::kTaskLine) {
      const QFontMetrics metrics(control->font());
      const QString text = Text(definition.text);
      const QMargins margins = control->contentsMargins();
      const int needed =
          std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1) +
          margins.left() + margins.right();
      if (needed > control->width()) control->resize(needed, control->height());
    }
    // The buttons and the memo take the focus when clicked; from the keyboard only once Tab has
    // been pressed. The closed panel's controls take none. The task line and the panel never
    // take it; the tiles only from the keyboard.
    if (IsButton(definition.role) || definition.role == ControlRole::kHelpText)
      control->setFocusPolicy(definition.in_panel ? Qt::NoFocus : Qt::ClickFocus);
    control->setEnabled(definition.enabled);
    made.emplace_back(&definition, control);
  }

  // Tab runs through the window's controls by tab order, into the panel's own in theirs.
  const auto by_tab_order = [&](bool in_panel) {
    std::vector<std::pair<const ControlDefinition*, QWidget*>> ordered;
    for (const auto& entry : made)
      if (entry.first->in_panel == in_panel && entry.first->tab_order >= 0)
        ordered.push_back(entry);
    std::ranges::sort(ordered, {}, [](const auto& entry) { return entry.first->tab_order; });
    return ordered;
  };
  std::vector<QWidget*> chain;
  for (const auto& [definition, control] : by_tab_order(false)) {
    if (definition->tab_stop) chain.push_back(control);
    if (definition->role == ControlRole::kHelpPanel)
      for (const auto& [inner, inner_control] : by_tab_order(true))
        if (inner->tab_stop) chain.push_back(inner_control);
  }
  for (std::size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void ExerciseWindow::BindEvents() {
  connect(help_button_, &QPushButton::clicked, this, [this] { ShowHelp(); });
  connect(close_help_button_, &QPushButton::clicked, this, [this] { HideHelp(); });
  connect(clear_button_, &QPushButton::clicked, this, [this] { Clear(); });
  connect(check_button_, &QPushButton::clicked, this, [this] { CheckAnswer(); });
  for (const Tile tile : kTiles) {
    TileBox* const control = TileControl(tile);
    control->on_mouse_down = [this, tile](int x, int y) { board_.GrabTile(tile, x, y); };
    control->on_mouse_move = [this, tile](int x, int y) { board_.MoveTile(tile, x, y); };
    control->on_mouse_up = [this, tile] { board_.DropTile(tile); };
    control->on_key = [this, tile](int key) { return TileKey(tile, key); };
    control->on_focus_out = [this, tile] { board_.PutBackTile(tile); };
  }
}

void ExerciseWindow::HoldDisplay() {
  saved_display_.SaveAndSwitch(kExerciseWidth, kExerciseHeight,
                               {kWindowDefinition.client_width + kTypicalFrame.width(),
                                kWindowDefinition.client_height + kTypicalFrame.height()});
  FollowDisplayNews(*this, saved_display_);
  // The title bar's close box is the way out: the client's top row across the whole width.
  KeepReachableWhenCut(*this, QRect(0, 0, kWindowDefinition.client_width, 1), Text(kCutScreenTitle),
                       Text(kCutScreenMessage));
}

bool ExerciseWindow::event(QEvent* event) {
  // A window that is hidden, minimised or deactivated in mid-drag has lost the mouse, and the
  // release may never reach the tile: the drag ends as a release at the last position seen.
  const QEvent::Type type = event->type();
  if (type == QEvent::Hide || type == QEvent::WindowDeactivate ||
      (type == QEvent::WindowStateChange && isMinimized())) {
    // A tile carried from the keyboard is put back: the pupil never chose its slot.
    PutBackCarriedTile();
    board_.EndLostDrag();
  }
  return QWidget::event(event);
}

void ExerciseWindow::keyPressEvent(QKeyEvent* event) {
  if (EnterPressesFocusedButton(*event, focusWidget())) return;
  QWidget::keyPressEvent(event);
}

void ExerciseWindow::showEvent(QShowEvent* event) {
  // Centred when first shown, which is after the switch, on the switched display.
  if (!shown_before_ && !event->spontaneous()) {
    shown_before_ = true;
    CentreOnScreen(*this);
    RecentreWhenFramed(*this);
  }
  QWidget::showEvent(event);
}

void ExerciseWindow::ShowHelp() {
  help_panel_->resize(kHelpPanelOpenWidth, help_panel_->height());
  help_panel_->raise();
  SetWindowColour(ButtonShadow());
  // The panel hides the tiles: one carried from the keyboard goes back.
  PutBackCarriedTile();
  SetPanelReach(true);
  Announce(*this, HelpPanelName() + QStringLiteral(". ") + help_memo_->toPlainText());
}

void ExerciseWindow::HideHelp() {
  help_panel_->resize(0, help_panel_->height());
  SetWindowColour(ButtonFace());
  SetPanelReach(false);
}

void ExerciseWindow::Clear() { board_.ClearBoard(); }

void ExerciseWindow::CheckAnswer() {
  board_.CheckBoard();
  Announce(*this, CheckOutcome(board_));
}

void ExerciseWindow::UseKeyboard() {
  if (keyboard_used_) return;
  keyboard_used_ = true;
  for (QPushButton* button : {help_button_, clear_button_, check_button_})
    button->setFocusPolicy(Qt::StrongFocus);
  for (const Tile tile : kTiles) TileControl(tile)->setFocusPolicy(Qt::TabFocus);
  SetPanelReach(help_panel_->width() > 0);
}

void ExerciseWindow::SetPanelReach(bool open) {
  const Qt::FocusPolicy reach =
      !open ? Qt::NoFocus : (keyboard_used_ ? Qt::StrongFocus : Qt::ClickFocus);
  close_help_button_->setFocusPolicy(reach);
  help_memo_->setFocusPolicy(reach);
  if (open) return;
  // The focus leaves the closed panel: back to «?» for a pupil at the keyboard, else nowhere.
  QWidget* focus = focusWidget();
  if (focus == nullptr || !help_panel_->isAncestorOf(focus)) return;
  if (keyboard_used_)
    help_button_->setFocus(Qt::OtherFocusReason);
  else
    focus->clearFocus();
}

std::vector<QWidget*> ExerciseWindow::TabChain() const {
  std::vector<QWidget*> chain{help_button_};
  if (help_panel_->width() > 0) {
    chain.push_back(close_help_button_);
    chain.push_back(help_memo_);
  } else {
    std::vector<Tile> tiles(kTiles.begin(), kTiles.end());
    std::ranges::stable_sort(tiles, {}, [this](Tile tile) { return board_.Position(tile).top; });
    for (const Tile tile : tiles) chain.push_back(TileControl(tile));
  }
  chain.push_back(clear_button_);
  chain.push_back(check_button_);
  std::erase_if(chain, [](const QWidget* control) { return !control->isEnabled(); });
  return chain;
}

bool ExerciseWindow::focusNextPrevChild(bool next) {
  UseKeyboard();
  if (QWidget* to = NextInTabChain(TabChain(), focusWidget(), next); to != nullptr)
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

bool ExerciseWindow::TileKey(Tile tile, int key) {
  const bool carried = board_.IsCarrying(tile);
  const std::string_view word = RowOf(tile).word;
  const auto slot_of = [this](Tile at) {
    const SlotRow* slot = BandLookup(board_.Position(at).top);
    return slot == nullptr ? 0 : slot->number;
  };
  switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (carried) {
        board_.PutDownTile(tile);
        AnnounceTileMove(*this, word, TileMove::kPutDown, slot_of(tile));
      } else {
        board_.PickUpTile(tile);
        AnnounceTileMove(*this, word, TileMove::kPickedUp, board_.CarriedSlot());
      }
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
      const int step = key == Qt::Key_Up ? -1 : 1;
      if (carried) {
        const int from = board_.CarriedSlot();
        board_.CarryTile(tile, step);
        if (board_.CarriedSlot() != from)
          AnnounceTileMove(*this, word, TileMove::kCarried, board_.CarriedSlot());
        return true;
      }
      // At rest the arrows go to the tile above or below.
      const int slot = slot_of(tile) == 0 ? 0 : slot_of(tile) + step;
      if (slot < 1 || slot > static_cast<int>(kSlotCount)) return true;
      for (const Tile other : kTiles)
        if (board_.Position(other).top == SlotNumber(slot).top)
          TileControl(other)->setFocus(Qt::TabFocusReason);
      return true;
    }
    case Qt::Key_Escape:
      if (!carried) return false;
      board_.PutBackTile(tile);
      AnnounceTileMove(*this, word, TileMove::kPutBack, slot_of(tile));
      return true;
    default:
      return false;
  }
}

void ExerciseWindow::PutBackCarriedTile() {
  for (const Tile tile : kTiles) board_.PutBackTile(tile);
}

void ExerciseWindow::SetTileLeft(Tile tile, std::int32_t left) {
  TileBox* const image = TileControl(tile);
  image->move(left, image->y());
}

void ExerciseWindow::SetTileTop(Tile tile, std::int32_t top) {
  TileBox* const image = TileControl(tile);
  image->move(image->x(), top);
  DescribeTilePlace(*image, board_.IsCarrying(tile));
}

void ExerciseWindow::BringTileToFront(Tile tile) { TileControl(tile)->raise(); }

void ExerciseWindow::EnableButtons() {
  clear_button_->setEnabled(true);
  check_button_->setEnabled(true);
}

void ExerciseWindow::SetMarkerColour(int slot, MarkerColour colour) {
  ShapeBox* const marker = MarkerControl(slot);
  marker->SetBrushColour(MarkerFill(colour));
  DescribeMarker(*marker, slot, colour);
}

void ExerciseWindow::SetWindowColour(const QColor& colour) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, colour);
  setPalette(colours);
}
