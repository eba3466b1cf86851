#pragma once
// Reducing a drawing to a fixed-size colour table: picking the entries and mapping each pixel to
// its nearest entry.
#include <QRgb>
#include <cstddef>
#include <vector>

// Returns `table` followed by the colours of `pixels` that it lacks, most frequent first (equal
// counts in ascending colour value), until it holds `size` entries. When the drawing has too few
// colours, the rest are greys from white downwards that are not yet present.
std::vector<QRgb> AddFrequentColours(std::vector<QRgb> table, const std::vector<QRgb>& pixels,
                                     std::size_t size);

// The index in [first, end) of the entry nearest to `colour` (squared RGB distance; the lowest
// index wins a tie).
std::size_t NearestEntry(const std::vector<QRgb>& table, QRgb colour, std::size_t first,
                         std::size_t end);

// `a` mixed with `b`: t = 0 gives a, t = 1 gives b, each channel rounded to the nearest unit.
QRgb Mix(QRgb a, QRgb b, double t);
