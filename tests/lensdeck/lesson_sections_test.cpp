/*
 * Drives the lesson's section logic against a recording view instead of a real window. Each test
 * hands a fresh view to LessonSections, calls its handlers directly, then checks the recorded
 * calls, the resulting state or both. The call log is compared whole where order matters, so an
 * extra, missing or swapped call fails the test. One table of cases ties handlers to section
 * indices and titles and serves several tests.
 */
#include "lesson_sections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records every view call as one line and keeps the state a screen would show.
class RecordingLessonView : public LessonView {
 public:
  std::vector<std::string> calls;
  // Strip 0 begins lime because start-up leaves the strips alone; the comparison with a clicked
  // first section holds only from this state.
  std::array<IndicatorColour, 6> indicators{IndicatorColour::Lime, IndicatorColour::White,
                                            IndicatorColour::White, IndicatorColour::White,
                                            IndicatorColour::White, IndicatorColour::White};
  // No holder has the number -1, so a slide that was never shown can't pass for slide 0.
  int slide = -1;
  // The spaces around the hyphen make this differ from the first section's title, so a start-up
  // that set no title would be noticed.
  std::string title = "Телескоп - рефрактор";
  int closes = 0;

  void SetIndicatorColour(int indicator, IndicatorColour colour) override {
    // at() throws for an index outside 0 to 5, before anything is recorded.
    indicators.at(indicator) = colour;
    calls.push_back((colour == IndicatorColour::Lime ? "lime Shape_" : "white Shape_") +
                    std::to_string(indicator));
  }
  void ShowSlide(int holder) override {
    slide = holder;
    calls.push_back("slide Image" + std::to_string(holder));
  }
  void SetTitle(std::string_view text) override {
    title = text;
    calls.push_back("title " + title);
  }
  void CloseWindow() override {
    ++closes;
    calls.push_back("close");
  }
};

using Handler = void (LessonSections::*)();

struct SectionCase {
  Handler click;
  int index;
  const char* title;
};

// Rows are in index order, not button number order: row i must hold index i, since other tests
// look titles up by position.
const SectionCase kSectionCases[] = {
    {&LessonSections::SpeedButton5Click, 0, "Телескоп-рефрактор"},
    {&LessonSections::SpeedButton1Click, 1, "Телескоп-рефрактор Галилея"},
    {&LessonSections::SpeedButton2Click, 2, "Телескоп-рефрактор Кеплера"},
    {&LessonSections::SpeedButton3Click, 3, "Изображение человека, идущего по дорожке"},
    {&LessonSections::SpeedButton4Click, 4, "Увеличение телескопа"},
    {&LessonSections::SpeedButton7Click, 5, "Телескоп-рефлектор"},
};

// Gives nine lines: six whites, then lime, slide and title. The chosen strip is whitened too, so
// lime must come after: for index 2, Shape_2 turns white and then lime.
std::vector<std::string> ExpectedSelection(int index, const std::string& title) {
  std::vector<std::string> calls;
  for (int i = 0; i < 6; ++i) calls.push_back("white Shape_" + std::to_string(i));
  calls.push_back("lime Shape_" + std::to_string(index));
  calls.push_back("slide Image" + std::to_string(index));
  calls.push_back("title " + title);
  return calls;
}

TEST(LessonSections, EachButtonMakesItsNineCallsInOrder) {
  for (const SectionCase& c : kSectionCases) {
    RecordingLessonView view;
    LessonSections sections(view);
    (sections.*c.click)();
    EXPECT_EQ(view.calls, ExpectedSelection(c.index, c.title)) << "section " << c.index;
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(view.indicators[i], i == c.index ? IndicatorColour::Lime : IndicatorColour::White);
  }
}

TEST(LessonSections, TableMatchesTheButtonsAndNames) {
  const char* buttons[] = {"SpeedButton5", "SpeedButton1", "SpeedButton2",
                           "SpeedButton3", "SpeedButton4", "SpeedButton7"};
  const char* captions[] = {"Рефрактор", "Галилей", "Кеплер", "Пример", "Увеличение", "Рефлектор"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(kLessonSections[i].index, i);
    EXPECT_EQ(kLessonSections[i].button, buttons[i]);
    EXPECT_EQ(kLessonSections[i].caption, captions[i]);
    EXPECT_EQ(kLessonSections[i].indicator, "Shape_" + std::to_string(i));
    EXPECT_EQ(kLessonSections[i].holder, "Image" + std::to_string(i));
    EXPECT_EQ(kLessonSections[i].title, kSectionCases[i].title);
  }
}

// Choosing the current section again is not skipped: two clicks must log 18 calls.
TEST(LessonSections, SelectingTheSectionOnShowRepeatsEveryCall) {
  RecordingLessonView view;
  LessonSections sections(view);
  sections.SpeedButton2Click();
  sections.SpeedButton2Click();
  std::vector<std::string> twice = ExpectedSelection(2, kSectionCases[2].title);
  // A separate copy is needed because a vector can't insert a range of its own elements into
  // itself.
  std::vector<std::string> once = twice;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(view.calls, twice);
}

TEST(LessonSections, StartUpShowsSlideZeroWithoutTouchingTheIndicators) {
  RecordingLessonView view;
  LessonSections sections(view);
  sections.StartUp();
  EXPECT_EQ(view.calls, (std::vector<std::string>{"slide Image0", "title Телескоп-рефрактор"}));

  // The state on screen is the one the first section's button produces.
  RecordingLessonView clicked;
  LessonSections(clicked).SpeedButton5Click();
  EXPECT_EQ(view.indicators, clicked.indicators);
  EXPECT_EQ(view.slide, clicked.slide);
  EXPECT_EQ(view.title, clicked.title);
}

TEST(LessonSections, ReflectorAfterRefractorMovesTheLimeStrip) {
  RecordingLessonView view;
  LessonSections sections(view);
  sections.StartUp();
  // The whitening pass of this click is what clears strip 0, lime since the view was built.
  sections.SpeedButton7Click();
  EXPECT_EQ(view.indicators[0], IndicatorColour::White);
  EXPECT_EQ(view.indicators[5], IndicatorColour::Lime);
  EXPECT_EQ(view.title, "Телескоп-рефлектор");
}

TEST(LessonSections, ExitButtonCloses) {
  RecordingLessonView view;
  LessonSections(view).SpeedButton6Click();
  EXPECT_EQ(view.calls, std::vector<std::string>{"close"});
}

TEST(LessonSections, OnlyTheEscapeCharacterCloses) {
  // The counter is an int because a char could never reach 256 and end the loop.
  for (int code = 0; code < 256; ++code) {
    RecordingLessonView view;
    LessonSections sections(view);
    // Where char is signed, codes 128 to 255 arrive as negative values, and these must not close
    // the window either.
    const char key = static_cast<char>(code);
    sections.FormKeyPress(key);
    EXPECT_EQ(view.closes, code == 27 ? 1 : 0) << "character " << code;
    if (code != 27) {
      EXPECT_TRUE(view.calls.empty()) << "character " << code;
    }
  }
}

}  // namespace
