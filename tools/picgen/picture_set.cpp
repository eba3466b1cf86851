/*
 * Builds in memory the list of files to be written, pairing each relative path with its bytes.
 * AllPictures gathers the GIF frame, the slides, the tiles and two icon families in that order;
 * nothing touches the disk here. ContactSheet is a separate route that draws the same slides
 * unencoded onto one image.
 */
#include "picture_set.h"

#include <QPainter>
#include <algorithm>

#include "frame_picture.h"
#include "icons.h"
#include "jpeg_encoder.h"
#include "slides.h"
#include "tile_pictures.h"

namespace {

QByteArray Bytes(const std::vector<std::uint8_t>& data) {
  return QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
}

// Adds a PNG per icon size, an .argb file for sizes also listed as window icons, and one .ico. The
// .argb data is made from the PNG bytes, so both come from a single drawing.
void AddIcons(std::vector<OutputFile>& files, const QString& folder, const QString& name,
              QImage (*draw)(int)) {
  for (int size : icons::kSizes) {
    const QByteArray png = icons::Png(draw(size));
    files.push_back({QStringLiteral("%1/icons/%2-%3.png").arg(folder, name).arg(size), png});
    if (std::ranges::find(icons::kWindowIconSizes, size) != icons::kWindowIconSizes.end())
      files.push_back({QStringLiteral("%1/icons/%2-%3.argb").arg(folder, name).arg(size),
                       icons::Argb(png)});
  }
  files.push_back({QStringLiteral("%1/icons/%2.ico").arg(folder, name), icons::Ico(draw)});
}

}  // namespace

QByteArray EncodeSlide(int index, const QImage& art) {
  // Being last is judged by kSlideCount, so changing that count moves the different coding to
  // another slide.
  const bool last = index == kSlideCount - 1;
  JpegCoding coding;
  coding.quality = last ? 90 : 65;
  coding.progressive = !last;
  coding.optimize_huffman = !last;
  return Bytes(EncodeJpeg(art, coding));
}

std::vector<OutputFile> AllPictures() {
  std::vector<OutputFile> files;
  files.push_back({QStringLiteral("lensdeck/pictures/frame.gif"), Bytes(frame_picture::Encode())});
  for (int i = 0; i < kSlideCount; ++i)
    files.push_back({QStringLiteral("lensdeck/pictures/slide%1.jpg").arg(i),
                     EncodeSlide(i, DrawSlide(i))});
  for (const tile_pictures::Tile& tile : tile_pictures::Tiles())
    files.push_back({QStringLiteral("sizeladder/pictures/") + QLatin1String(tile.file),
                     Bytes(tile_pictures::Encode(tile))});
  AddIcons(files, QStringLiteral("lensdeck/pictures"), QStringLiteral("lensdeck"),
           icons::DrawLensdeckIcon);
  AddIcons(files, QStringLiteral("sizeladder/pictures"), QStringLiteral("sizeladder"),
           icons::DrawSizeladderIcon);
  return files;
}

QImage ContactSheet() {
  constexpr int kGap = 16;
  // Three columns need four gaps and two rows need three, counting the outer margins.
  QImage sheet(3 * kSlideWidth + 4 * kGap, 2 * kSlideHeight + 3 * kGap, QImage::Format_RGB32);
  sheet.fill(QColor(0x40, 0x40, 0x40));
  QPainter painter(&sheet);
  // Slide 4 lands in column 4 % 3 = 1 and row 4 / 3 = 1, the middle of the lower row.
  for (int i = 0; i < kSlideCount; ++i)
    painter.drawImage(kGap + (i % 3) * (kSlideWidth + kGap), kGap + (i / 3) * (kSlideHeight + kGap),
                      DrawSlide(i));
  return sheet;
}
