#pragma once
// What a screen reader learns about the exercise window through the toolkit's accessibility
// (AT-SPI on Linux, UI Automation and MSAA on Windows): the window is a dialog named by its title;
// each tile is a picture named by its word that says which slot it stands on, and the tiles and
// markers are listed row by row, as they stand; each marker is named by its slot and its verdict;
// the help panel, named «Справка», and its controls are left out while it is closed. A check and
// the panel's opening are spoken as they happen.
#include <string_view>

#include "board_view.h"

class OrderingBoard;
class QString;
class QWidget;

// Gives `window`, the help panel, the tiles and the markers their roles. Runs before the toolkit
// is first asked about any of them, as the window begins to be built. This file knows the window
// only as the widget given here, so that it depends on nothing of the window's own.
void InstallExerciseAccessibility(QWidget& window);

// From now on the children of `surface` (the tiles and the markers) are listed by rows, top to
// bottom and left to right in each row, wherever the tiles stand.
void ListByRows(QWidget& surface);

// A tile, named by its word and told the slot it stands on and the keys that move it; a tile
// between slots (in mid-drag) keeps the slot it was last told. A tile carried from the keyboard
// says so, and the slot it is carried over.
void DescribeTile(QWidget& tile, std::string_view word);
void DescribeTilePlace(QWidget& tile, bool carried = false);

// What a move from the keyboard did to a tile, said as it happens: picked up over its slot, carried
// over another, put down (onto `slot`, swapping with the tile there) or put back.
enum class TileMove { kPickedUp, kCarried, kPutDown, kPutBack };
void AnnounceTileMove(QWidget& window, std::string_view word, TileMove move, int slot);

// The help panel's name, which it is spoken by when it opens.
QString HelpPanelName();

// «?», named by what it does.
void DescribeHelpButton(QWidget& button);

// What a check found: how many tiles stand right, and which slots are wrong.
QString CheckOutcome(const OrderingBoard& board);

// The marker of slot 1 to 5 showing `colour`.
void DescribeMarker(QWidget& marker, int slot, MarkerColour colour);
