#include "portrait.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "art_kit.h"

namespace portrait {
namespace {

// Everything is drawn on a design canvas of 200 × 260 units, the head centred at x = 100.
constexpr double kDesignWidth = 200;
constexpr double kDesignHeight = 260;
constexpr int kSupersample = 2;

struct Look {
  QColor skin_light, skin_mid, skin_dark;
  QColor hair_light, hair_dark;
  QColor cloth_light, cloth_dark;
  QColor backdrop_light, backdrop_dark;
  double face_half_width;  // at the cheekbones
  double chin_y;
  std::uint32_t seed;
};

Look LookOf(Sitter sitter) {
  if (sitter == Sitter::kGalileo)
    return {QColor(0xF0, 0xCC, 0xA8), QColor(0xD3, 0x9F, 0x78), QColor(0x8E, 0x5E, 0x40),
            QColor(0xC2, 0xA4, 0x86), QColor(0x6E, 0x4E, 0x36),
            QColor(0x4A, 0x40, 0x3A), QColor(0x15, 0x12, 0x10),
            QColor(0x7A, 0x66, 0x4A), QColor(0x24, 0x1D, 0x16), 39, 150, 1609};
  return {QColor(0xF2, 0xD2, 0xB4), QColor(0xD8, 0xA8, 0x84), QColor(0x94, 0x66, 0x4A),
          QColor(0x6A, 0x4C, 0x36), QColor(0x2A, 0x1D, 0x15),
          QColor(0x46, 0x42, 0x48), QColor(0x14, 0x13, 0x18),
          QColor(0x5E, 0x6A, 0x66), QColor(0x1C, 0x20, 0x22), 35, 148, 1611};
}

QColor WithAlpha(QColor colour, int alpha) {
  colour.setAlpha(alpha);
  return colour;
}

// A dark, warm backdrop lit from the upper left, with loose brush dabs, blurred.
void PaintBackdrop(QPainter& p, const Look& look) {
  QRadialGradient light(QPointF(70, 70), 230);
  light.setColorAt(0, look.backdrop_light);
  light.setColorAt(1, look.backdrop_dark);
  p.fillRect(QRectF(0, 0, kDesignWidth, kDesignHeight), light);
  art::Random random(look.seed);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 70; ++i) {
    const QPointF at(random.Uniform(-10, 210), random.Uniform(-10, 270));
    const bool lighter = random.Uniform() < 0.5;
    p.setBrush(lighter ? QColor(255, 240, 210, 10) : QColor(0, 0, 0, 16));
    p.save();
    p.translate(at);
    p.rotate(random.Uniform(-40, 40));
    p.drawEllipse(QPointF(0, 0), random.Uniform(10, 30), random.Uniform(4, 10));
    p.restore();
  }
}

// Shoulders and chest in dark cloth, a sheen on the lit shoulder and a few folds.
void PaintShoulders(QPainter& p, const Look& look, bool buttons) {
  QPainterPath body;
  body.moveTo(-5, 265);
  body.lineTo(-5, 228);
  body.cubicTo(8, 200, 42, 186, 80, 176);
  body.lineTo(120, 176);
  body.cubicTo(158, 186, 192, 200, 205, 228);
  body.lineTo(205, 265);
  body.closeSubpath();
  QLinearGradient cloth(QPointF(20, 180), QPointF(190, 260));
  cloth.setColorAt(0, look.cloth_light);
  cloth.setColorAt(0.45, look.cloth_dark);
  cloth.setColorAt(1, look.cloth_dark.darker(130));
  p.setPen(Qt::NoPen);
  p.setBrush(cloth);
  p.drawPath(body);
  p.save();
  p.setClipPath(body);
  QRadialGradient sheen(QPointF(38, 205), 45);
  sheen.setColorAt(0, WithAlpha(look.cloth_light.lighter(150), 110));
  sheen.setColorAt(1, WithAlpha(look.cloth_light, 0));
  p.setBrush(sheen);
  p.drawRect(QRectF(0, 170, 200, 90));
  p.setBrush(Qt::NoBrush);
  for (const double x : {52.0, 70.0, 134.0, 156.0}) {
    p.setPen(QPen(QColor(0, 0, 0, 70), 3.2, Qt::SolidLine, Qt::RoundCap));
    QPainterPath fold;
    fold.moveTo(x, 262);
    fold.cubicTo(x + 2, 240, x + (x < 100 ? 6 : -6), 222, x + (x < 100 ? 14 : -14), 204);
    p.drawPath(fold);
    p.setPen(QPen(QColor(255, 255, 255, 18), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.translate(2.5, 0);
    p.drawPath(fold);
    p.translate(-2.5, 0);
  }
  if (buttons) {
    for (int i = 0; i < 4; ++i) {
      const QPointF at(100, 206 + i * 15);
      QRadialGradient brass(at - QPointF(1, 1), 3.6);
      brass.setColorAt(0, QColor(0xF4, 0xDE, 0x9A));
      brass.setColorAt(1, QColor(0x7A, 0x5A, 0x22));
      p.setPen(Qt::NoPen);
      p.setBrush(brass);
      p.drawEllipse(at, 3, 3);
    }
  }
  p.restore();
}

void PaintNeck(QPainter& p, const Look& look) {
  QLinearGradient skin(QPointF(84, 0), QPointF(118, 0));
  skin.setColorAt(0, look.skin_mid);
  skin.setColorAt(0.5, look.skin_mid.darker(108));
  skin.setColorAt(1, look.skin_dark);
  p.setPen(Qt::NoPen);
  p.setBrush(skin);
  p.drawRect(QRectF(85, 130, 30, 50));
}

// A flat white linen collar lying over the shoulders in two rounded flaps.
void PaintFallingBand(QPainter& p) {
  QPainterPath band;
  band.moveTo(78, 170);
  band.cubicTo(58, 180, 46, 198, 52, 214);
  band.cubicTo(70, 224, 92, 220, 100, 208);
  band.cubicTo(108, 220, 130, 224, 148, 214);
  band.cubicTo(154, 198, 142, 180, 122, 170);
  band.closeSubpath();
  QLinearGradient linen(QPointF(50, 170), QPointF(150, 222));
  linen.setColorAt(0, QColor(0xFA, 0xF6, 0xEE));
  linen.setColorAt(0.6, QColor(0xE2, 0xDC, 0xD0));
  linen.setColorAt(1, QColor(0xB9, 0xB2, 0xA6));
  p.setPen(QPen(QColor(0x9E, 0x96, 0x88), 0.8));
  p.setBrush(linen);
  p.drawPath(band);
  // The crease down the middle and a shadow under the beard.
  p.setPen(QPen(QColor(0x8C, 0x84, 0x78, 160), 1.1));
  p.drawLine(QPointF(100, 182), QPointF(100, 207));
  p.setPen(Qt::NoPen);
  QRadialGradient shade(QPointF(100, 176), 34);
  shade.setColorAt(0, QColor(60, 45, 30, 110));
  shade.setColorAt(1, QColor(60, 45, 30, 0));
  p.save();
  p.setClipPath(band);
  p.setBrush(shade);
  p.drawRect(QRectF(40, 160, 120, 70));
  p.restore();
}

// A ring of starched pleats around the neck, its rim scalloped.
void PaintRuff(QPainter& p) {
  const QPointF centre(100, 172);
  const double rx = 60, ry = 19;
  const int pleats = 36;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 90));
  p.drawEllipse(centre + QPointF(0, 5), rx + 3, ry + 4);  // the shadow beneath
  QRadialGradient linen(centre + QPointF(-14, -6), rx * 1.1);
  linen.setColorAt(0, QColor(0xFB, 0xF8, 0xF1));
  linen.setColorAt(1, QColor(0xCF, 0xC8, 0xBA));
  p.setBrush(linen);
  p.drawEllipse(centre, rx, ry);
  // The back half of the ring first, then the front half, so the pleats overlap as they would.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < pleats; ++i) {
      const double angle = 2 * std::numbers::pi * (i + 0.5) / pleats;
      const bool front = std::sin(angle) > 0;
      if (front != (pass == 1)) continue;
      const QPointF rim = centre + QPointF(rx * std::cos(angle), ry * std::sin(angle));
      const QPointF inner = centre + QPointF(rx * 0.45 * std::cos(angle), ry * 0.45 * std::sin(angle));
      QRadialGradient starch(rim - QPointF(1.5, 2.5), 9);
      const int shade = front ? 0 : 28;
      starch.setColorAt(0, QColor(0xFC - shade, 0xFA - shade, 0xF4 - shade));
      starch.setColorAt(1, QColor(0xC8 - shade, 0xC2 - shade, 0xB6 - shade));
      p.setBrush(starch);
      p.setPen(QPen(QColor(0x9A, 0x92, 0x86), 0.7));
      p.drawEllipse(rim, 7.5, 6.2);
      p.setPen(QPen(QColor(0x9C, 0x94, 0x88, 170), 0.9));
      p.drawLine(inner, rim);
    }
  }
}

QPainterPath FacePath(const Look& look) {
  const double w = look.face_half_width;
  const double chin = look.chin_y;
  QPainterPath face;
  face.moveTo(100, 40);
  face.cubicTo(100 + w * 0.75, 40, 100 + w, 62, 100 + w, 90);
  face.cubicTo(100 + w, 118, 100 + w * 0.62, chin - 6, 100, chin);
  face.cubicTo(100 - w * 0.62, chin - 6, 100 - w, 118, 100 - w, 90);
  face.cubicTo(100 - w, 62, 100 - w * 0.75, 40, 100, 40);
  face.closeSubpath();
  return face;
}

void PaintEars(QPainter& p, const Look& look) {
  const double w = look.face_half_width;
  for (const double side : {-1.0, 1.0}) {
    const QPointF at(100 + side * (w + 1), 100);
    QRadialGradient ear(at, 9);
    ear.setColorAt(0, look.skin_mid);
    ear.setColorAt(1, look.skin_dark);
    p.setPen(Qt::NoPen);
    p.setBrush(ear);
    p.drawEllipse(at, 6.5, 12);
  }
}

void PaintFace(QPainter& p, const Look& look) {
  const QPainterPath face = FacePath(look);
  QRadialGradient skin(QPointF(88, 78), 70);
  skin.setColorAt(0, look.skin_light);
  skin.setColorAt(0.55, look.skin_mid);
  skin.setColorAt(1, look.skin_dark);
  p.setPen(Qt::NoPen);
  p.setBrush(skin);
  p.drawPath(face);
  p.save();
  p.setClipPath(face);
  // Shadow down the far side, warm cheeks, the eye sockets and the temples.
  QLinearGradient side(QPointF(95, 0), QPointF(100 + look.face_half_width, 0));
  side.setColorAt(0, WithAlpha(look.skin_dark, 0));
  side.setColorAt(1, WithAlpha(look.skin_dark, 150));
  p.setBrush(side);
  p.drawRect(QRectF(60, 30, 90, 130));
  QRadialGradient forehead(QPointF(92, 58), 22);
  forehead.setColorAt(0, QColor(255, 246, 232, 110));
  forehead.setColorAt(1, QColor(255, 246, 232, 0));
  p.setBrush(forehead);
  p.drawEllipse(QPointF(92, 58), 24, 18);
  QLinearGradient jaw(QPointF(0, look.chin_y - 30), QPointF(0, look.chin_y));
  jaw.setColorAt(0, WithAlpha(look.skin_dark, 0));
  jaw.setColorAt(1, WithAlpha(look.skin_dark, 120));
  p.setBrush(jaw);
  p.drawRect(QRectF(60, look.chin_y - 30, 80, 32));
  for (const double x : {80.0, 121.0}) {
    QRadialGradient cheek(QPointF(x, 110), 14);
    cheek.setColorAt(0, QColor(0xD8, 0x7A, 0x62, 70));
    cheek.setColorAt(1, QColor(0xD8, 0x7A, 0x62, 0));
    p.setBrush(cheek);
    p.drawEllipse(QPointF(x, 110), 14, 14);
    QRadialGradient socket(QPointF(x + (x < 100 ? 3 : -3), 90), 13);
    socket.setColorAt(0, WithAlpha(look.skin_dark, 95));
    socket.setColorAt(1, WithAlpha(look.skin_dark, 0));
    p.setBrush(socket);
    p.drawEllipse(QPointF(x + (x < 100 ? 3 : -3), 90), 14, 10);
  }
  // Soft folds under the eyes and from the nose to the corners of the mouth.
  p.setBrush(Qt::NoBrush);
  for (const double side : {-1.0, 1.0}) {
    p.setPen(QPen(WithAlpha(look.skin_dark, 60), 2.2, Qt::SolidLine, Qt::RoundCap));
    QPainterPath bag;
    bag.moveTo(100 + side * 9, 97.5);
    bag.quadTo(100 + side * 15, 101.5, 100 + side * 22, 97);
    p.drawPath(bag);
    QPainterPath fold;
    fold.moveTo(100 + side * 9, 114);
    fold.quadTo(100 + side * 15, 122, 100 + side * 13, 132);
    p.setPen(QPen(WithAlpha(look.skin_dark, 70), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(fold);
  }
  p.restore();
}

void PaintEyes(QPainter& p, const Look& look, const QColor& brow) {
  for (const double side : {-1.0, 1.0}) {
    const QPointF centre(100 + side * 15.5, 91);
    QPainterPath eye;
    eye.moveTo(centre + QPointF(-7.5, 0.5));
    eye.cubicTo(centre + QPointF(-4, -4), centre + QPointF(4, -4), centre + QPointF(7.5, 0));
    eye.cubicTo(centre + QPointF(4, 2.8), centre + QPointF(-4, 2.8), centre + QPointF(-7.5, 0.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xDD, 0xCF, 0xC0));
    p.drawPath(eye);
    p.save();
    p.setClipPath(eye);
    const QPointF iris = centre + QPointF(-side * 0.8 - 0.6, -0.3);
    QRadialGradient iris_fill(iris, 3.6);
    iris_fill.setColorAt(0, QColor(0x7A, 0x58, 0x3A));
    iris_fill.setColorAt(1, QColor(0x3A, 0x26, 0x18));
    p.setBrush(iris_fill);
    p.drawEllipse(iris, 3.5, 3.5);
    p.setBrush(QColor(0x12, 0x0C, 0x08));
    p.drawEllipse(iris, 1.5, 1.5);
    p.setBrush(QColor(0, 0, 0, 60));  // the lid's shadow on the eyeball
    p.drawRect(QRectF(centre.x() - 9, centre.y() - 6, 18, 3.6));
    p.restore();
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(iris + QPointF(-1.2, -1.2), 0.8, 0.8);
    // Upper lid line and crease, lower lid, brow.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(look.skin_dark.darker(170), 1.3, Qt::SolidLine, Qt::RoundCap));
    QPainterPath lid;
    lid.moveTo(centre + QPointF(-8.5, 0.8));
    lid.cubicTo(centre + QPointF(-4, -4.8), centre + QPointF(4, -4.8), centre + QPointF(8.5, 0.2));
    p.drawPath(lid);
    p.setPen(QPen(WithAlpha(look.skin_dark.darker(130), 130), 0.9, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(lid.translated(0, -3.2));
    p.drawArc(QRectF(centre.x() - 7, centre.y() - 2, 14, 5.5), 200 * 16, 140 * 16);
    QPainterPath brow_path;
    brow_path.moveTo(centre + QPointF(-side * 9 - 1 * side, -5.5 - (side > 0 ? 0 : 0)));
    brow_path.moveTo(centre + QPointF(-10, -7));
    brow_path.cubicTo(centre + QPointF(-5, -11), centre + QPointF(4, -11.5), centre + QPointF(10, -8));
    p.setPen(QPen(brow, 2.8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(brow_path);
  }
}

void PaintNose(QPainter& p, const Look& look) {
  p.setBrush(Qt::NoBrush);
  // The shadowed side of the bridge and the wing of the nose.
  QPainterPath bridge;
  bridge.moveTo(103, 92);
  bridge.cubicTo(105, 102, 107, 108, 108, 114);
  p.setPen(QPen(WithAlpha(look.skin_dark, 120), 3.0, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(bridge);
  QPainterPath tip;
  tip.moveTo(92, 115);
  tip.cubicTo(94, 120, 106, 121, 109, 115);
  p.setPen(QPen(WithAlpha(look.skin_dark.darker(120), 150), 1.8, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(tip);
  p.setPen(Qt::NoPen);
  p.setBrush(WithAlpha(look.skin_dark.darker(150), 170));
  p.drawEllipse(QPointF(96, 117.5), 2.2, 1.2);
  p.drawEllipse(QPointF(104.5, 117.5), 2.2, 1.2);
  QRadialGradient glint(QPointF(99, 111), 4);
  glint.setColorAt(0, QColor(255, 240, 225, 120));
  glint.setColorAt(1, QColor(255, 240, 225, 0));
  p.setBrush(glint);
  p.drawEllipse(QPointF(99, 111), 4, 4);
}

// A mass of hair or beard: a gradient fill, darker towards its rim, and fine strands following
// `strand_direction`.
void PaintHairMass(QPainter& p, const QPainterPath& mass, const Look& look, std::uint32_t seed,
                   QPointF strand_direction, int strands) {
  const QRectF box = mass.boundingRect();
  QLinearGradient fill(box.topLeft(), box.bottomRight());
  fill.setColorAt(0, look.hair_light);
  fill.setColorAt(1, look.hair_dark);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(mass);
  p.save();
  p.setClipPath(mass);
  QRadialGradient depth(box.center() + QPointF(-box.width() * 0.12, -box.height() * 0.1),
                        std::max(box.width(), box.height()) * 0.62);
  depth.setColorAt(0, WithAlpha(look.hair_light.lighter(112), 70));
  depth.setColorAt(0.6, WithAlpha(look.hair_light, 0));
  depth.setColorAt(1, WithAlpha(look.hair_dark.darker(150), 150));
  p.setBrush(depth);
  p.drawRect(box);
  art::Random random(seed);
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < strands; ++i) {
    const QPointF from(random.Uniform(box.left(), box.right()), random.Uniform(box.top(), box.bottom()));
    const double length = random.Uniform(7, 17);
    const QPointF bend(random.Uniform(-2, 2), random.Uniform(-1.5, 1.5));
    QPainterPath strand;
    strand.moveTo(from);
    strand.quadTo(from + strand_direction * (length / 2) + bend, from + strand_direction * length);
    const bool light = random.Uniform() < 0.55;
    p.setPen(QPen(light ? WithAlpha(look.hair_light.lighter(125), 55)
                        : WithAlpha(look.hair_dark.darker(135), 60),
                  random.Uniform(0.45, 0.95), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(strand);
  }
  p.restore();
}

void PaintGalileoHair(QPainter& p, const Look& look) {
  // Hair only at the sides and back of a bald crown.
  for (const double side : {-1.0, 1.0}) {
    QPainterPath tuft;
    tuft.moveTo(100 + side * 30, 48);
    tuft.cubicTo(100 + side * 44, 52, 100 + side * 48, 72, 100 + side * 46, 96);
    tuft.cubicTo(100 + side * 45, 106, 100 + side * 42, 112, 100 + side * 38, 114);
    tuft.cubicTo(100 + side * 40, 96, 100 + side * 38, 70, 100 + side * 30, 48);
    PaintHairMass(p, tuft, look, 11 + static_cast<int>(side), QPointF(side * 0.3, 1), 140);
  }
}

void PaintGalileoBeard(QPainter& p, const Look& look) {
  QPainterPath beard;
  beard.moveTo(62, 100);
  beard.cubicTo(60, 128, 70, 160, 86, 178);
  beard.cubicTo(93, 186, 107, 186, 114, 178);
  beard.cubicTo(130, 160, 140, 128, 138, 100);
  beard.cubicTo(134, 110, 128, 118, 120, 122);  // along the cheek
  beard.cubicTo(112, 120, 88, 120, 80, 122);
  beard.cubicTo(72, 118, 66, 110, 62, 100);
  beard.closeSubpath();
  PaintHairMass(p, beard, look, 21, QPointF(0.12, 1), 520);
  // The lower lip showing through, then the moustache drooping over the mouth.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x93, 0x55, 0x46));
  p.drawEllipse(QPointF(100, 134), 6, 2.2);
  QPainterPath moustache;
  moustache.moveTo(100, 120);
  moustache.cubicTo(90, 118, 80, 124, 76, 140);
  moustache.cubicTo(84, 134, 92, 132, 100, 131);
  moustache.cubicTo(108, 132, 116, 134, 124, 140);
  moustache.cubicTo(120, 124, 110, 118, 100, 120);
  moustache.closeSubpath();
  PaintHairMass(p, moustache, look, 22, QPointF(0.9, 0.55), 120);
}

void PaintKeplerHair(QPainter& p, const Look& look) {
  QPainterPath hair;
  hair.moveTo(62, 92);
  hair.cubicTo(56, 60, 70, 32, 100, 32);
  hair.cubicTo(130, 32, 144, 60, 138, 92);
  hair.cubicTo(136, 80, 132, 66, 124, 58);
  hair.cubicTo(112, 54, 96, 50, 84, 56);  // the hairline over the forehead
  hair.cubicTo(74, 62, 66, 76, 62, 92);
  hair.closeSubpath();
  PaintHairMass(p, hair, look, 31, QPointF(0.4, 1), 420);
}

void PaintKeplerBeard(QPainter& p, const Look& look) {
  // A pointed beard on the chin and an upturned moustache.
  QPainterPath beard;
  beard.moveTo(86, 134);
  beard.cubicTo(86, 150, 94, 166, 100, 178);
  beard.cubicTo(106, 166, 114, 150, 114, 134);
  beard.cubicTo(108, 138, 92, 138, 86, 134);
  beard.closeSubpath();
  PaintHairMass(p, beard, look, 41, QPointF(0, 1), 160);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xA8, 0x62, 0x52));
  p.drawEllipse(QPointF(100, 130.5), 6.5, 2.2);
  QPainterPath moustache;
  moustache.moveTo(100, 123);
  moustache.cubicTo(92, 121, 82, 124, 76, 120);
  moustache.cubicTo(80, 128, 92, 130, 100, 127);
  moustache.cubicTo(108, 130, 120, 128, 124, 120);
  moustache.cubicTo(118, 124, 108, 121, 100, 123);
  moustache.closeSubpath();
  PaintHairMass(p, moustache, look, 42, QPointF(1, -0.2), 70);
}

}  // namespace

QImage PaintBust(Sitter sitter, QSize size) {
  const Look look = LookOf(sitter);
  QImage canvas(size * kSupersample, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(look.backdrop_dark);
  const double scale = std::max(canvas.width() / kDesignWidth, canvas.height() / kDesignHeight);
  const QPointF offset((canvas.width() - kDesignWidth * scale) / 2,
                       (canvas.height() - kDesignHeight * scale) / 2);
  {
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(offset);
    p.scale(scale, scale);
    PaintBackdrop(p, look);
  }
  art::Blur(canvas, 6 * kSupersample);
  {
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(offset);
    p.scale(scale, scale);
    const bool galileo = sitter == Sitter::kGalileo;
    PaintShoulders(p, look, !galileo);
    PaintNeck(p, look);
    if (galileo) PaintFallingBand(p);
    else PaintRuff(p);
    PaintEars(p, look);
    PaintFace(p, look);
    PaintEyes(p, look, look.hair_dark);
    PaintNose(p, look);
    if (galileo) {
      PaintGalileoHair(p, look);
      PaintGalileoBeard(p, look);
    } else {
      PaintKeplerHair(p, look);
      PaintKeplerBeard(p, look);
    }
  }
  art::Blur(canvas, 1);
  // A darker rim all round, as the varnish of an old painting.
  {
    QPainter p(&canvas);
    QRadialGradient vignette(QPointF(canvas.width() * 0.45, canvas.height() * 0.4),
                             canvas.height() * 0.75);
    vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 120));
    p.fillRect(canvas.rect(), vignette);
  }
  return canvas.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_RGB32);
}

void DrawPortrait(QPainter& painter, Sitter sitter, const QRectF& frame) {
  const QSize size(static_cast<int>(std::lround(frame.width())),
                   static_cast<int>(std::lround(frame.height())));
  art::DrawFramedPicture(painter, PaintBust(sitter, size), frame);
}

}  // namespace portrait
