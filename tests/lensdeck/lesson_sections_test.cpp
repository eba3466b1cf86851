/*
 * Checks the lesson's section logic without a window. Each test hands LessonSections a fresh view
 * that logs every call as a line of text and also keeps the resulting colours, slide and title.
 * Where the order of calls matters, the whole log is compared with an expected sequence, so an
 * extra, missing or reordered call fails. Where only the outcome matters, the kept state is
 * compared instead.
 */
#include "lesson_sections.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Records every view call as one line and keeps the state a screen would show.
class RecordingLessonView : public LessonView {
 public:
  std::vector<std::string> calls;
  // As the window builds them: section 0's lime, the rest white.
  std::vector<IndicatorColour> indicators = [] {
    // Section 0 has to start lime here because ShowFirstSection sends no indicator calls; with all
    // strips white, the comparison with a clicked first section would fail.
    std::vector<IndicatorColour> colours(kSectionCount, IndicatorColour::White);
    colours.at(0) = IndicatorColour::Lime;
    return colours;
  }();
  // No section has this number, and the title below is spelled with spaces around its hyphen,
  // unlike any in kTitles, so a call that never came shows up in the state.
  int slide = -1;
  std::string title = "Телескоп - рефрактор";
  int closes = 0;

  void SetIndicatorColour(int section, IndicatorColour colour) override {
    // at() throws for a section out of range, before anything is logged.
    indicators.at(section) = colour;
    calls.push_back((colour == IndicatorColour::Lime ? "lime " : "white ") +
                    std::to_string(section));
  }
  void ShowSlide(int section) override {
    slide = section;
    calls.push_back("slide " + std::to_string(section));
  }
  void SetTitle(std::string_view text) override {
    // Copied, because the view may not outlive the call; the log line is then built from the copy.
    title = text;
    calls.push_back("title " + title);
  }
  void CloseWindow() override {
    ++closes;
    calls.push_back("close");
  }
};

// The titles as the pupil reads them, by section.
const char* const kTitles[] = {
    "Телескоп-рефрактор",         "Телескоп-рефрактор Галилея",
    "Телескоп-рефрактор Кеплера", "Изображение человека, идущего по дорожке",
    "Увеличение телескопа",       "Телескоп-рефлектор"};

// The full log of one selection: every strip white in section order, the chosen one included, and
// only then lime, slide and title. For index 2 of six sections that is "white 0" to "white 5",
// "lime 2", "slide 2" and the title, nine lines.
std::vector<std::string> ExpectedSelection(int index, const std::string& title) {
  std::vector<std::string> calls;
  for (int i = 0; i < kSectionCount; ++i) calls.push_back("white " + std::to_string(i));
  calls.push_back("lime " + std::to_string(index));
  calls.push_back("slide " + std::to_string(index));
  calls.push_back("title " + title);
  return calls;
}

TEST(LessonSections, SelectingASectionClearsEveryIndicatorThenShowsThatSection) {
  // Stops the test before a section without an expected title would read past the end of kTitles.
  ASSERT_EQ(std::size(kTitles), kLessonSections.size());
  for (int section = 0; section < kSectionCount; ++section) {
    RecordingLessonView view;
    LessonSections sections(view);
    sections.SelectSection(section);
    EXPECT_EQ(view.calls, ExpectedSelection(section, kTitles[section])) << "section " << section;
    for (int i = 0; i < kSectionCount; ++i)
      EXPECT_EQ(view.indicators[i], i == section ? IndicatorColour::Lime : IndicatorColour::White);
  }
}

// A row copied without being changed throughout: no two sections share a caption, a title, a
// slide file or a slide text, and every slide says something.
TEST(LessonSections, NoTwoSectionsShareWhatTheyShow) {
  std::set<std::string_view> captions, titles, slides;
  std::set<std::string> texts;
  for (const LessonSection& section : kLessonSections) {
    // insert() gives false in `second` when the value is already in the set, which is how a
    // duplicate is caught.
    EXPECT_TRUE(captions.insert(section.caption).second) << section.caption;
    EXPECT_TRUE(titles.insert(section.title).second) << section.title;
    EXPECT_TRUE(slides.insert(section.slide).second) << section.slide;
    const std::string says = slide_texts::Description(section.says);
    EXPECT_FALSE(says.empty()) << section.caption;
    EXPECT_TRUE(texts.insert(says).second) << section.caption;
  }
}

// Selecting the same section again is not skipped as a no-op: the log must hold the full sequence
// twice.
TEST(LessonSections, SelectingTheSectionOnShowRepeatsEveryCall) {
  RecordingLessonView view;
  LessonSections sections(view);
  sections.SelectSection(2);
  sections.SelectSection(2);
  std::vector<std::string> twice = ExpectedSelection(2, kTitles[2]);
  // A separate copy, since a vector may not insert a range of its own elements into itself.
  std::vector<std::string> once = twice;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(view.calls, twice);
}

TEST(LessonSections, ShowingTheFirstSectionLeavesTheIndicatorsAsBuilt) {
  RecordingLessonView view;
  LessonSections sections(view);
  sections.ShowFirstSection();
  // The exact log shows that no strip is touched: the lime of section 0 comes from how the view
  // was built.
  EXPECT_EQ(view.calls, (std::vector<std::string>{"slide 0", "title Телескоп-рефрактор"}));

  // The state on screen is the one the first section's button produces.
  RecordingLessonView clicked;
  // The temporary is gone after this statement, but the state it produced stays in `clicked`.
  LessonSections(clicked).SelectSection(0);
  EXPECT_EQ(view.indicators, clicked.indicators);
  EXPECT_EQ(view.slide, clicked.slide);
  EXPECT_EQ(view.title, clicked.title);
}

TEST(LessonSections, ReflectorAfterRefractorMovesTheLimeStrip) {
  RecordingLessonView view;
  LessonSections sections(view);
  sections.ShowFirstSection();
  sections.SelectSection(5);
  EXPECT_EQ(view.indicators[0], IndicatorColour::White);
  EXPECT_EQ(view.indicators[5], IndicatorColour::Lime);
  EXPECT_EQ(view.title, "Телескоп-рефлектор");
}

TEST(LessonSections, ExitButtonCloses) {
  RecordingLessonView view;
  LessonSections(view).Exit();
  EXPECT_EQ(view.calls, std::vector<std::string>{"close"});
}

TEST(LessonSections, OnlyTheEscapeCharacterCloses) {
  for (int code = 0; code < 256; ++code) {
    RecordingLessonView view;
    LessonSections sections(view);
    // Where char is signed, codes 128 to 255 become negative here, so the loop covers every value
    // a char can have.
    const char key = static_cast<char>(code);
    sections.CloseOnEscape(key);
    EXPECT_EQ(view.closes, code == 27 ? 1 : 0) << "character " << code;
    // Other characters must cause no view call at all, not merely no close.
    if (code != 27) {
      EXPECT_TRUE(view.calls.empty()) << "character " << code;
    }
  }
}

}  // namespace
