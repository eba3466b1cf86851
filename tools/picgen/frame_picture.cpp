#include "frame_picture.h"

#include <QPainter>
#include <algorithm>
#include <string_view>

#include "coverage.h"
#include "gif_encoder.h"
#include "palette.h"

namespace frame_picture {
namespace {

// The design, picture coordinates, edges inclusive.
struct Colours {
  // Outer border, row 0, row 669, column 0, column 1066: running from the first to the second
  // colour along the top (left to right) and the right (top to bottom), and likewise along the
  // left (top to bottom) and the bottom (left to right).
  QRgb border_top_start = 0xFFC2C2C2, border_top_end = 0xFFC5C6C6;
  QRgb border_left_start = 0xFFCACECE, border_left_end = 0xFFCACACA;
  // Margins.
  QRgb margin_top = 0xFFF5F6F8;      // above the header bar and beside it
  QRgb margin_between = 0xFFF8FAFA;  // between the header bar and the panel
  QRgb margin_sides = 0xFFEEF2F4;    // beside the panel
  QRgb margin_bottom = 0xFFFEFEFA;   // below the panel
  // Header bar.
  QRgb bar_top = 0xFFB2D2EA, bar_right = 0xFFB2D2EA, bar_left = 0xFFACCEE7, bar_bottom = 0xFFAECAE2;
  QRgb bar_inner_line = 0xFFD1DEEA;
  QRgb bar_gradient_top = 0xFFF3F2F1, bar_gradient_bottom = 0xFFD8D8D8;
  QRgb bar_shadow = 0xFFCEE2F1;
  // Panel outline.
  QRgb panel_top = 0xFFC2C2C2, panel_bottom = 0xFFB6B6B6;
};
constexpr Colours kColours;

constexpr int kBarLeft = 5, kBarTop = 5, kBarRight = 1061, kBarBottom = 52;
constexpr double kBarRadius = 3;
constexpr int kGradientTop = 7, kGradientBottom = 51;
constexpr int kShadowRow = 53, kShadowLeft = 7, kShadowRight = 1059;
constexpr int kPanelLeft = 5, kPanelTop = 62, kPanelRight = 1061, kPanelBottom = 658;
constexpr int kGradientLevels = 28;  // one a unit of the red channel's fall

constexpr std::string_view kComment =
    "Lensdeck frame: a pale header bar for the title line over a grey-edged panel; a slide shows "
    "through its see-through window.";
static_assert(kComment.size() == 123);

double Along(int position, int first, int last) {
  return static_cast<double>(position - first) / (last - first);
}

QRgb GradientAt(int row) {
  return Mix(kColours.bar_gradient_top, kColours.bar_gradient_bottom,
             Along(std::clamp(row, kGradientTop, kGradientBottom), kGradientTop, kGradientBottom));
}

// The outline colour of the header bar's nearest side.
QRgb BarOutlineAt(int x, int y) {
  const int to_top = y - kBarTop, to_bottom = kBarBottom - y;
  const int to_left = x - kBarLeft, to_right = kBarRight - x;
  const int nearest = std::min({to_top, to_bottom, to_left, to_right});
  if (nearest == to_top) return kColours.bar_top;
  if (nearest == to_bottom) return kColours.bar_bottom;
  return nearest == to_left ? kColours.bar_left : kColours.bar_right;
}

void DrawMargins(QImage& image) {
  QPainter painter(&image);
  painter.fillRect(QRect(1, 1, kWidth - 2, kPanelTop - 1), QColor::fromRgb(kColours.margin_top));
  painter.fillRect(QRect(1, kShadowRow, kWidth - 2, kPanelTop - kShadowRow),
                   QColor::fromRgb(kColours.margin_between));
  painter.fillRect(QRect(1, kPanelTop, kWidth - 2, kPanelBottom - kPanelTop + 1),
                   QColor::fromRgb(kColours.margin_sides));
  painter.fillRect(QRect(1, kPanelBottom + 1, kWidth - 2, kHeight - 2 - kPanelBottom),
                   QColor::fromRgb(kColours.margin_bottom));
}

void DrawBorder(QImage& image) {
  for (int x = 1; x < kWidth - 1; ++x) {
    const double t = Along(x, 1, kWidth - 2);
    image.setPixel(x, 0, Mix(kColours.border_top_start, kColours.border_top_end, t));
    image.setPixel(x, kHeight - 1, Mix(kColours.border_left_end, kColours.border_left_start, t));
  }
  for (int y = 1; y < kHeight - 1; ++y) {
    const double t = Along(y, 1, kHeight - 2);
    image.setPixel(kWidth - 1, y, Mix(kColours.border_top_end, kColours.border_top_start, t));
    image.setPixel(0, y, Mix(kColours.border_left_start, kColours.border_left_end, t));
  }
  for (const QPoint corner : {QPoint(0, 0), QPoint(kWidth - 1, 0), QPoint(0, kHeight - 1),
                              QPoint(kWidth - 1, kHeight - 1)})
    image.setPixel(corner, 0x00000000);
}

// The bar is the outer rounded rectangle; the outline is what the outer one covers and the one
// inset by a pixel does not. Corner pixels mix outline, fill and margin by their coverage.
void DrawHeaderBar(QImage& image) {
  const QRectF outer(kBarLeft, kBarTop, kBarRight - kBarLeft + 1, kBarBottom - kBarTop + 1);
  const QRectF inner = outer.adjusted(1, 1, -1, -1);
  for (int y = kBarTop; y <= kBarBottom; ++y) {
    for (int x = kBarLeft; x <= kBarRight; ++x) {
      const double in_outer = RoundedRectCoverage(x, y, outer, kBarRadius);
      const double in_inner = RoundedRectCoverage(x, y, inner, kBarRadius - 1);
      const QRgb fill = y == kBarTop + 1 ? kColours.bar_inner_line : GradientAt(y);
      const QRgb margin = image.pixel(x, y);
      QRgb colour = Mix(margin, BarOutlineAt(x, y), in_outer);
      if (in_outer > 0) colour = Mix(colour, fill, in_inner / in_outer);
      image.setPixel(x, y, colour);
    }
  }
  for (int x = kShadowLeft; x <= kShadowRight; ++x)
    image.setPixel(x, kShadowRow, kColours.bar_shadow);
}

void DrawPanel(QImage& image) {
  for (int x = kPanelLeft; x <= kPanelRight; ++x) {
    image.setPixel(x, kPanelTop, kColours.panel_top);
    image.setPixel(x, kPanelBottom, kColours.panel_bottom);
  }
  for (int y = kPanelTop + 1; y < kPanelBottom; ++y) {
    const QRgb side =
        Mix(kColours.panel_top, kColours.panel_bottom, Along(y, kPanelTop, kPanelBottom));
    image.setPixel(kPanelLeft, y, side);
    image.setPixel(kPanelRight, y, side);
  }
  for (int y = kWindowTop; y <= kWindowBottom; ++y)
    for (int x = kWindowLeft; x <= kWindowRight; ++x) image.setPixel(x, y, 0x00000000);
}

}  // namespace

QImage Draw() {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32);
  image.fill(Qt::white);
  DrawMargins(image);
  DrawBorder(image);
  DrawHeaderBar(image);
  DrawPanel(image);
  return image;
}

// Entry 0 (#020202) and entry 1 (#A6A6A6, the background index) are set aside and drawn by no
// pixel; entry 63 is black, the see-through colour. Between them: the design's named colours,
// the header gradient's levels, then the drawing's most frequent other colours.
IndexedImage Index(const QImage& design) {
  std::vector<QRgb> named = {
      kColours.border_top_start, kColours.border_top_end, kColours.border_left_start,
      kColours.border_left_end,  kColours.margin_top,     kColours.margin_between,
      kColours.margin_sides,     kColours.margin_bottom,  kColours.bar_top,
      kColours.bar_left,         kColours.bar_bottom,     kColours.bar_inner_line,
      kColours.bar_shadow,       kColours.panel_bottom};
  for (int level = 0; level < kGradientLevels; ++level)
    named.push_back(Mix(kColours.bar_gradient_top, kColours.bar_gradient_bottom,
                        static_cast<double>(level) / (kGradientLevels - 1)));
  std::vector<QRgb> opaque_pixels;
  opaque_pixels.reserve(static_cast<std::size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (qAlpha(design.pixel(x, y)) != 0) opaque_pixels.push_back(design.pixel(x, y));

  std::vector<QRgb> table = {qRgb(2, 2, 2), qRgb(0xA6, 0xA6, 0xA6)};
  for (QRgb c : named)
    if (std::find(table.begin(), table.end(), c) == table.end()) table.push_back(c);
  table = AddFrequentColours(table, opaque_pixels, kTableSize - 1);
  table.push_back(qRgb(0, 0, 0));

  IndexedImage indexed{kWidth, kHeight, table,
                       std::vector<std::uint8_t>(static_cast<std::size_t>(kWidth) * kHeight)};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const QRgb colour = design.pixel(x, y);
      indexed.at(x, y) = static_cast<std::uint8_t>(
          qAlpha(colour) == 0 ? kTransparentIndex : NearestEntry(table, colour, 2, kTableSize - 1));
    }
  }
  return indexed;
}

std::vector<std::uint8_t> Encode() {
  GifFileLayout layout;
  layout.colour_resolution_bits = 6;
  layout.background_index = 1;
  layout.disposal_method = 1;
  layout.transparent = true;
  layout.transparent_index = kTransparentIndex;
  layout.delay_hundredths = 10;
  layout.comment = std::string(kComment);
  return EncodeGif(Index(Draw()), layout);
}

}  // namespace frame_picture
