#pragma once
// The decoders' bitmaps as images a window can draw.
#include <QImage>
#include <cstdint>
#include <optional>
#include <span>

#include "bitmap.h"

// An 8-bit bitmap with its palette. Every pixel whose palette colour equals `see_through` becomes
// fully transparent; the test is on colours, not on indices, so two entries of that colour are both
// see-through. Without `see_through` the image is opaque.
QImage IndexedImage(const IndexedBitmap& bitmap, std::optional<Rgb> see_through);

// Makes `image` a new image of width x height in `format` and gives its rows for a decoder to write
// into. Throws DecodeError, its message led by `decoder` ("JPEG", "GIF"), when there is no memory
// for it.
PixelRows NewImageRows(QImage& image, int width, int height, QImage::Format format,
                       const char* decoder);

// A GIF's first frame decoded by giflib straight into an 8-bit image, with no bitmap in between;
// with `see_through` its transparent colour is see-through as above. Throws DecodeError.
QImage IndexedGifImage(std::span<const std::uint8_t> file, bool see_through);
