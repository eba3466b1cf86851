#pragma once
// The median of a run of measurements and their spread; 0 for none.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// The value that a share `q` (0 to 1) of the measurements do not exceed, by nearest rank.
inline double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  const auto rank =
      static_cast<std::ptrdiff_t>(std::lround(q * static_cast<double>(values.size() - 1)));
  const auto at = values.begin() + rank;
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}
