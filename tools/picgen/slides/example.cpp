// The "Пример" slide: a winter forest seen through a magnifying lens held before a window. The lens
// shows the distant scene small and upside down, sharp in the middle and blurred towards the rim;
// a label points at the small inverted figure of a person in it.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>

#include "art_kit.h"
#include "slide_style.h"
#include "slides.h"

using namespace slide_style;

namespace {

// Where the scene outside lies, in slide coordinates; it reaches far beyond the slide because the
// lens takes in a wider view than the window shows around it.
constexpr double kHorizon = 304;
const QRectF kSceneExtent(-900, -900, 2900, 2400);

// The lens: its centre and radius on the slide, and the scale of the inverted image it forms.
const QPointF kLensCentre(705, 292);
constexpr double kLensRadius = 214;
constexpr double kLensScale = 0.6;

// The person standing in the snow, feet at this point; hidden behind the lens in the direct view.
const QPointF kPersonFeet(650, 436);
constexpr double kPersonHeight = 74;

// Where the person's head appears in the lens: the image is turned through half a turn about the
// lens centre and shrunk.
QPointF InLens(const QPointF& scene) { return kLensCentre - (scene - kLensCentre) * kLensScale; }

void DrawFir(QPainter& p, const QPointF& foot, double height, const QColor& needles, double snow) {
  const double width = height * 0.42;
  const int tiers = 5;
  p.setPen(Qt::NoPen);
  p.setBrush(needles.darker(140));
  p.drawRect(QRectF(foot.x() - width * 0.05, foot.y() - height * 0.12, width * 0.1, height * 0.12));
  for (int i = 0; i < tiers; ++i) {
    const double bottom = foot.y() - height * (0.08 + 0.17 * i);
    const double half = width * (0.5 - 0.085 * i);
    const double top = bottom - height * 0.3;
    QPainterPath tier;
    tier.moveTo(foot.x() - half, bottom);
    tier.quadTo(foot.x() - half * 0.4, bottom - height * 0.08, foot.x(), top);
    tier.quadTo(foot.x() + half * 0.4, bottom - height * 0.08, foot.x() + half, bottom);
    tier.quadTo(foot.x(), bottom + height * 0.03, foot.x() - half, bottom);
    p.setBrush(needles);
    p.drawPath(tier);
    // Snow lying on the tier's upper side.
    QPainterPath cap;
    cap.moveTo(foot.x() - half * 0.85, bottom - height * 0.015);
    cap.quadTo(foot.x() - half * 0.35, bottom - height * 0.1, foot.x(), top + height * 0.04);
    cap.quadTo(foot.x() + half * 0.2, bottom - height * 0.12, foot.x() + half * 0.5,
               bottom - height * 0.05);
    cap.quadTo(foot.x() - half * 0.1, bottom - height * 0.05, foot.x() - half * 0.85,
               bottom - height * 0.015);
    QColor white(0xF4, 0xF8, 0xFC);
    white.setAlphaF(snow);
    p.setBrush(white);
    p.drawPath(cap);
  }
}

void DrawBirch(QPainter& p, const QPointF& foot, double height, art::Random& random) {
  const double width = height * 0.035;
  QLinearGradient bark(foot.x() - width, 0, foot.x() + width, 0);
  bark.setColorAt(0, QColor(0xE8, 0xEA, 0xEC));
  bark.setColorAt(1, QColor(0xA8, 0xAE, 0xB4));
  p.setPen(Qt::NoPen);
  p.setBrush(bark);
  p.drawPath([&] {
    QPainterPath trunk;
    trunk.moveTo(foot.x() - width, foot.y());
    trunk.lineTo(foot.x() - width * 0.3, foot.y() - height);
    trunk.lineTo(foot.x() + width * 0.3, foot.y() - height);
    trunk.lineTo(foot.x() + width, foot.y());
    trunk.closeSubpath();
    return trunk;
  }());
  p.setBrush(QColor(0x2A, 0x2A, 0x2A));
  for (int i = 0; i < 7; ++i) {
    const double y = foot.y() - random.Uniform(0.05, 0.9) * height;
    p.drawRect(QRectF(foot.x() - width * 0.8, y, width * random.Uniform(0.5, 1.4), 2));
  }
  p.setPen(QPen(QColor(0x5A, 0x50, 0x50, 150), 1.2));
  for (int i = 0; i < 6; ++i) {
    const double y = foot.y() - height * (0.45 + 0.09 * i);
    const double side = (i % 2) ? 1 : -1;
    p.drawLine(QPointF(foot.x(), y), QPointF(foot.x() + side * height * 0.16, y - height * 0.14));
  }
}

void DrawPerson(QPainter& p) {
  const QPointF f = kPersonFeet;
  const double u = kPersonHeight / 10;
  p.setPen(Qt::NoPen);
  // A shadow on the snow, legs, a red winter coat, a knitted hat.
  p.setBrush(QColor(0x7A, 0x8C, 0xA8, 90));
  p.drawEllipse(f + QPointF(1.5 * u, 0), 2.6 * u, 0.5 * u);
  p.setBrush(QColor(0x2A, 0x2E, 0x3A));
  p.drawRoundedRect(QRectF(f.x() - 1.3 * u, f.y() - 4 * u, 1.1 * u, 4 * u), 2, 2);
  p.drawRoundedRect(QRectF(f.x() + 0.2 * u, f.y() - 4 * u, 1.1 * u, 4 * u), 2, 2);
  QLinearGradient coat(f.x() - 2 * u, 0, f.x() + 2 * u, 0);
  coat.setColorAt(0, QColor(0xE0, 0x3A, 0x30));
  coat.setColorAt(1, QColor(0x90, 0x1C, 0x1C));
  p.setBrush(coat);
  QPainterPath body;
  body.moveTo(f.x() - 1.4 * u, f.y() - 8 * u);
  body.lineTo(f.x() + 1.4 * u, f.y() - 8 * u);
  body.lineTo(f.x() + 2 * u, f.y() - 3.4 * u);
  body.lineTo(f.x() - 2 * u, f.y() - 3.4 * u);
  body.closeSubpath();
  p.drawPath(body);
  p.drawRoundedRect(QRectF(f.x() - 2.3 * u, f.y() - 7.8 * u, 0.9 * u, 3.6 * u), 3, 3);
  p.drawRoundedRect(QRectF(f.x() + 1.4 * u, f.y() - 7.8 * u, 0.9 * u, 3.6 * u), 3, 3);
  p.setBrush(QColor(0xF0, 0xC8, 0xA8));
  p.drawEllipse(QPointF(f.x(), f.y() - 8.9 * u), 0.95 * u, 1.05 * u);
  p.setBrush(QColor(0x2A, 0x4A, 0x8A));
  p.drawChord(QRectF(f.x() - 1.05 * u, f.y() - 10.1 * u, 2.1 * u, 2.2 * u), 0, 180 * 16);
  p.setBrush(QColor(0xF4, 0xF4, 0xF4));
  p.drawEllipse(QPointF(f.x(), f.y() - 10.1 * u), 0.4 * u, 0.4 * u);
}

// The winter forest outside, in slide coordinates, over the whole scene extent.
void DrawWinterScene(QPainter& p) {
  const QRectF all = kSceneExtent;
  QLinearGradient sky(0, kHorizon - 420, 0, kHorizon);
  sky.setColorAt(0, QColor(0x7C, 0xA2, 0xD2));
  sky.setColorAt(1, QColor(0xD8, 0xE4, 0xF0));
  p.fillRect(QRectF(all.left(), all.top(), all.width(), kHorizon - all.top() + 2), sky);
  QLinearGradient snow(0, kHorizon, 0, kHorizon + 320);
  snow.setColorAt(0, QColor(0xE4, 0xEA, 0xF2));
  snow.setColorAt(1, QColor(0xFA, 0xFC, 0xFF));
  p.fillRect(QRectF(all.left(), kHorizon, all.width(), all.bottom() - kHorizon), snow);
  art::Random random(41);
  // The far edge of the forest, hazy blue-grey, then nearer rows darker and larger, with a
  // clearing in the middle where the person stands.
  for (double x = all.left(); x < all.right(); x += random.Uniform(8, 15))
    DrawFir(p, QPointF(x, kHorizon + 2), random.Uniform(60, 110), QColor(0x94, 0xA4, 0xB4), 0.5);
  for (double x = all.left(); x < all.right(); x += random.Uniform(16, 28)) {
    if (random.Uniform() < 0.3)
      DrawBirch(p, QPointF(x, kHorizon + 10), random.Uniform(130, 190), random);
    else
      DrawFir(p, QPointF(x, kHorizon + 10), random.Uniform(120, 190), QColor(0x62, 0x78, 0x78),
              0.7);
  }
  for (double x = all.left(); x < all.right(); x += random.Uniform(34, 60)) {
    const double height = random.Uniform(170, 250);
    const bool birch = random.Uniform() < 0.3;
    if (x > 560 && x < 740) continue;
    if (birch)
      DrawBirch(p, QPointF(x, kHorizon + 34), height * 1.1, random);
    else
      DrawFir(p, QPointF(x, kHorizon + 34), height, QColor(0x3E, 0x58, 0x52), 0.85);
  }
  // Soft blue shadows across the snow.
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 18; ++i) {
    p.setBrush(QColor(0xA8, 0xBC, 0xD8, 80));
    p.drawEllipse(QPointF(random.Uniform(all.left(), all.right()),
                          random.Uniform(kHorizon + 50, kHorizon + 260)),
                  random.Uniform(80, 200), random.Uniform(6, 16));
  }
  // Nearer firs at the sides, dark and heavy with snow.
  for (double x : {-420.0, -240.0, 80.0, 230.0, 1200.0, 1360.0, 1600.0})
    DrawFir(p, QPointF(x, kHorizon + 170), 380, QColor(0x2C, 0x44, 0x3C), 0.9);
  DrawPerson(p);
}

QImage RenderScene(const QSize& size, const QTransform& to_picture) {
  QImage picture = art::NewPicture(size.width(), size.height(), Qt::white);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setTransform(to_picture);
  DrawWinterScene(p);
  return picture;
}

// The window: white painted frame bars and the sill, lit from outside.
void DrawWindowFrame(QPainter& p) {
  auto bar = [&](const QRectF& rect, bool vertical) {
    QLinearGradient paint(rect.topLeft(), vertical ? rect.topRight() : rect.bottomLeft());
    paint.setColorAt(0, QColor(0xFA, 0xFA, 0xF6));
    paint.setColorAt(0.6, QColor(0xDC, 0xDA, 0xD4));
    paint.setColorAt(1, QColor(0xA8, 0xA6, 0xA0));
    p.setBrush(paint);
    p.drawRect(rect);
  };
  p.setPen(Qt::NoPen);
  bar(QRectF(300, -2, 30, kSlideHeight + 4), true);
  bar(QRectF(-2, 96, kSlideWidth + 4, 28), false);
  bar(QRectF(-2, 556, kSlideWidth + 4, 42), false);
  p.setBrush(QColor(0x80, 0x7E, 0x78, 120));
  p.drawRect(QRectF(-2, 552, kSlideWidth + 4, 4));
}

// Lays the lens's view over the slide: the inverted scene, sharp in the middle and increasingly
// blurred towards the rim, as a simple lens shows a distant view off its axis.
void DrawLensView(QImage& slide) {
  const int size = static_cast<int>(2 * kLensRadius) + 2;
  const QPointF corner = kLensCentre - QPointF(kLensRadius + 1, kLensRadius + 1);
  QTransform to_lens;
  to_lens.translate(-corner.x(), -corner.y());
  to_lens.translate(kLensCentre.x(), kLensCentre.y());
  to_lens.scale(-kLensScale, -kLensScale);
  to_lens.translate(-kLensCentre.x(), -kLensCentre.y());
  const QImage sharp = RenderScene(QSize(size, size), to_lens);
  QImage soft = sharp;
  art::Blur(soft, 2);
  QImage blurred = sharp;
  art::Blur(blurred, 7);
  for (int y = 0; y < size; ++y) {
    const int slide_y = static_cast<int>(corner.y()) + y;
    if (slide_y < 0 || slide_y >= slide.height()) continue;
    const QRgb* a = reinterpret_cast<const QRgb*>(sharp.constScanLine(y));
    const QRgb* b = reinterpret_cast<const QRgb*>(soft.constScanLine(y));
    const QRgb* c = reinterpret_cast<const QRgb*>(blurred.constScanLine(y));
    QRgb* out = reinterpret_cast<QRgb*>(slide.scanLine(slide_y));
    for (int x = 0; x < size; ++x) {
      const int slide_x = static_cast<int>(corner.x()) + x;
      if (slide_x < 0 || slide_x >= slide.width()) continue;
      const double r =
          std::hypot(x + 0.5 - (kLensRadius + 1), y + 0.5 - (kLensRadius + 1)) / kLensRadius;
      if (r > 1.0) continue;
      // Sharp out to half the radius, then through a light blur to a strong one at the rim.
      const double t = std::clamp((r - 0.45) / 0.55, 0.0, 1.0);
      const double to_soft = std::min(1.0, 2 * t);
      const double to_blurred = std::max(0.0, 2 * t - 1);
      double channel[3];
      for (int k = 0; k < 3; ++k) {
        const int shift = 16 - 8 * k;
        const double va = (a[x] >> shift) & 0xFF, vb = (b[x] >> shift) & 0xFF,
                     vc = (c[x] >> shift) & 0xFF;
        const double first = va + (vb - va) * to_soft;
        channel[k] = first + (vc - first) * to_blurred;
      }
      // Antialias the rim over the last pixel.
      const double cover = std::clamp((1.0 - r) * kLensRadius, 0.0, 1.0);
      const QRgb under = out[slide_x];
      const int red =
          static_cast<int>(std::lround(qRed(under) + (channel[0] - qRed(under)) * cover));
      const int green =
          static_cast<int>(std::lround(qGreen(under) + (channel[1] - qGreen(under)) * cover));
      const int blue =
          static_cast<int>(std::lround(qBlue(under) + (channel[2] - qBlue(under)) * cover));
      out[slide_x] = qRgb(red, green, blue);
    }
  }
}

void DrawLensGlassAndHandle(QPainter& p) {
  // The handle, going down out of the picture to the hand that holds it.
  p.save();
  p.translate(kLensCentre);
  p.rotate(55);
  QLinearGradient grip(0, -16, 0, 16);
  grip.setColorAt(0, QColor(0x50, 0x30, 0x1E));
  grip.setColorAt(0.3, QColor(0xA8, 0x6C, 0x40));
  grip.setColorAt(1, QColor(0x30, 0x1A, 0x10));
  p.setPen(Qt::NoPen);
  p.setBrush(grip);
  p.drawRoundedRect(QRectF(kLensRadius + 30, -15, 320, 30), 12, 12);
  QLinearGradient neck(0, -9, 0, 9);
  neck.setColorAt(0, QColor(0x60, 0x60, 0x64));
  neck.setColorAt(0.35, QColor(0xE0, 0xE0, 0xE4));
  neck.setColorAt(1, QColor(0x40, 0x40, 0x44));
  p.setBrush(neck);
  p.drawRect(QRectF(kLensRadius, -9, 36, 18));
  p.restore();
  // The metal rim, a faint darkening just inside it, and reflections on the glass.
  QRadialGradient edge(kLensCentre, kLensRadius);
  edge.setColorAt(0.86, QColor(0, 0, 0, 0));
  edge.setColorAt(1, QColor(0x10, 0x20, 0x30, 70));
  p.setBrush(edge);
  p.drawEllipse(kLensCentre, kLensRadius, kLensRadius);
  QConicalGradient metal(kLensCentre, 45);
  metal.setColorAt(0, QColor(0xF0, 0xF0, 0xF2));
  metal.setColorAt(0.25, QColor(0x70, 0x72, 0x78));
  metal.setColorAt(0.5, QColor(0xD8, 0xDA, 0xDE));
  metal.setColorAt(0.75, QColor(0x50, 0x52, 0x58));
  metal.setColorAt(1, QColor(0xF0, 0xF0, 0xF2));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QBrush(metal), 11));
  p.drawEllipse(kLensCentre, kLensRadius + 5, kLensRadius + 5);
  p.setPen(QPen(QColor(255, 255, 255, 110), 7, Qt::SolidLine, Qt::RoundCap));
  p.drawArc(QRectF(kLensCentre.x() - kLensRadius * 0.82, kLensCentre.y() - kLensRadius * 0.82,
                   kLensRadius * 1.64, kLensRadius * 1.64),
            105 * 16, 50 * 16);
  p.setPen(QPen(QColor(255, 255, 255, 60), 4, Qt::SolidLine, Qt::RoundCap));
  p.drawArc(QRectF(kLensCentre.x() - kLensRadius * 0.74, kLensCentre.y() - kLensRadius * 0.74,
                   kLensRadius * 1.48, kLensRadius * 1.48),
            290 * 16, 35 * 16);
}

void DrawLabel(QPainter& p) {
  const QFont font = Face(30);
  const int left = 40;
  const int first = 238;
  const int spacing = 36;
  QPainterPath letters;
  const std::span<const std::string_view> lines = slide_texts::kExampleLabel;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const QString line = TextOf(lines[i]);
    letters.addText(left, first + static_cast<int>(i) * spacing, font, line);
    NoteText(line);
  }
  // The arrow from the label to the small inverted figure in the lens.
  const QPointF figure = InLens(kPersonFeet - QPointF(0, kPersonHeight * 0.5));
  const QPointF start(left + 150, first + spacing + 14);
  const QPointF tip = figure + QPointF(-14, 4);
  const QPointF dir = (tip - start) / std::hypot(tip.x() - start.x(), tip.y() - start.y());
  const QPointF normal(-dir.y(), dir.x());
  const QPointF base = tip - dir * 18;
  QPainterPath shaft;
  shaft.moveTo(start);
  shaft.quadTo((start + base) / 2 + normal * 26, base);
  const QPolygonF head{tip, base + normal * 8, base - normal * 8};
  // A soft dark halo around the white letters and the arrow: wide and faint so that it lifts
  // them off the light snow and the pale window bar, dense close in so that every stroke has
  // a dark edge.
  const QColor dusk(0x0C, 0x18, 0x24);
  QImage halo = art::NewPicture(kSlideWidth, kSlideHeight);
  {
    QPainter h(&halo);
    h.setRenderHint(QPainter::Antialiasing);
    h.translate(1, 1.5);
    auto outline = [&](double width, int alpha) {
      QColor ink = dusk;
      ink.setAlpha(alpha);
      h.setPen(QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      h.setBrush(ink);
      h.drawPath(letters);
      h.setBrush(Qt::NoBrush);
      h.drawPath(shaft);
      h.setBrush(ink);
      h.drawPolygon(head);
    };
    outline(10, 120);
    outline(4, 230);
  }
  art::Blur(halo, 3);
  p.drawImage(0, 0, halo);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPath(letters);
  p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(shaft);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPolygon(head);
}

}  // namespace

QImage DrawSlideExample() {
  // The direct view through the window is out of focus: the camera is focused on the lens.
  QImage image = RenderScene(QSize(kSlideWidth, kSlideHeight), QTransform());
  art::Blur(image, 3);
  image = image.convertToFormat(QImage::Format_RGB32);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawWindowFrame(painter);
  }
  DrawLensView(image);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawLensGlassAndHandle(painter);
  DrawLabel(painter);
  return image;
}
