/*
 * Builds the pictures in memory, pairing each file's path with its bytes. AllPictures gathers the
 * frame, slides, tiles and both icon sets, using EncodeSlide for the slides and AddIcons for the
 * icons, and returns only when all are encoded, so an encoder that throws leaves the caller no
 * partial list. ContactSheet draws the same slides side by side without the JPEG step.
 */
#include "picture_set.h"

#include <QPainter>
#include <algorithm>

#include "frame_picture.h"
#include "icons.h"
#include "jpeg_encoder.h"
#include "lesson_sections.h"
#include "slides.h"
#include "tile_pictures.h"

namespace {

QByteArray Bytes(const std::vector<std::uint8_t>& data) {
  return QByteArray(reinterpret_cast<const char*>(data.data()),
                    static_cast<qsizetype>(data.size()));
}

void AddIcons(std::vector<OutputFile>& files, const QString& folder, const QString& name,
              QImage (*draw)(int)) {
  for (int size : icons::kSizes) {
    const QByteArray png = icons::Png(draw(size));
    // The two-argument arg() fills %1 and %2 together and leaves %3 for the size, so a size of 32
    // would end in "-32.png".
    files.push_back({QStringLiteral("%1/icons/%2-%3.png").arg(folder, name).arg(size), png});
    // Only a size that is also in kWindowIconSizes gets an .argb file, made from the PNG just
    // encoded.
    if (std::ranges::find(icons::kWindowIconSizes, size) != icons::kWindowIconSizes.end())
      files.push_back(
          {QStringLiteral("%1/icons/%2-%3.argb").arg(folder, name).arg(size), icons::Argb(png)});
  }
  files.push_back({QStringLiteral("%1/icons/%2.ico").arg(folder, name), icons::Ico(draw)});
}

}  // namespace

QByteArray EncodeSlide(int section, const QImage& art) {
  // at() throws for a section out of range, a negative one included, since the cast makes it huge.
  const SlideCoding& slide = kLessonSections.at(static_cast<std::size_t>(section)).coding;
  JpegCoding coding;
  coding.quality = slide.quality;
  coding.progressive = slide.progressive;
  // A progressive file gets Huffman tables made for it, a baseline one the example tables.
  coding.optimize_huffman = slide.progressive;
  return Bytes(EncodeJpeg(art, coding));
}

std::vector<OutputFile> AllPictures() {
  std::vector<OutputFile> files;
  files.push_back({QStringLiteral("lensdeck/pictures/frame.gif"), Bytes(frame_picture::Encode())});
  for (int section = 0; section < kSectionCount; ++section)
    files.push_back(
        {QStringLiteral("lensdeck/pictures/") + QLatin1String(kLessonSections.at(section).slide),
         EncodeSlide(section, DrawSlide(section))});
  for (const tile_pictures::Tile& tile : tile_pictures::Tiles())
    files.push_back({QStringLiteral("sizeladder/pictures/") +
                         QLatin1String(tile.file.data(), qsizetype(tile.file.size())),
                     Bytes(tile_pictures::Encode(tile))});
  AddIcons(files, QStringLiteral("lensdeck/pictures"), QStringLiteral("lensdeck"),
           icons::DrawLensdeckIcon);
  AddIcons(files, QStringLiteral("sizeladder/pictures"), QStringLiteral("sizeladder"),
           icons::DrawSizeladderIcon);
  return files;
}

QImage ContactSheet() {
  constexpr int kGap = 16;
  constexpr int kColumns = 3;
  // Rounds up, so seven slides would take (7 + 2) / 3 = 3 rows.
  constexpr int kRows = (kSectionCount + kColumns - 1) / kColumns;
  QImage sheet(kColumns * kSlideWidth + (kColumns + 1) * kGap,
               kRows * kSlideHeight + (kRows + 1) * kGap, QImage::Format_RGB32);
  sheet.fill(QColor(0x40, 0x40, 0x40));
  QPainter painter(&sheet);
  for (int i = 0; i < kSectionCount; ++i)
    painter.drawImage(kGap + (i % kColumns) * (kSlideWidth + kGap),
                      kGap + (i / kColumns) * (kSlideHeight + kGap), DrawSlide(i));
  return sheet;
}
