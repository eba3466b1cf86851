#pragma once
// The lesson's sections, one row each, and the commands of its buttons and keys. The window, its
// accessibility and the picture generator all take a section's facts from this one table. The
// logic keeps no state of its own: the selected section is only what the view shows.
#include <array>
#include <cstddef>
#include <string_view>

#include "lesson_view.h"
#include "slide_texts.h"

// How a slide's JPEG file is coded. A progressive file carries Huffman tables made for it; a
// baseline one carries the example tables of the JPEG standard.
struct SlideCoding {
  int quality;
  bool progressive;
};

struct LessonSection {
  std::string_view caption;     // its button's caption
  std::string_view title;       // the title line's text on selection
  std::string_view slide;       // its slide's file in lensdeck/pictures
  SlideCoding coding;           // how that file is coded
  slide_texts::SlideText says;  // what the slide says
};

// Left to right, as their buttons stand; section 0 is on show at the start.
inline constexpr std::array kLessonSections{
    LessonSection{
        "Рефрактор", "Телескоп-рефрактор", "slide0.jpg", {65, true}, slide_texts::kRefractorText},
    LessonSection{"Галилей",
                  "Телескоп-рефрактор Галилея",
                  "slide1.jpg",
                  {65, true},
                  slide_texts::kGalileanText},
    LessonSection{"Кеплер",
                  "Телескоп-рефрактор Кеплера",
                  "slide2.jpg",
                  {65, true},
                  slide_texts::kKeplerianText},
    LessonSection{"Пример",
                  "Изображение человека, идущего по дорожке",
                  "slide3.jpg",
                  {65, true},
                  slide_texts::kExampleText},
    LessonSection{"Увеличение",
                  "Увеличение телескопа",
                  "slide4.jpg",
                  {65, true},
                  slide_texts::kMagnificationText},
    LessonSection{
        "Рефлектор", "Телескоп-рефлектор", "slide5.jpg", {90, false}, slide_texts::kReflectorText},
};
inline constexpr int kSectionCount = static_cast<int>(kLessonSections.size());

inline constexpr char kEscape = 27;

class LessonSections {
 public:
  explicit LessonSections(LessonView& view) : view_(view) {}

  // Sets every section's indicator white, in section order.
  void ClearIndicators();

  // A section's button: clears the indicators, lights the section's, shows its slide and title.
  // Every step is redone, even for the section already on show.
  void SelectSection(int section);

  // «выход».
  void Exit() { view_.CloseWindow(); }
  // A character typed in the window: only Esc closes it.
  void CloseOnEscape(char typed);

  // The start-up's share of the window's creation: section 0's slide and title. The indicators
  // are left as the window builds them (section 0's lime, the rest white).
  void ShowFirstSection();

 private:
  LessonView& view_;
};
