#include "coverage.h"

#include <algorithm>

namespace {

constexpr int kSamples = 8;  // a side; 64 samples a pixel

bool Inside(double x, double y, const QRectF& rect, double radius) {
  if (x < rect.left() || x >= rect.right() || y < rect.top() || y >= rect.bottom()) return false;
  // Distance past the nearest corner centre, per axis; zero along the straight parts.
  const double cx = std::clamp(x, rect.left() + radius, rect.right() - radius);
  const double cy = std::clamp(y, rect.top() + radius, rect.bottom() - radius);
  const double dx = x - cx;
  const double dy = y - cy;
  return dx * dx + dy * dy <= radius * radius;
}

}  // namespace

double RoundedRectCoverage(int x, int y, const QRectF& rect, double radius) {
  int inside = 0;
  for (int j = 0; j < kSamples; ++j)
    for (int i = 0; i < kSamples; ++i)
      if (Inside(x + (i + 0.5) / kSamples, y + (j + 0.5) / kSamples, rect, radius)) ++inside;
  return static_cast<double>(inside) / (kSamples * kSamples);
}
