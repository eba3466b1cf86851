/*
 * Fills a colour table from a drawing's own pixels, finds the nearest table entry for a colour,
 * and blends two colours. The functions share no state; NearestEntry takes an index range, so a
 * caller can keep some entries out of the search.
 */
#include "palette.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

std::vector<QRgb> AddFrequentColours(std::vector<QRgb> table, const std::vector<QRgb>& pixels,
                                     std::size_t size) {
  std::set<QRgb> present;
  for (QRgb c : table) present.insert(qRgb(qRed(c), qGreen(c), qBlue(c)));
  std::map<QRgb, std::size_t> counts;
  for (QRgb c : pixels) {
    // Alpha is dropped, so pixels that differ in nothing else count as one colour.
    const QRgb opaque = qRgb(qRed(c), qGreen(c), qBlue(c));
    if (!present.contains(opaque)) ++counts[opaque];
  }
  std::vector<std::pair<QRgb, std::size_t>> ranked(counts.begin(), counts.end());
  // The map yields ascending colours, and the stable sort keeps that order among equal counts.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  for (const auto& [colour, count] : ranked) {
    if (table.size() >= size) break;
    table.push_back(colour);
    present.insert(colour);
  }
  for (int grey = 255; table.size() < size && grey >= 0; --grey) {
    const QRgb colour = qRgb(grey, grey, grey);
    if (present.insert(colour).second) table.push_back(colour);
  }
  return table;
}

std::size_t NearestEntry(const std::vector<QRgb>& table, QRgb colour, std::size_t first,
                         std::size_t end) {
  std::size_t best = first;
  // Negative means nothing compared yet; an empty range therefore returns first.
  long best_distance = -1;
  for (std::size_t i = first; i < end; ++i) {
    const long dr = qRed(table[i]) - qRed(colour);
    const long dg = qGreen(table[i]) - qGreen(colour);
    const long db = qBlue(table[i]) - qBlue(colour);
    const long distance = dr * dr + dg * dg + db * db;
    if (best_distance < 0 || distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}

QRgb Mix(QRgb a, QRgb b, double t) {
  // Rounds rather than truncates: 10 to 21 at t = 0.5 is 15.5, giving 16.
  auto channel = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return qRgb(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)),
              channel(qBlue(a), qBlue(b)));
}
