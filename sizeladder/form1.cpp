#include "form1.h"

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
#include <map>
#include <span>
#include <vector>

#include "announcement.h"
#include "caption_button.h"
#include "display_news.h"
#include "exercise_accessibility.h"
#include "fonts.h"
#include "form1_definition.h"
#include "help_memo.h"
#include "panel_box.h"
#include "picture_image.h"
#include "shape_box.h"
#include "tab_chain.h"
#include "sizeladder_pictures.h"
#include "tile_box.h"
#include "utf8_text.h"
#include "window_frame.h"
#include "window_placement.h"

TForm1* Form1 = nullptr;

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
    case MarkerColour::Lime: return QColor(0x00, 0xFF, 0x00);
    case MarkerColour::Red: return QColor(0xFF, 0x00, 0x00);
    case MarkerColour::ButtonFace: break;
  }
  return ButtonFace();
}

// The tile pictures, in the order of the tiles.
constexpr std::array<std::span<const std::uint8_t> (*)(), kTileCount> kTilePictures{
    sizeladder_pictures::tile1_gif, sizeladder_pictures::tile2_gif,
    sizeladder_pictures::tile3_gif, sizeladder_pictures::tile4_gif,
    sizeladder_pictures::tile5_gif};

// The first frame of the tile's GIF, decoded once; held as 32-bit pixels so that every paint is a
// plain copy.
QImage TilePicture(Tile tile) {
  // Decoded straight into an 8-bit image, with no bitmap copied in between.
  const QImage image = IndexedGifImage(kTilePictures[Index(tile)](), true);
  return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                       : QImage::Format_RGB32);
}

// The tile whose control bears `name` ("Image1" to "Image5").
Tile TileNamed(std::string_view name) {
  for (const TileRow& row : kTileTable)
    if (row.control == name) return row.tile;
  return Tile::Image1;
}

}  // namespace

TForm1::TForm1() {
  // The global names the window before its controls exist, as handlers may reach it through it.
  Form1 = this;
  InstallExerciseAccessibility(*this);
  setObjectName(QStringLiteral("Form1"));
  BuildControls();
  BindEvents();
  DescribeHelpButton(*BitBtn1);
  for (const Tile tile : kTiles) DescribeTile(*TileControl(tile), RowOf(tile).label);
  for (const SlotRow& slot : kSlotTable)
    DescribeMarker(*MarkerControl(slot.number), slot.number, board_.Marker(slot.number));
  FormCreate();
}

TForm1::~TForm1() {
  hide();
  FormDestroy();
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::BuildControls() {
  // The window: a fixed dialog frame with a close box and the system menu's commands but no icon,
  // no minimise or maximise box, above all ordinary windows, drawn at full opacity.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  RequestFrame(*this, FrameKind::kDialog);
  setWindowTitle(Text(kForm1.caption));
  setFixedSize(kForm1.client_width, kForm1.client_height);
  setWindowOpacity(1.0);
  setFont(LessonFont(kForm1.font.face, kForm1.font.height));
  setAutoFillBackground(true);
  SetWindowColour(ButtonFace());

  surface_ = new QWidget(this);
  surface_->setGeometry(0, 0, kForm1.client_width, kForm1.client_height);
  ListByRows(*surface_);

  std::map<std::string_view, QWidget*> parents{{"Form1", this}};
  std::map<std::string_view, QWidget*> controls;
  for (const ControlDefinition& definition : kForm1Controls) {
    QWidget* const parent = parents.at(definition.parent);
    QWidget* control = nullptr;
    switch (definition.kind) {
      case ControlKind::Shape: {
        // The definition draws the markers red; the creation handler turns them button face.
        control = new ShapeBox(surface_, ButtonFace(), QColor(0xFF, 0x00, 0x00));
        break;
      }
      case ControlKind::Image: {
        const Tile tile = TileNamed(definition.name);
        auto* image = new TileBox(surface_);
        image->SetPicture(TilePicture(tile));
        control = image;
        break;
      }
      case ControlKind::StaticText: {
        auto* label = new QLabel(Text(definition.text), parent);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Its background is the window's colour, drawn over whatever tile passes beneath it.
        label->setAutoFillBackground(true);
        control = label;
        break;
      }
      case ControlKind::BitBtn: {
        auto* button = new CaptionButton(Text(definition.text), parent);
        button->setAutoDefault(false);
        control = button;
        break;
      }
      case ControlKind::GroupBox: {
        auto* panel = new PanelBox(parent);
        // Its own colour, which stays button face while the window around it turns button shadow.
        QPalette colours = panel->palette();
        colours.setColor(QPalette::Window, ButtonFace());
        panel->setPalette(colours);
        panel->setAutoFillBackground(true);
        parents.emplace(definition.name, panel);
        control = panel;
        break;
      }
      case ControlKind::Memo: {
        // A new text control lays out its empty document at once, in the program's default
        // font, before the memo's own font reaches it. With the memo's font as the default for
        // that moment, the first layout loads no face that the window does not use anyway.
        const QFont program_font = QApplication::font();
        QApplication::setFont(LessonFont(definition.font.face, definition.font.height));
        auto* memo = new HelpMemo(parent);
        QApplication::setFont(program_font);
        memo->setPlainText(Text(definition.text));
        memo->setFrameShape(QFrame::NoFrame);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo->setTabChangesFocus(true);
        // The memo draws no background of its own, so it shows the panel's colour exactly as
        // the panel is drawn around it.
        QPalette colours = memo->palette();
        colours.setColor(QPalette::Base, Qt::transparent);
        memo->setPalette(colours);
        memo->viewport()->setAutoFillBackground(false);
        control = memo;
        break;
      }
      case ControlKind::XPManifest:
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
    // fits, as on Linux, it keeps its width.
    if (definition.kind == ControlKind::StaticText) {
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
    if (definition.kind == ControlKind::BitBtn || definition.kind == ControlKind::Memo)
      control->setFocusPolicy(definition.parent == "Form1" ? Qt::ClickFocus : Qt::NoFocus);
    control->setEnabled(definition.enabled);
    controls.emplace(definition.name, control);
  }

  // Tab runs through the window's controls by tab order, into the panel's own in theirs.
  std::vector<QWidget*> chain;
  auto collect = [&](auto& self, std::string_view parent) -> void {
    std::vector<const ControlDefinition*> children;
    for (const ControlDefinition& definition : kForm1Controls)
      if (definition.parent == parent && definition.tab_order >= 0)
        children.push_back(&definition);
    std::ranges::sort(children, {}, &ControlDefinition::tab_order);
    for (const ControlDefinition* child : children) {
      if (child->tab_stop) chain.push_back(controls.at(child->name));
      if (parents.contains(child->name)) self(self, child->name);
    }
  };
  collect(collect, "Form1");
  for (std::size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);

  auto find = [&]<typename Control>(Control*& field, std::string_view name) {
    field = static_cast<Control*>(controls.at(name));
  };
  find(Shape1, "Shape1");
  find(Shape2, "Shape2");
  find(Shape3, "Shape3");
  find(Shape4, "Shape4");
  find(Shape5, "Shape5");
  find(Image1, "Image1");
  find(Image2, "Image2");
  find(Image3, "Image3");
  find(Image4, "Image4");
  find(Image5, "Image5");
  find(StaticText1, "StaticText1");
  find(BitBtn1, "BitBtn1");
  find(GroupBox1, "GroupBox1");
  find(BitBtn2, "BitBtn2");
  find(Memo1, "Memo1");
  find(BitBtn3, "BitBtn3");
  find(BitBtn4, "BitBtn4");
}

void TForm1::BindEvents() {
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  Image1->on_mouse_down = [this](int x, int y) { Image1MouseDown(x, y); };
  Image1->on_mouse_move = [this](int x, int y) { Image1MouseMove(x, y); };
  Image1->on_mouse_up = [this] { Image1MouseUp(); };
  Image2->on_mouse_down = [this](int x, int y) { Image2MouseDown(x, y); };
  Image2->on_mouse_move = [this](int x, int y) { Image2MouseMove(x, y); };
  Image2->on_mouse_up = [this] { Image2MouseUp(); };
  Image3->on_mouse_down = [this](int x, int y) { Image3MouseDown(x, y); };
  Image3->on_mouse_move = [this](int x, int y) { Image3MouseMove(x, y); };
  Image3->on_mouse_up = [this] { Image3MouseUp(); };
  Image4->on_mouse_down = [this](int x, int y) { Image4MouseDown(x, y); };
  Image4->on_mouse_move = [this](int x, int y) { Image4MouseMove(x, y); };
  Image4->on_mouse_up = [this] { Image4MouseUp(); };
  Image5->on_mouse_down = [this](int x, int y) { Image5MouseDown(x, y); };
  Image5->on_mouse_move = [this](int x, int y) { Image5MouseMove(x, y); };
  Image5->on_mouse_up = [this] { Image5MouseUp(); };
  for (const Tile tile : kTiles) {
    TileControl(tile)->on_key = [this, tile](int key) { return TileKey(tile, key); };
    TileControl(tile)->on_focus_out = [this, tile] { board_.PutBackTile(tile); };
  }
}

void TForm1::FormCreate() {
  saved_display_.SaveAndSwitch(kExerciseWidth, kExerciseHeight,
                               {kForm1.client_width + kTypicalFrame.width(),
                                kForm1.client_height + kTypicalFrame.height()});
  FollowDisplayNews(*this, saved_display_);
  // The title bar's close box is the way out: the client's top row across the whole width.
  KeepReachableWhenCut(*this, QRect(0, 0, kForm1.client_width, 1), Text(kCutScreenTitle),
                       Text(kCutScreenMessage));
  board_.SetColumnLeft(kColumnLeft);
  for (ShapeBox* marker : {Shape1, Shape2, Shape3, Shape4, Shape5})
    marker->SetBrushColour(ButtonFace());
}

void TForm1::FormDestroy() { saved_display_.Restore(); }

bool TForm1::event(QEvent* event) {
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

void TForm1::keyPressEvent(QKeyEvent* event) {
  if (EnterPressesFocusedButton(*event, focusWidget())) return;
  QWidget::keyPressEvent(event);
}

void TForm1::showEvent(QShowEvent* event) {
  // Centred when first shown, which is after the switch, on the switched display.
  if (!shown_before_ && !event->spontaneous()) {
    shown_before_ = true;
    CentreOnScreen(*this);
    RecentreWhenFramed(*this);
  }
  QWidget::showEvent(event);
}

void TForm1::BitBtn1Click() {
  GroupBox1->resize(kHelpPanelOpenWidth, GroupBox1->height());
  GroupBox1->raise();
  SetWindowColour(ButtonShadow());
  // The panel hides the tiles: one carried from the keyboard goes back.
  PutBackCarriedTile();
  SetPanelReach(true);
  Announce(*this, HelpPanelName() + QStringLiteral(". ") + Memo1->toPlainText());
}

void TForm1::BitBtn2Click() {
  GroupBox1->resize(0, GroupBox1->height());
  SetWindowColour(ButtonFace());
  SetPanelReach(false);
}

void TForm1::BitBtn3Click() { board_.ClearBoard(); }

void TForm1::BitBtn4Click() {
  board_.CheckBoard();
  Announce(*this, CheckOutcome(board_));
}

void TForm1::UseKeyboard() {
  if (keyboard_used_) return;
  keyboard_used_ = true;
  for (QPushButton* button : {BitBtn1, BitBtn3, BitBtn4}) button->setFocusPolicy(Qt::StrongFocus);
  for (const Tile tile : kTiles) TileControl(tile)->setFocusPolicy(Qt::TabFocus);
  SetPanelReach(GroupBox1->width() > 0);
}

void TForm1::SetPanelReach(bool open) {
  const Qt::FocusPolicy reach =
      !open ? Qt::NoFocus : (keyboard_used_ ? Qt::StrongFocus : Qt::ClickFocus);
  BitBtn2->setFocusPolicy(reach);
  Memo1->setFocusPolicy(reach);
  if (open) return;
  // The focus leaves the closed panel: back to «?» for a pupil at the keyboard, else nowhere.
  QWidget* focus = focusWidget();
  if (focus == nullptr || !GroupBox1->isAncestorOf(focus)) return;
  if (keyboard_used_)
    BitBtn1->setFocus(Qt::OtherFocusReason);
  else
    focus->clearFocus();
}

std::vector<QWidget*> TForm1::TabChain() const {
  std::vector<QWidget*> chain{BitBtn1};
  if (GroupBox1->width() > 0) {
    chain.push_back(BitBtn2);
    chain.push_back(Memo1);
  } else {
    std::vector<Tile> tiles(kTiles.begin(), kTiles.end());
    std::ranges::stable_sort(tiles, {}, [this](Tile tile) { return board_.Position(tile).top; });
    for (const Tile tile : tiles) chain.push_back(TileControl(tile));
  }
  chain.push_back(BitBtn3);
  chain.push_back(BitBtn4);
  std::erase_if(chain, [](const QWidget* control) { return !control->isEnabled(); });
  return chain;
}

bool TForm1::focusNextPrevChild(bool next) {
  UseKeyboard();
  if (QWidget* to = NextInTabChain(TabChain(), focusWidget(), next); to != nullptr)
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

bool TForm1::TileKey(Tile tile, int key) {
  const bool carried = board_.IsCarrying(tile);
  const std::string_view word = RowOf(tile).label;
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

void TForm1::PutBackCarriedTile() {
  for (const Tile tile : kTiles) board_.PutBackTile(tile);
}

void TForm1::Image1MouseDown(int x, int y) { board_.GrabTile(Tile::Image1, x, y); }
void TForm1::Image1MouseMove(int x, int y) { board_.MoveTile(Tile::Image1, x, y); }
void TForm1::Image1MouseUp() { board_.DropTile(Tile::Image1); }
void TForm1::Image2MouseDown(int x, int y) { board_.GrabTile(Tile::Image2, x, y); }
void TForm1::Image2MouseMove(int x, int y) { board_.MoveTile(Tile::Image2, x, y); }
void TForm1::Image2MouseUp() { board_.DropTile(Tile::Image2); }
void TForm1::Image3MouseDown(int x, int y) { board_.GrabTile(Tile::Image3, x, y); }
void TForm1::Image3MouseMove(int x, int y) { board_.MoveTile(Tile::Image3, x, y); }
void TForm1::Image3MouseUp() { board_.DropTile(Tile::Image3); }
void TForm1::Image4MouseDown(int x, int y) { board_.GrabTile(Tile::Image4, x, y); }
void TForm1::Image4MouseMove(int x, int y) { board_.MoveTile(Tile::Image4, x, y); }
void TForm1::Image4MouseUp() { board_.DropTile(Tile::Image4); }
void TForm1::Image5MouseDown(int x, int y) { board_.GrabTile(Tile::Image5, x, y); }
void TForm1::Image5MouseMove(int x, int y) { board_.MoveTile(Tile::Image5, x, y); }
void TForm1::Image5MouseUp() { board_.DropTile(Tile::Image5); }

void TForm1::SetTileLeft(Tile tile, std::int32_t left) {
  TileBox* const image = TileControl(tile);
  image->move(left, image->y());
}

void TForm1::SetTileTop(Tile tile, std::int32_t top) {
  TileBox* const image = TileControl(tile);
  image->move(image->x(), top);
  DescribeTilePlace(*image, board_.IsCarrying(tile));
}

void TForm1::BringTileToFront(Tile tile) { TileControl(tile)->raise(); }

void TForm1::EnableButtons() {
  BitBtn3->setEnabled(true);
  BitBtn4->setEnabled(true);
}

void TForm1::SetMarkerColour(int slot, MarkerColour colour) {
  ShapeBox* const marker = MarkerControl(slot);
  marker->SetBrushColour(MarkerFill(colour));
  DescribeMarker(*marker, slot, colour);
}

void TForm1::SetWindowColour(const QColor& colour) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, colour);
  setPalette(colours);
}

TileBox* TForm1::TileControl(Tile tile) const {
  const std::array<TileBox*, kTileCount> images{Image1, Image2, Image3, Image4, Image5};
  return images[Index(tile)];
}

ShapeBox* TForm1::MarkerControl(int slot) const {
  const std::array<ShapeBox*, kSlotCount> markers{Shape1, Shape2, Shape3, Shape4, Shape5};
  return markers.at(static_cast<std::size_t>(slot - 1));
}
