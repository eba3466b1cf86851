#pragma once
// How much of a pixel a rounded rectangle covers, found by sampling the pixel on a regular grid,
// so that the same shape always gives the same smoothing.
#include <QRectF>

// The share (0 to 1) of pixel (x, y), the square [x, x + 1) × [y, y + 1), inside `rect` with
// corners rounded to `radius`.
double RoundedRectCoverage(int x, int y, const QRectF& rect, double radius);
