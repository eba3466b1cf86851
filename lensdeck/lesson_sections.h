#pragma once
// The lesson's six sections and the commands of its buttons and keys. The logic keeps no state of
// its own: the selected section is only what the view shows.
#include <array>
#include <string_view>

#include "lesson_view.h"

struct LessonSection {
  int index;                   // the digit of the indicator and of the slide holder
  std::string_view button;     // the control that selects it
  std::string_view caption;    // the button's caption
  std::string_view indicator;  // the strip above the button
  std::string_view holder;     // the hidden holder of the slide
  std::string_view title;      // the title line's text on selection
};

inline constexpr std::array<LessonSection, 6> kLessonSections{{
    {0, "SpeedButton5", "Рефрактор", "Shape_0", "Image0", "Телескоп-рефрактор"},
    {1, "SpeedButton1", "Галилей", "Shape_1", "Image1", "Телескоп-рефрактор Галилея"},
    {2, "SpeedButton2", "Кеплер", "Shape_2", "Image2", "Телескоп-рефрактор Кеплера"},
    {3, "SpeedButton3", "Пример", "Shape_3", "Image3", "Изображение человека, идущего по дорожке"},
    {4, "SpeedButton4", "Увеличение", "Shape_4", "Image4", "Увеличение телескопа"},
    {5, "SpeedButton7", "Рефлектор", "Shape_5", "Image5", "Телескоп-рефлектор"},
}};

inline constexpr char kEscape = 27;

class LessonSections {
 public:
  explicit LessonSections(LessonView& view) : view_(view) {}

  // Sets all six indicators white, Shape_0 to Shape_5 in turn.
  void Clr_shp();

  // The section buttons, in table order 0 to 5. Each redoes every step, even for the section
  // already on show.
  void SpeedButton5Click() { Select(0); }
  void SpeedButton1Click() { Select(1); }
  void SpeedButton2Click() { Select(2); }
  void SpeedButton3Click() { Select(3); }
  void SpeedButton4Click() { Select(4); }
  void SpeedButton7Click() { Select(5); }

  // "выход".
  void SpeedButton6Click() { view_.CloseWindow(); }
  // The window's key handler: only the Esc character closes; the character is never changed.
  void FormKeyPress(const char& key);

  // The start-up's share of the window's creation: slide 0 and its title. The indicators are
  // left as the window defines them (Shape_0 lime, the rest white).
  void StartUp();

 private:
  void Select(int index);

  LessonView& view_;
};
