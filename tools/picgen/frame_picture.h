#pragma once
// The frame picture of the lesson viewer: the window's decoration, a header bar behind the title
// line and a framed panel whose see-through window shows the slides.
#include <QImage>
#include <cstdint>
#include <vector>

#include "indexed_image.h"

namespace frame_picture {

inline constexpr int kWidth = 1067;
inline constexpr int kHeight = 670;
inline constexpr int kTableSize = 64;
inline constexpr int kTransparentIndex = 63;  // black, the only black entry
// The see-through slide window.
inline constexpr int kWindowLeft = 6, kWindowTop = 63, kWindowRight = 1060, kWindowBottom = 657;

// The design in full colour; see-through pixels have alpha 0.
QImage Draw();
// The design reduced to the 64-entry table.
IndexedImage Index(const QImage& design);
// The complete GIF file.
std::vector<std::uint8_t> Encode();

}  // namespace frame_picture
