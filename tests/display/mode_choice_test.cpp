#include "mode_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

struct Case {
  const char* what;
  std::vector<OfferedMode> modes;
  unsigned width, height;
  double current_hz;
  // The id of the expected mode, or nullopt when no mode has exactly the wanted size.
  std::optional<std::uint64_t> chosen;
};

TEST(ChooseMode, PicksByExactSizeThenRefreshRate) {
  // The values are id, width, height, refresh rate and whether the mode is preferred. Against a
  // current 60.0 Hz, 60.004 counts as the same rate and 59.94 does not, so the tolerance lies
  // between 0.004 and 0.06 Hz. In that row neither mode is preferred, and 75.03 Hz wins as the
  // highest.
  const OfferedMode a60{1, 1024, 768, 60.004, false};
  const OfferedMode a75{2, 1024, 768, 75.03, false};
  const OfferedMode a85{3, 1024, 768, 85.0, false};
  const OfferedMode a70_preferred{4, 1024, 768, 70.07, true};
  const OfferedMode b60{5, 1152, 864, 60.0, true};
  const OfferedMode a59_94{6, 1024, 768, 59.94, false};
  // clang-format off
  const Case cases[] = {
      {"keeps the current rate", {a75, a60, a85}, 1024, 768, 60.0, 1},
      {"keeps the current rate over the preferred mode", {a70_preferred, a60}, 1024, 768, 60.0, 1},
      {"59.94 Hz is not 60 Hz", {a59_94, a75}, 1024, 768, 60.0, 2},
      {"else the preferred mode", {a85, a70_preferred, a75}, 1024, 768, 50.0, 4},
      {"else the highest rate", {a60, a85, a75}, 1024, 768, 50.0, 3},
      {"only the exact size", {b60, a60}, 1152, 864, 75.0, 5},
      {"width must match too", {a60}, 1023, 768, 60.0, std::nullopt},
      {"height must match too", {a60}, 1024, 767, 60.0, std::nullopt},
      {"nothing offered", {}, 1024, 768, 60.0, std::nullopt},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseMode(c.modes, c.width, c.height, c.current_hz), c.chosen) << c.what;
  }
}

// The switch and the restore on an output of 1920 × 1080 and 1152 × 864 modes. The restore asks for
// the size saved at start, which is the shown size: turned when the output stood on its side.
TEST(ChooseSetting, TheRestoreBringsBackTheModeAndTheRotationFoundBeforeTheSwitch) {
  const OfferedMode full60{1, 1920, 1080, 60.0, true};
  const OfferedMode full50{2, 1920, 1080, 50.0, false};
  const OfferedMode lesson{3, 1152, 864, 60.0, false};
  const std::vector<OfferedMode> modes{full60, full50, lesson};
  constexpr std::uint64_t kOutput = 7;
  // The size is the one shown, not the mode's: mode 1 is 1920 × 1080, and turned by 90 degrees it
  // shows 1080 × 1920.
  const SettingBefore portrait{kOutput, {1, kRotate90}, 1080, 1920};
  const SettingBefore upside_down_at_50{kOutput, {2, kRotate180}, 1920, 1080};
  const SettingBefore left_at_50{kOutput, {2, kRotate270}, 1080, 1920};
  struct SettingCase {
    const char* what;
    unsigned width, height;
    std::uint64_t output;
    OutputSetting now;
    // Decides the result when its output and its size both match the request and its mode is still
    // offered; otherwise the choice goes by mode size and keeps the present rotation.
    std::optional<SettingBefore> before;
    std::optional<OutputSetting> chosen;
  };
  // clang-format off
  const SettingCase cases[] = {
      {"the switch, upright", 1152, 864, kOutput, {1, kRotate0}, std::nullopt, {{3, kRotate0}}},
      {"the switch, on its side: the mode of that size, the rotation kept", 1152, 864, kOutput,
       {1, kRotate90}, std::nullopt, {{3, kRotate90}}},
      {"the restore of a portrait output", 1080, 1920, kOutput, {3, kRotate90}, portrait,
       {{1, kRotate90}}},
      {"the restore of the other side, at the rate found", 1080, 1920, kOutput, {3, kRotate270},
       left_at_50, {{2, kRotate270}}},
      {"the restore of an upside-down output, at the rate found", 1920, 1080, kOutput,
       {3, kRotate180}, upside_down_at_50, {{2, kRotate180}}},
      {"the restore after the user turned the output upright", 1080, 1920, kOutput,
       {1, kRotate0}, portrait, {{1, kRotate90}}},
      {"a portrait size without the setting found: no mode has it", 1080, 1920, kOutput,
       {3, kRotate90}, std::nullopt, std::nullopt},
      {"another size than the one found: by mode, the rotation kept", 1152, 864, kOutput,
       {1, kRotate90}, portrait, {{3, kRotate90}}},
      {"the setting found belongs to another output", 1080, 1920, 8, {3, kRotate90}, portrait,
       std::nullopt},
  };
  // clang-format on
  for (const SettingCase& c : cases) {
    // The current rate is 60 Hz throughout, so choosing by rate would give mode 1 for 1920 × 1080.
    // The upside-down output still gets mode 2, at 50 Hz, because the setting found comes first.
    EXPECT_EQ(ChooseSetting(modes, c.width, c.height, c.output, c.now, 60.0, c.before), c.chosen)
        << c.what;
  }
  // The mode found is no longer offered: a mode of the size serves, if there is one.
  const std::vector<OfferedMode> without_it{full50, lesson};
  // Mode 1 is gone, and no remaining mode is 1080 wide and 1920 high.
  EXPECT_EQ(ChooseSetting(without_it, 1080, 1920, kOutput, {3, kRotate90}, 60.0, portrait),
            std::nullopt);
  // Mode 1 is gone here too, but mode 2 has the same size and takes its place, at 50 Hz.
  EXPECT_EQ(ChooseSetting(without_it, 1920, 1080, kOutput, {3, kRotate0}, 60.0,
                          SettingBefore{kOutput, {1, kRotate0}, 1920, 1080}),
            (OutputSetting{2, kRotate0}));
}

// Screens without the lesson's size (1152 × 864, for a window of 1087 × 780): the smallest mode
// that holds the window, else nothing here (the backend then scales or takes the largest mode).
TEST(ChooseSetting, WithoutTheSizeTheSmallestModeThatHoldsTheWindow) {
  const OfferedMode wide{1, 1920, 1080, 60.0, true};
  const OfferedMode tall{2, 1280, 1024, 60.0, false};
  const OfferedMode tall75{3, 1280, 1024, 75.0, false};
  const OfferedMode laptop{4, 1366, 768, 60.0, true};
  const OfferedMode xga{5, 1024, 768, 60.0, false};
  const OfferedMode svga{6, 800, 600, 60.0, false};
  const OfferedMode wxga{7, 1280, 800, 60.0, false};
  struct FitCase {
    const char* what;
    std::vector<OfferedMode> modes;
    OutputSetting now;
    unsigned least_width, least_height;
    std::optional<OutputSetting> chosen;
  };
  // clang-format off
  const FitCase cases[] = {
      {"the least area that holds it", {wide, tall, wxga}, {1, kRotate0}, 1087, 780,
       {{7, kRotate0}}},
      {"at the rate the output has now", {wide, tall, tall75}, {1, kRotate0}, 1087, 780,
       {{2, kRotate0}}},
      {"a mode 12 lines too low does not hold it", {laptop}, {4, kRotate0}, 1087, 780,
       std::nullopt},
      {"none holds it", {xga, svga}, {6, kRotate0}, 1087, 780, std::nullopt},
      {"the exercise's window fits the laptop's mode", {laptop}, {4, kRotate0}, 894, 600,
       {{4, kRotate0}}},
      {"on its side the mode holds the window turned", {wide, tall, wxga}, {1, kRotate90}, 894,
       600, {{2, kRotate90}}},
      {"no window named: the exact size only", {wide, tall}, {1, kRotate0}, 0, 0, std::nullopt},
  };
  // clang-format on
  for (const FitCase& c : cases) {
    EXPECT_EQ(ChooseSetting(c.modes, 1152, 864, 9, c.now, 60.0, std::nullopt, c.least_width,
                            c.least_height),
              c.chosen)
        << c.what;
  }
  EXPECT_EQ(ChooseLargestMode(std::vector<OfferedMode>{svga, xga, tall75, tall}, 60.0), 2u)
      << "the largest, at the current rate";
  EXPECT_EQ(ChooseLargestMode(std::vector<OfferedMode>{}, 60.0), std::nullopt);
}

TEST(ScaledToHold, TheLessonsSizeFitsWholeWithTheModesAspect) {
  const struct {
    unsigned mode_width, mode_height, width, height;
    ScaledArea area;
  } cases[] = {
      {1366, 768, 1152, 864, {1537, 864}},  // wide panel: the height decides, rounded up
      {1024, 768, 1152, 864, {1152, 864}},  // the same aspect: exactly the lesson's size
      {800, 600, 1024, 768, {1024, 768}},
      {1280, 1024, 1152, 864, {1152, 922}},  // a 5:4 screen: the width decides
      {1366, 768, 1024, 768, {1366, 768}},   // already large enough: no scale
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScaledToHold(c.mode_width, c.mode_height, c.width, c.height), c.area)
        << c.mode_width << "x" << c.mode_height;
  }
}

// The ways tried in turn on a screen without the lesson's size (1152 × 864 for a window of
// 1087 × 780): the mode that holds the window alone; else the lesson's size scaled into the largest
// mode, then that mode as it is. The dummy X server refuses every scale, so this is where the
// scaled way is checked.
TEST(ChooseFits, ScaledIntoTheLargestModeBeforeThatModeAsItIs) {
  const OfferedMode laptop{4, 1366, 768, 60.0, true};
  const OfferedMode xga{5, 1024, 768, 60.0, false};
  const OfferedMode svga{6, 800, 600, 60.0, false};
  const OfferedMode wxga{7, 1280, 800, 60.0, false};
  const OfferedMode lesson{8, 1152, 864, 60.0, false};
  struct FitsCase {
    const char* what;
    std::vector<OfferedMode> modes;
    OutputSetting now;
    bool can_scale;
    std::optional<SettingBefore> before;
    unsigned width, height;
    std::vector<FitChoice> fits;
  };
  const SettingBefore found_svga{9, {6, kRotate0}, 800, 600};
  // clang-format off
  const FitsCase cases[] = {
      {"the lesson's size", {laptop, lesson}, {4, kRotate0}, true, std::nullopt, 1152, 864,
       {{{8, kRotate0}, std::nullopt}}},
      {"a mode that holds the window", {laptop, wxga}, {4, kRotate0}, true, std::nullopt, 1152, 864,
       {{{7, kRotate0}, std::nullopt}}},
      {"a wide panel: scaled, its aspect kept, then as it is", {laptop}, {4, kRotate0}, true,
       std::nullopt, 1152, 864,
       {{{4, kRotate0}, ScaledArea{1537, 864}}, {{4, kRotate0}, std::nullopt}}},
      {"at 800 × 600 with 1024 × 768: the larger one scaled, then as it is", {svga, xga},
       {6, kRotate0}, true, std::nullopt, 1152, 864,
       {{{5, kRotate0}, ScaledArea{1152, 864}}, {{5, kRotate0}, std::nullopt}}},
      {"no scaling: the largest mode as it is", {svga, xga}, {6, kRotate0}, false, std::nullopt,
       1152, 864, {{{5, kRotate0}, std::nullopt}}},
      {"on its side: not scaled", {svga, xga}, {6, kRotate90}, true, std::nullopt, 1152, 864,
       {{{5, kRotate90}, std::nullopt}}},
      {"the way back: the mode found, unscaled", {svga, xga}, {5, kRotate0}, true, found_svga, 800,
       600, {{{6, kRotate0}, std::nullopt}}},
  };
  // clang-format on
  for (const FitsCase& c : cases) {
    EXPECT_EQ(
        ChooseFits(c.modes, c.width, c.height, 9, c.now, 60.0, c.before, 1087, 780, c.can_scale),
        c.fits)
        << c.what;
  }
  EXPECT_TRUE(ChooseFits(std::vector<OfferedMode>{svga, xga}, 1152, 864, 9, {6, kRotate0}, 60.0,
                         std::nullopt, 0, 0, true)
                  .empty())
      << "no window named: the exact size or nothing";
}

}  // namespace
