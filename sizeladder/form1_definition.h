#pragma once
// The definition of the exercise window: its settings and every control in definition order, as
// the window is built from it. Positions are in the parent's client coordinates; sizes of fonts
// are character heights in pixels.
#include <array>
#include <string_view>

#include "fonts.h"

enum class ControlKind { Shape, Image, StaticText, BitBtn, GroupBox, Memo, XPManifest };

struct ControlFont {
  Typeface face = Typeface::kTahoma;
  int height = 0;  // 0: the control draws no text and takes no font
};

struct ControlDefinition {
  std::string_view name;
  ControlKind kind;
  std::string_view parent;  // "Form1" or the panel "GroupBox1"
  int left, top, width, height;
  std::string_view text;  // a caption, the memo's lines separated by '\n', or nothing
  ControlFont font;
  int tab_order;  // among the parent's controls; -1 for controls outside the tab order
  bool tab_stop;  // reached with Tab; a control without a tab stop still takes focus when clicked
  bool enabled;
};

struct FormDefinition {
  std::string_view caption;
  int client_width, client_height;
  ControlFont font;  // the window's own font, which no visible control uses
};

inline constexpr FormDefinition kForm1{"Структура", 884, 562, {Typeface::kMsSansSerif, 11}};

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

// Markers (Shape*) are drawn red here and turned to button face by the creation handler; tiles
// (Image*) take their picture's size; the panel (GroupBox1) keeps its own button-face colour and
// opens to 720 wide; the memo has no border and the panel's colour; BitBtn2's font carries the
// Cyrillic character set, which Unicode text makes moot.
inline constexpr auto kForm1Controls = std::to_array<ControlDefinition>({
    // name, kind, parent, left, top, width, height, text, font, tab order, tab stop, enabled
    {"Shape1", ControlKind::Shape, "Form1", 552, 70, 10, 38, "", kNoFont, -1, false, true},
    {"Shape2", ControlKind::Shape, "Form1", 552, 150, 10, 38, "", kNoFont, -1, false, true},
    {"Shape3", ControlKind::Shape, "Form1", 552, 230, 10, 38, "", kNoFont, -1, false, true},
    {"Shape4", ControlKind::Shape, "Form1", 552, 310, 10, 38, "", kNoFont, -1, false, true},
    {"Shape5", ControlKind::Shape, "Form1", 552, 390, 10, 38, "", kNoFont, -1, false, true},
    {"Image1", ControlKind::Image, "Form1", 320, 70, 224, 38, "", kNoFont, -1, false, true},
    {"Image2", ControlKind::Image, "Form1", 320, 150, 224, 38, "", kNoFont, -1, false, true},
    {"Image3", ControlKind::Image, "Form1", 320, 230, 224, 37, "", kNoFont, -1, false, true},
    {"Image4", ControlKind::Image, "Form1", 320, 310, 224, 37, "", kNoFont, -1, false, true},
    {"Image5", ControlKind::Image, "Form1", 320, 390, 224, 37, "", kNoFont, -1, false, true},
    {"StaticText1", ControlKind::StaticText, "Form1", 8, 8, 693, 29,
     "Расположите объекты в порядке увеличения их размеров сверху вниз", kTahoma21, 0, false,
     true},
    {"BitBtn1", ControlKind::BitBtn, "Form1", 40, 500, 25, 25, "?", kTahoma19, 1, false, true},
    {"GroupBox1", ControlKind::GroupBox, "Form1", 88, 64, 0, 377, "", kTahoma21, 2, false, true},
    {"BitBtn2", ControlKind::BitBtn, "GroupBox1", 624, 328, 80, 25, "закрыть", kTahoma19, 0, true,
     true},
    {"Memo1", ControlKind::Memo, "GroupBox1", 24, 32, 689, 185, kHelpText, kTahoma21, 1, true,
     true},
    {"BitBtn3", ControlKind::BitBtn, "Form1", 560, 500, 120, 25, "очистить", kMsSansSerif19, 3,
     true, false},
    {"BitBtn4", ControlKind::BitBtn, "Form1", 696, 500, 120, 25, "проверить", kMsSansSerif19, 4,
     true, false},
    {"XPManifest1", ControlKind::XPManifest, "Form1", 0, 0, 0, 0, "", kNoFont, -1, false, true},
});

// The open help panel's width; closed it is 0 wide, as defined.
inline constexpr int kHelpPanelOpenWidth = 720;
