#pragma once
// Drawing a picture in horizontal bands of a few dozen rows. The toolkit's raster engine hands a
// blend of about a hundred rows or more to a pool of worker threads whenever the picture is not in
// the backing store's own format (the 8-bit frame, a 24-bit slide): the first such paint would
// start several threads, each with its own stack and malloc arena. In bands every blend runs on
// the painting thread, and each pixel is still drawn once. An 8-bit picture is turned into 32-bit
// words one band at a time through its colour table, which costs a tenth of the raster engine's
// own drawing of 8-bit pixels; only that band's words exist at once.
#include <QImage>
#include <QPainter>
#include <QRegion>

// Draws the parts of `picture` that lie in `region`, with the picture's top-left corner at the
// painter's origin.
void DrawInBands(QPainter& painter, const QImage& picture, const QRegion& region);
