#pragma once
// The exercise window: built from its definition, it turns the tiles' mouse events and the two
// command buttons into board operations, shows what the board answers, runs the help panel, and
// holds the display at 1024 × 768 for as long as it exists.
#include <QWidget>
#include <cstdint>
#include <vector>

#include "board_view.h"
#include "ordering_board.h"
#include "saved_display_size.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class ShapeBox;
class TileBox;

class TForm1 : public QWidget, public BoardView {
 public:
  TForm1();
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  const OrderingBoard& board() const { return board_; }
  // The controls Tab visits now, in order; disabled ones are passed over.
  std::vector<QWidget*> TabChain() const;

  // BoardView.
  void SetTileLeft(Tile tile, std::int32_t left) override;
  void SetTileTop(Tile tile, std::int32_t top) override;
  void BringTileToFront(Tile tile) override;
  void EnableButtons() override;
  void SetMarkerColour(int slot, MarkerColour colour) override;

 protected:
  bool event(QEvent* event) override;
  // Enter on a focused button presses it, as Space does.
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Tab and Shift+Tab, through the controls a pupil works: «?», the tiles in slot order (or the
  // open panel's controls), «очистить», «проверить». The first one lets them take the focus.
  bool focusNextPrevChild(bool next) override;

 private:
  void BuildControls();
  void BindEvents();

  void FormCreate();
  void FormDestroy();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void Image1MouseDown(int x, int y);
  void Image1MouseMove(int x, int y);
  void Image1MouseUp();
  void Image2MouseDown(int x, int y);
  void Image2MouseMove(int x, int y);
  void Image2MouseUp();
  void Image3MouseDown(int x, int y);
  void Image3MouseMove(int x, int y);
  void Image3MouseUp();
  void Image4MouseDown(int x, int y);
  void Image4MouseMove(int x, int y);
  void Image4MouseUp();
  void Image5MouseDown(int x, int y);
  void Image5MouseMove(int x, int y);
  void Image5MouseUp();

  void SetWindowColour(const QColor& colour);
  // From the first Tab on, the controls take the focus from the keyboard as well.
  void UseKeyboard();
  // The panel's controls take the focus only while it is open.
  void SetPanelReach(bool open);
  // A key on a tile with the focus: the keyboard's move of it; false for keys it leaves alone.
  bool TileKey(Tile tile, int key);
  // The tile carried from the keyboard goes back where it came from, if one is carried.
  void PutBackCarriedTile();
  TileBox* TileControl(Tile tile) const;
  ShapeBox* MarkerControl(int slot) const;

  // The markers and the tiles are painted on this surface, the window's lowest child, so that the
  // task line, the buttons and the help panel always stand above them however the tiles are
  // raised among themselves.
  QWidget* surface_ = nullptr;

  ShapeBox* Shape1 = nullptr;
  ShapeBox* Shape2 = nullptr;
  ShapeBox* Shape3 = nullptr;
  ShapeBox* Shape4 = nullptr;
  ShapeBox* Shape5 = nullptr;
  TileBox* Image1 = nullptr;
  TileBox* Image2 = nullptr;
  TileBox* Image3 = nullptr;
  TileBox* Image4 = nullptr;
  TileBox* Image5 = nullptr;
  QLabel* StaticText1 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* BitBtn3 = nullptr;
  QPushButton* BitBtn4 = nullptr;

  OrderingBoard board_{*this};
  SavedDisplaySize saved_display_;
  bool shown_before_ = false;
  bool keyboard_used_ = false;
};

// The one window of the program, from its creation to its destruction.
extern TForm1* Form1;
