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
  std::optional<std::uint64_t> chosen;
};

TEST(ChooseMode, PicksByExactSizeThenRefreshRate) {
  const OfferedMode a60{1, 1024, 768, 60.004, false};
  const OfferedMode a75{2, 1024, 768, 75.03, false};
  const OfferedMode a85{3, 1024, 768, 85.0, false};
  const OfferedMode a70_preferred{4, 1024, 768, 70.07, true};
  const OfferedMode b60{5, 1152, 864, 60.0, true};
  const OfferedMode a59_94{6, 1024, 768, 59.94, false};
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
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseMode(c.modes, c.width, c.height, c.current_hz), c.chosen) << c.what;
  }
}

}  // namespace
