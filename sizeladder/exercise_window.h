#pragma once
// The exercise window: built from its definition, it turns the tiles' mouse events and the two
// command buttons into board operations, shows what the board answers, runs the help panel, and
// holds the display at 1024 × 768 for as long as it exists.
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

#include "board_view.h"
#include "ordering_board.h"
#include "saved_display_size.h"

class HelpMemo;
class PanelBox;
class QPushButton;
class ShapeBox;
class TileBox;

class ExerciseWindow : public QWidget, public BoardView {
 public:
  ExerciseWindow();
  ~ExerciseWindow() override;
  ExerciseWindow(const ExerciseWindow&) = delete;
  ExerciseWindow& operator=(const ExerciseWindow&) = delete;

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
  // Every control of the definition, in its order, each kept in its member as it is made; then
  // the Tab order among them.
  void BuildControls();
  void BindEvents();
  // Switches the display to the exercise's size and keeps the close box on the screen.
  void HoldDisplay();

  // The four buttons.
  void ShowHelp();
  void HideHelp();
  void Clear();
  void CheckAnswer();

  void SetWindowColour(const QColor& colour);
  // From the first Tab on, the controls take the focus from the keyboard as well.
  void UseKeyboard();
  // The panel's controls take the focus only while it is open.
  void SetPanelReach(bool open);
  // A key on a tile with the focus: the keyboard's move of it; false for keys it leaves alone.
  bool TileKey(Tile tile, int key);
  // The tile carried from the keyboard goes back where it came from, if one is carried.
  void PutBackCarriedTile();
  TileBox* TileControl(Tile tile) const { return tiles_[Index(tile)]; }
  ShapeBox* MarkerControl(int slot) const {
    return markers_.at(static_cast<std::size_t>(slot - 1));
  }

  // The markers and the tiles are painted on this surface, the window's lowest child, so that the
  // task line, the buttons and the help panel always stand above them however the tiles are
  // raised among themselves.
  QWidget* surface_ = nullptr;

  std::array<ShapeBox*, kSlotCount> markers_{};  // by slot, from the top
  std::array<TileBox*, kTileCount> tiles_{};     // by row of the tile table
  QPushButton* help_button_ = nullptr;
  PanelBox* help_panel_ = nullptr;
  QPushButton* close_help_button_ = nullptr;
  HelpMemo* help_memo_ = nullptr;
  QPushButton* clear_button_ = nullptr;
  QPushButton* check_button_ = nullptr;

  OrderingBoard board_{*this};
  SavedDisplaySize saved_display_;
  bool shown_before_ = false;
  bool keyboard_used_ = false;
};
