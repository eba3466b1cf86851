#pragma once
// The definition of the exercise window: its settings and every control in definition order, as
// the window is built from it. Positions are in the parent's client coordinates; sizes of fonts
// are character heights in pixels.
#include <array>
#include <string_view>

#include "board_tiles.h"
#include "fonts.h"

// What a control is to the window. The definition's class of each: the markers are shapes, the
// tiles images, the task line a static text, the four buttons bitmap buttons, the help panel a
// group box holding the close button and the help text (a memo); the manifest is no control.
enum class ControlRole {
  kMarker,           // beside a slot; `item` is the slot, 1 to 5
  kTile,             // `item` is the tile's row in kTileTable
  kTaskLine,         // what the pupil is asked to do
  kHelpButton,       // «?»: opens the help panel
  kHelpPanel,        // 0 wide while closed
  kCloseHelpButton,  // «закрыть»: closes the help panel
  kHelpText,         // the seven lines of help
  kClearButton,      // «очистить»
  kCheckButton,      // «проверить»
  kVisualStyles,     // the manifest that asks for the desktop's visual styles; nothing is built
};

constexpr bool IsButton(ControlRole role) {
  return role == ControlRole::kHelpButton || role == ControlRole::kCloseHelpButton ||
         role == ControlRole::kClearButton || role == ControlRole::kCheckButton;
}

struct ControlFont {
  Typeface face = Typeface::kTahoma;
  int height = 0;  // 0: the control draws no text and takes no font
};

struct ControlDefinition {
  std::string_view name;  // the definition's name, which the control bears as its object name
  ControlRole role;
  int item;       // the marker's slot or the tile's row; 0 for the other controls
  bool in_panel;  // inside the help panel; else straight in the window
  int left, top, width, height;
  std::string_view text;  // a caption, the memo's lines separated by '\n', or nothing
  ControlFont font;
  int tab_order;  // among the parent's controls; -1 for controls outside the tab order
  bool tab_stop;  // reached with Tab; a control without a tab stop still takes focus when clicked
  bool enabled;
};

struct WindowDefinition {
  std::string_view name;  // the window's object name
  std::string_view caption;
  int client_width, client_height;
  ControlFont font;  // the window's own font, which no visible control uses
};

inline constexpr WindowDefinition kWindowDefinition{
    "Form1", "Структура", 884, 562, {Typeface::kMsSansSerif, 11}};

// Lines 1, 4, 5 and 6 end in a space.
inline constexpr std::string_view kHelpText =
    "Чтобы выполнить задание, перетащите поля в нужное место, \n"
    "начиная с верхнего поля.\n"
    "Кнопка «проверить» появится после 1 -й попытки.\n"
    "После того как все ответы расставлены в нужной \n"
    "последовательности, можно проверить их правильность. Для этого \n"
    "нажмите на кнопку «проверить». Правильные ответы подсветятся \n"
    "зелёным цветом, неправильные - красным.";

inline constexpr ControlFont kNoFont{};
inline constexpr ControlFont kTahoma21{Typeface::kTahoma, 21};
inline constexpr ControlFont kTahoma19{Typeface::kTahoma, 19};
inline constexpr ControlFont kMsSansSerif19{Typeface::kMsSansSerif, 19};

// The definition draws the markers (Shape*) red and turns them button face as the window is
// created, before it can be seen, so they are built button face; tiles (Image*) take their
// picture's size; the panel (GroupBox1) keeps its own button-face colour and opens to 720 wide;
// the memo has no border and the panel's colour; BitBtn2's font carries the Cyrillic character
// set, which Unicode text makes moot.
inline constexpr auto kControls = std::to_array<ControlDefinition>({
    // name, role, item, in panel, left, top, width, height, text, font, tab order, tab stop,
    // enabled
    {"Shape1", ControlRole::kMarker, 1, false, 552, 70, 10, 38, "", kNoFont, -1, false, true},
    {"Shape2", ControlRole::kMarker, 2, false, 552, 150, 10, 38, "", kNoFont, -1, false, true},
    {"Shape3", ControlRole::kMarker, 3, false, 552, 230, 10, 38, "", kNoFont, -1, false, true},
    {"Shape4", ControlRole::kMarker, 4, false, 552, 310, 10, 38, "", kNoFont, -1, false, true},
    {"Shape5", ControlRole::kMarker, 5, false, 552, 390, 10, 38, "", kNoFont, -1, false, true},
    {"Image1", ControlRole::kTile, 0, false, 320, 70, 224, 38, "", kNoFont, -1, false, true},
    {"Image2", ControlRole::kTile, 1, false, 320, 150, 224, 38, "", kNoFont, -1, false, true},
    {"Image3", ControlRole::kTile, 2, false, 320, 230, 224, 37, "", kNoFont, -1, false, true},
    {"Image4", ControlRole::kTile, 3, false, 320, 310, 224, 37, "", kNoFont, -1, false, true},
    {"Image5", ControlRole::kTile, 4, false, 320, 390, 224, 37, "", kNoFont, -1, false, true},
    {"StaticText1", ControlRole::kTaskLine, 0, false, 8, 8, 693, 29,
     "Расположите объекты в порядке увеличения их размеров сверху вниз", kTahoma21, 0, false, true},
    {"BitBtn1", ControlRole::kHelpButton, 0, false, 40, 500, 25, 25, "?", kTahoma19, 1, false,
     true},
    {"GroupBox1", ControlRole::kHelpPanel, 0, false, 88, 64, 0, 377, "", kTahoma21, 2, false, true},
    {"BitBtn2", ControlRole::kCloseHelpButton, 0, true, 624, 328, 80, 25, "закрыть", kTahoma19, 0,
     true, true},
    {"Memo1", ControlRole::kHelpText, 0, true, 24, 32, 689, 185, kHelpText, kTahoma21, 1, true,
     true},
    {"BitBtn3", ControlRole::kClearButton, 0, false, 560, 500, 120, 25, "очистить", kMsSansSerif19,
     3, true, false},
    {"BitBtn4", ControlRole::kCheckButton, 0, false, 696, 500, 120, 25, "проверить", kMsSansSerif19,
     4, true, false},
    {"XPManifest1", ControlRole::kVisualStyles, 0, false, 0, 0, 0, 0, "", kNoFont, -1, false, true},
});

// The definition and the board's tables tell one story: every tile's control and every marker
// appears once, a tile where it starts and a marker beside its slot; every other control once.
constexpr bool ControlsMatchTheBoard() {
  std::array<int, kTileCount> tiles{};
  std::array<int, kSlotCount> markers{};
  for (const ControlDefinition& control : kControls) {
    if (control.role == ControlRole::kTile) {
      if (control.item < 0 || control.item >= static_cast<int>(kTileCount)) return false;
      const Tile tile = kTileTable[static_cast<std::size_t>(control.item)].tile;
      if (control.left != kColumnLeft || control.top != StartTop(tile) || control.in_panel)
        return false;
      ++tiles[Index(tile)];
    } else if (control.role == ControlRole::kMarker) {
      if (control.item < 1 || control.item > static_cast<int>(kSlotCount)) return false;
      if (control.top != SlotNumber(control.item).top || control.in_panel) return false;
      ++markers[static_cast<std::size_t>(control.item - 1)];
    } else {
      int same = 0;
      for (const ControlDefinition& other : kControls) same += other.role == control.role;
      if (same != 1 || control.item != 0) return false;
    }
  }
  for (const int count : tiles)
    if (count != 1) return false;
  for (const int count : markers)
    if (count != 1) return false;
  return true;
}
static_assert(ControlsMatchTheBoard());

// The open help panel's width; closed it is 0 wide, as defined.
inline constexpr int kHelpPanelOpenWidth = 720;
