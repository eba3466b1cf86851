#include "tile_pictures.h"

#include <string_view>

#include "coverage.h"
#include "gif_encoder.h"
#include "palette.h"
#include "subpixel_text.h"

namespace tile_pictures {
namespace {

constexpr double kCornerRadius = 7.5;  // outer edge; the outline's centre runs at about 7
constexpr int kBaselineRow = 25;       // the baseline lies along the top of this row
// Columns run from 0 to 223 with their middle at 111.5, so the ink sits half a column to the left.
constexpr double kInkMiddle = 111.0;   // the column the label's ink is centred on

constexpr std::string_view kComment =
    "Sizeladder tile: a light plate with round corners, naming an astronomical object; the pupil "
    "orders all five plates by size.";
static_assert(kComment.size() == 123);

SubpixelTextStyle LabelStyle() {
  SubpixelTextStyle style;
  style.font_file = LabelFontFile();
  style.pixel_size = LabelPixelSize();
  // With the baseline on top of row 25, capitals fill rows 12 to 24, and descenders reach into
  // rows 25 and 26.
  style.cap_height = 13;
  style.x_height = 10;
  style.descender = 2;
  style.extra_word_spacing = 3;
  // Five levels round coverage to quarters, 0.6 becoming 0.5, which limits the blended colours
  // competing for the table.
  style.coverage_levels = 5;
  return style;
}

QImage Plate(const Tile& tile) {
  QImage image(kWidth, tile.height, QImage::Format_RGB32);
  const QRectF outer(0, 0, kWidth, tile.height);
  const QRectF inner = outer.adjusted(1, 1, -1, -1);
  for (int y = 0; y < tile.height; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // The inner radius is 1 less because the inner edge is inset by 1, so both corner arcs share
      // a centre and the ring keeps its width round the bend.
      const double ring = RoundedRectCoverage(x, y, outer, kCornerRadius) -
                          RoundedRectCoverage(x, y, inner, kCornerRadius - 1);
      image.setPixel(x, y, Mix(tile.face, kOutline, ring));
    }
  }
  return image;
}

// First and last column where the label changed the plate.
std::pair<int, int> InkColumns(const QImage& image, const QImage& plate) {
  // If nothing differs these values come back as they are, with first greater than last.
  int first = image.width(), last = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != plate.pixel(x, y)) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return {first, last};
}

}  // namespace

const std::array<Tile, kTileCount>& Tiles() {
  // Each tile's plate height and colours, in the tile table's order.
  struct Look {
    int height;
    QRgb face;
    QRgb ink;
  };
  static constexpr std::array<Look, kTileCount> kLooks = {{
      {38, 0xFFF2F2F2, 0xFF0E0E10},  // Вселенная
      {38, 0xFFF2F2F2, 0xFF0E0E10},  // планета
      {37, 0xFFF2F2F2, 0xFF0E0E11},  // галактика
      {37, 0xFFF2F2F2, 0xFF0E0E11},  // звезда
      {37, 0xFFF2F2F1, 0xFF0E0E10},  // планетная система
  }};
  static const std::array<Tile, kTileCount> tiles = [] {
    std::array<Tile, kTileCount> made{};
    for (std::size_t i = 0; i < kTileCount; ++i) {
      const TileRow& row = kTileTable[i];
      const Look& look = kLooks[i];
      made[i] = {row.picture, QString::fromUtf8(row.word.data(), qsizetype(row.word.size())),
                 look.height, look.face, look.ink};
    }
    return made;
  }();
  return tiles;
}

QString LabelFontFile() { return QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"); }
double LabelPixelSize() { return 18; }

// The label is centred on its ink: it is drawn once from the left edge, measured, and drawn again
// at the third of a pixel that brings the ink's middle nearest the centre column.
QImage Draw(const Tile& tile) {
  const SubpixelTextStyle style = LabelStyle();
  const QImage plate = Plate(tile);
  QImage probe = plate;
  DrawSubpixelText(probe, tile.label, style, tile.ink, kBaselineRow, 0);
  const auto [first, last] = InkColumns(probe, plate);
  // Ink in columns 2 to 100 has its middle at 51, so the shift is 60 pixels and start is 180
  // thirds.
  const double shift = kInkMiddle - (first + last) / 2.0;
  const int start = static_cast<int>(std::lround(shift * 3));

  QImage best;
  double best_error = 1e9;
  // Coverage rounding can change which edge columns show ink, so positions up to a pixel either
  // side are drawn and measured too; on a tie the leftmost stays.
  for (int thirds = start - 3; thirds <= start + 3; ++thirds) {
    // Each trial needs a fresh plate, since the text is blended into the pixels already there.
    QImage image = plate;
    DrawSubpixelText(image, tile.label, style, tile.ink, kBaselineRow, thirds);
    const auto [l, r] = InkColumns(image, plate);
    const double error = std::abs((l + r) / 2.0 - kInkMiddle);
    if (error < best_error) {
      best = image;
      best_error = error;
    }
  }
  return best;
}

IndexedImage Index(const Tile& tile, const QImage& design) {
  std::vector<QRgb> pixels;
  pixels.reserve(static_cast<std::size_t>(kWidth) * tile.height);
  for (int y = 0; y < tile.height; ++y)
    for (int x = 0; x < kWidth; ++x) pixels.push_back(design.pixel(x, y));
  const std::vector<QRgb> table =
      AddFrequentColours({qRgb(qRed(tile.ink), qGreen(tile.ink), qBlue(tile.ink)),
                          qRgb(qRed(tile.face), qGreen(tile.face), qBlue(tile.face)), kOutline},
                         pixels, kTableSize);
  IndexedImage indexed{kWidth, tile.height, table, std::vector<std::uint8_t>(pixels.size())};
  for (std::size_t i = 0; i < pixels.size(); ++i)
    indexed.pixels[i] = static_cast<std::uint8_t>(NearestEntry(table, pixels[i], 0, table.size()));
  return indexed;
}

std::vector<std::uint8_t> Encode(const Tile& tile) {
  GifFileLayout layout;
  layout.colour_resolution_bits = 5;
  layout.background_index = 0;  // the ink's entry
  layout.disposal_method = 1;
  layout.transparent = false;
  layout.transparent_index = 0;
  layout.delay_hundredths = 10;
  layout.comment = std::string(kComment);
  return EncodeGif(Index(tile, Draw(tile)), layout);
}

}  // namespace tile_pictures
