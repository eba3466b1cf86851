#include "icons.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>
#include <stdexcept>
#include <vector>

namespace icons {
namespace {

// Both icons are drawn on a 256-unit square and scaled.
QImage Canvas(int size, QPainter& painter) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  painter.begin(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.scale(size / 256.0, size / 256.0);
  return image;
}

void Plate(QPainter& painter, QColor top, QColor bottom) {
  QLinearGradient fill(0, 8, 0, 248);
  fill.setColorAt(0, top);
  fill.setColorAt(1, bottom);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(QRectF(8, 8, 240, 240), 40, 40);
}

}  // namespace

QImage DrawLensdeckIcon(int size) {
  QPainter painter;
  QImage image = Canvas(size, painter);
  Plate(painter, QColor(0x1B, 0x2A, 0x4E), QColor(0x32, 0x4F, 0x86));
  // A few stars and a pale Moon in the night sky.
  QPainterPath moon, shadow;
  moon.addEllipse(QPointF(196, 62), 22, 22);
  shadow.addEllipse(QPointF(206, 54), 18, 18);
  painter.setBrush(QColor(0xF4, 0xF1, 0xD8));
  painter.drawPath(moon.subtracted(shadow));
  painter.setBrush(QColor(0xFF, 0xFF, 0xFF));
  for (const QPointF star : {QPointF(52, 48), QPointF(118, 36), QPointF(150, 92), QPointF(72, 110)})
    painter.drawEllipse(star, 5, 5);
  // The tripod.
  QPen leg(QColor(0x9A, 0x7B, 0x4F), 12, Qt::SolidLine, Qt::RoundCap);
  painter.setPen(leg);
  painter.drawLine(QPointF(128, 150), QPointF(84, 232));
  painter.drawLine(QPointF(128, 150), QPointF(172, 232));
  painter.drawLine(QPointF(128, 150), QPointF(128, 236));
  // The tube, pointing up at the sky, with its dew shield and eyepiece.
  painter.save();
  painter.translate(128, 146);
  painter.rotate(-32);
  QLinearGradient brass(0, -22, 0, 22);
  brass.setColorAt(0, QColor(0xF6, 0xD7, 0x7A));
  brass.setColorAt(0.5, QColor(0xD9, 0xA4, 0x35));
  brass.setColorAt(1, QColor(0x8C, 0x5E, 0x16));
  painter.setPen(Qt::NoPen);
  painter.setBrush(brass);
  painter.drawRoundedRect(QRectF(-88, -18, 160, 36), 6, 6);
  painter.drawRoundedRect(QRectF(60, -24, 44, 48), 6, 6);
  painter.setBrush(QColor(0x4A, 0x3A, 0x22));
  painter.drawRoundedRect(QRectF(-112, -9, 28, 18), 4, 4);
  painter.setBrush(QColor(0xBF, 0xE3, 0xF6));
  painter.drawEllipse(QRectF(98, -20, 10, 40));
  painter.restore();
  painter.end();
  return image;
}

namespace {

// The ladder for a title bar or a task bar (16 and 32 pixels): the plates drawn on whole pixels,
// solid, on a dark ground, so that the five steps stay distinct on a light or a dark bar.
QImage DrawSmallSizeladderIcon(int size) {
  const int unit = size / 16;  // 1 at 16 pixels, 2 at 32
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  QLinearGradient ground(0, 0, 0, size);
  ground.setColorAt(0, QColor(0x2E, 0x44, 0x5E));
  ground.setColorAt(1, QColor(0x17, 0x24, 0x33));
  painter.setPen(Qt::NoPen);
  painter.setBrush(ground);
  painter.drawRoundedRect(QRectF(0, 0, size, size), 3 * unit, 3 * unit);
  // Top to bottom, as the objects grow: the colours of the tiles' markers, lightened to stand
  // out against the ground.
  const QColor shades[5] = {QColor(0x5C, 0xB4, 0xFF), QColor(0x5E, 0xD8, 0x6C),
                            QColor(0xFF, 0xD8, 0x3A), QColor(0xFF, 0x9A, 0x3C),
                            QColor(0xFF, 0x55, 0x5C)};
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (int i = 0; i < 5; ++i) {
    const int width = (4 + 2 * i) * unit;
    const QRect plate((size - width) / 2, (1 + 3 * i) * unit, width, 2 * unit);
    painter.fillRect(plate, shades[i]);
    // At 32 pixels the plate's lower edge is shaded, so that it reads as a tile.
    if (unit > 1)
      painter.fillRect(plate.adjusted(0, plate.height() - 1, 0, 0), shades[i].darker(135));
  }
  painter.end();
  return image;
}

}  // namespace

QImage DrawSizeladderIcon(int size) {
  if (size <= 32) return DrawSmallSizeladderIcon(size);
  QPainter painter;
  QImage image = Canvas(size, painter);
  Plate(painter, QColor(0xE8, 0xEE, 0xF4), QColor(0xC6, 0xD2, 0xDE));
  // Five plates, narrow at the top and wide at the bottom, as the objects grow in size.
  const QColor shades[5] = {QColor(0x3E, 0x8E, 0xD0), QColor(0x4F, 0xA8, 0x5B),
                            QColor(0xE0, 0xB0, 0x2E), QColor(0xE0, 0x7A, 0x2E),
                            QColor(0xC0, 0x28, 0x2F)};
  for (int i = 0; i < 5; ++i) {
    const double width = 72 + i * 36;
    const QRectF plate(128 - width / 2, 30 + i * 42, width, 32);
    painter.setPen(QPen(QColor(0x55, 0x55, 0x55), 4));
    painter.setBrush(QColor(0xF2, 0xF2, 0xF2));
    painter.drawRoundedRect(plate, 8, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shades[i]);
    painter.drawRoundedRect(plate.adjusted(10, 10, -plate.width() + 22, -10), 3, 3);
    painter.setBrush(QColor(0x70, 0x70, 0x70));
    painter.drawRect(plate.adjusted(30, 13, -14, -13));
  }
  painter.end();
  return image;
}

QByteArray Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw std::runtime_error("PNG encoding failed");
  return bytes;
}

QByteArray Argb(const QByteArray& png) {
  // Read back from the PNG itself and passed through the premultiplied form in which the toolkit
  // holds any picture it shows, so that the window system gets exactly the words it has always
  // been given for these icons.
  const QImage image = QImage::fromData(png, "PNG")
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                           .convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) throw std::runtime_error("PNG decoding failed");
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(image.width()) * image.height() * 4);
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      char word[4];
      qToLittleEndian<quint32>(row[x], word);
      bytes.append(word, 4);
    }
  }
  return bytes;
}

QByteArray Ico(QImage (*draw)(int size)) {
  std::vector<QByteArray> images;
  for (int size : kSizes) images.push_back(Png(draw(size)));
  QByteArray out;
  auto put16 = [&out](quint16 v) {
    out.append(static_cast<char>(v & 0xFF)).append(static_cast<char>(v >> 8));
  };
  auto put32 = [&put16](quint32 v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  put16(0);  // reserved
  put16(1);  // an icon
  put16(static_cast<quint16>(images.size()));
  quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int size = kSizes[i];
    out.append(static_cast<char>(size >= 256 ? 0 : size));  // 0 stands for 256
    out.append(static_cast<char>(size >= 256 ? 0 : size));
    out.append('\0');  // no palette
    out.append('\0');
    put16(1);   // colour planes
    put16(32);  // bits per pixel
    put32(static_cast<quint32>(images[i].size()));
    put32(offset);
    offset += static_cast<quint32>(images[i].size());
  }
  for (const QByteArray& png : images) out.append(png);
  return out;
}

}  // namespace icons
