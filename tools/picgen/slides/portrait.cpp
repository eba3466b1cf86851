/*
 * Paints one of two sitters in layers, back to front, and hands the finished picture to the frame
 * drawing code. DrawPortrait turns the frame into a pixel size, and PaintBust builds an oversized
 * Canvas, fits the 200 × 260 design onto it and runs the painters over it. Each painter works in
 * design units, either straight on the image through Canvas::Sharp or on a blurred layer through
 * Canvas::Soft. The order of calls in PaintBust decides what covers what, so a part that must lie
 * behind another has to be painted earlier. Outlines such as BodyPath, NeckPath and FacePath serve
 * twice, as the filled shape and as the clip for its shading.
 */
#include "portrait.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "art_kit.h"

namespace portrait {
namespace {

// Everything is drawn on a design canvas of 200 × 260 units. The sitter turns a little to the
// viewer's left, so the far side of the face (left) is narrower than the near side; the light
// comes from the upper left, as in most portraits of the period.
constexpr double kDesignWidth = 200;
// PaintBust scales the design to cover the picture, so nothing beyond 0..200 by 0..260 is ever
// seen. Shapes that run off the picture go past these limits on purpose, such as the gown at x =
// -8 and 208 and y = 270, which keeps their outer edges out of sight.
constexpr double kDesignHeight = 260;
// Linear factor: a 180 × 240 picture is painted at 360 × 480 and averaged down at the end, which
// smooths thin strokes such as single hairs.
constexpr int kSupersample = 2;

// Where the features sit on the design canvas, shared by both sitters.
constexpr double kEyeY = 101;
// The brows, nose, mouth and moustaches are placed relative to these constants, but the face
// outline, beards and hair masses use plain canvas numbers. Moving a feature here therefore does
// not move the outlines around it.
constexpr double kFarEyeX = 77;
constexpr double kNearEyeX = 108;
constexpr double kNoseTipY = 124;
constexpr double kMouthY = 137;

// LookOf fills this by position, and nearly every field is a QColor, so swapping two fields here
// would still compile and silently swap the colours.
struct Look {
  QColor skin_light, skin_mid, skin_dark;
  QColor hair_light, hair_dark;
  QColor cloth_light, cloth_dark;
  QColor backdrop_light, backdrop_dark;
  QColor iris;
  // Feeds only the scatter of brush dabs in PaintBackdrop; each hair mass gets its own seed from
  // its caller.
  std::uint32_t seed;
};

Look LookOf(Sitter sitter) {
  if (sitter == Sitter::kGalileo)
    return {QColor(0xEE, 0xC9, 0xA6),
            QColor(0xCF, 0x9A, 0x74),
            QColor(0x86, 0x58, 0x3C),
            QColor(0xC4, 0xA6, 0x88),
            QColor(0x5C, 0x44, 0x32),
            QColor(0x4A, 0x42, 0x3C),
            QColor(0x14, 0x11, 0x0F),
            QColor(0x7E, 0x6A, 0x4C),
            QColor(0x22, 0x1B, 0x14),
            QColor(0x6A, 0x4E, 0x34),
            1609};
  // Every value other than kGalileo ends up here, so a further sitter would need a branch of its
  // own, and PaintBust would need one too, since it also splits on that single test.
  return {QColor(0xF1, 0xD0, 0xB0),
          QColor(0xD6, 0xA4, 0x80),
          QColor(0x8E, 0x60, 0x46),
          QColor(0x6E, 0x50, 0x3A),
          QColor(0x24, 0x19, 0x12),
          QColor(0x48, 0x44, 0x4C),
          QColor(0x13, 0x12, 0x17),
          QColor(0x60, 0x6C, 0x68),
          QColor(0x1A, 0x1E, 0x20),
          QColor(0x4A, 0x3A, 0x2A),
          1611};
}

// Replaces the alpha rather than multiplying it, on a copy, so the caller's colour is untouched.
// Gradients fade to the same colour at alpha 0 so that the hue holds steady on the way out.
QColor WithAlpha(QColor colour, int alpha) {
  colour.setAlpha(alpha);
  return colour;
}

// A soft spot of colour fading to nothing at its rim.
void Dab(QPainter& p, const QPointF& at, double rx, double ry, const QColor& colour) {
  // The gradient is round, so the spot is drawn as a circle with the larger radius and squashed
  // about its centre. For rx = 40 and ry = 18 the radius is 40 and the scale is (1, 0.45), giving
  // half-axes of 40 and 18. At least one radius must be above zero, or the scale divides by zero.
  QRadialGradient fade(at, std::max(rx, ry));
  fade.setColorAt(0, colour);
  fade.setColorAt(1, WithAlpha(colour, 0));
  // The save and restore pair also keeps the caller's pen and brush, so a painter may call Dab
  // between its own strokes without setting them again.
  p.save();
  p.translate(at);
  p.scale(rx / std::max(rx, ry), ry / std::max(rx, ry));
  p.translate(-at);
  p.setPen(Qt::NoPen);
  p.setBrush(fade);
  p.drawEllipse(at, std::max(rx, ry), std::max(rx, ry));
  p.restore();
}

// The canvas the bust is painted on, and the design-to-canvas mapping.
struct Canvas {
  // Soft and Sharp each open their own QPainter on this image and close it before returning.
  // Neither may be called from inside a paint callback of the other's painter on the same image,
  // as a QImage takes one active painter at a time.
  QImage image;
  // Holds a uniform scale and a shift only. Soft relies on that when it reads m11 as the size of
  // one design unit in canvas pixels.
  QTransform design;

  // The fill is needed because a new QImage holds undefined pixels. The layer has the size of the
  // whole canvas, so every Soft call costs a full-size blur, however small the shape.
  QImage NewLayer() const {
    QImage layer(image.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    return layer;
  }
  // Paints with `paint` on a layer of its own, blurs that layer by `blur` design units and lays
  // it over the canvas, inside `clip` when one is given: soft modelling without soft edges.
  void Soft(double blur, const std::function<void(QPainter&)>& paint,
            const QPainterPath& clip = QPainterPath()) {
    QImage layer = NewLayer();
    {
      // The inner block ends this painter before the blur touches the layer's pixels. The callback
      // runs at once and is not kept, so lambdas may capture locals by reference.
      QPainter p(&layer);
      p.setRenderHint(QPainter::Antialiasing);
      p.setTransform(design);
      paint(p);
    }
    // Blur is given in design units and turned into whole canvas pixels. At two pixels per unit, 3
    // gives 3 and 0.8 rounds to 1; at one pixel per unit 0.8 gives 0.4 and rounds to 0, so the
    // lightest softening drops out in small pictures.
    art::Blur(layer, static_cast<int>(std::lround(blur * design.m11() / 2)));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // This painter has no design transform, because the layer is already in canvas pixels, so the
    // clip must be mapped by hand. Clipping after the blur keeps the outline crisp while the
    // shading inside it stays soft. An empty path means no clip.
    if (!clip.isEmpty()) p.setClipPath(design.map(clip));
    p.drawImage(0, 0, layer);
  }
  void Sharp(const std::function<void(QPainter&)>& paint) {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(design);
    paint(p);
  }
};

// A dark, warm backdrop lit from the upper left, with loose brush dabs.
void PaintBackdrop(QPainter& p, const Look& look) {
  QRadialGradient light(QPointF(60, 60), 240);
  light.setColorAt(0, look.backdrop_light);
  light.setColorAt(1, look.backdrop_dark);
  // Goes ten units past the design on all sides, so no antialiased edge of the fill can show at
  // the border of the picture.
  p.fillRect(QRectF(-10, -10, kDesignWidth + 20, kDesignHeight + 20), light);
  art::Random random(look.seed);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 80; ++i) {
    const QPointF at(random.Uniform(-10, 210), random.Uniform(-10, 270));
    const bool lighter = random.Uniform() < 0.5;
    p.setBrush(lighter ? QColor(255, 240, 210, 12) : QColor(0, 0, 0, 18));
    p.save();
    p.translate(at);
    p.rotate(random.Uniform(-50, 50));
    p.drawEllipse(QPointF(0, 0), random.Uniform(10, 34), random.Uniform(4, 12));
    p.restore();
  }
  // The shadow the sitter casts on the wall behind, to the right.
  QRadialGradient cast(QPointF(150, 170), 90);
  cast.setColorAt(0, QColor(0, 0, 0, 70));
  cast.setColorAt(1, QColor(0, 0, 0, 0));
  p.setBrush(cast);
  p.drawEllipse(QPointF(150, 170), 90, 110);
}

// The sides and the bottom lie outside the design area, so only the shoulder line and the neck
// opening are seen as edges.
QPainterPath BodyPath() {
  QPainterPath body;
  body.moveTo(-8, 270);
  body.lineTo(-8, 214);
  body.cubicTo(14, 196, 52, 186, 82, 181);
  body.lineTo(122, 181);
  body.cubicTo(152, 186, 186, 198, 208, 216);
  body.lineTo(208, 270);
  body.closeSubpath();
  return body;
}

// Shoulders and chest in dark cloth.
void PaintGown(QPainter& p, const Look& look) {
  QLinearGradient cloth(QPointF(10, 190), QPointF(190, 262));
  cloth.setColorAt(0, look.cloth_light);
  cloth.setColorAt(0.5, look.cloth_dark);
  cloth.setColorAt(1, look.cloth_dark.darker(140));
  p.setPen(Qt::NoPen);
  p.setBrush(cloth);
  p.drawPath(BodyPath());
}

// Sheen on the lit shoulder and the folds of the cloth, painted soft.
void PaintGownModelling(QPainter& p, const Look& look, bool buttons) {
  Dab(p, QPointF(34, 206), 40, 18, WithAlpha(look.cloth_light.lighter(170), 120));
  Dab(p, QPointF(176, 214), 36, 20, WithAlpha(look.cloth_light.lighter(120), 40));
  p.setBrush(Qt::NoBrush);
  for (const double x : {38.0, 60.0, 80.0, 124.0, 146.0, 170.0}) {
    // Folds on both sides lean towards the neck. At x = 38 the fold runs from (30, 268) up to (48,
    // 200); at x = 170 the sign flips and it runs from (178, 268) to (160, 200). The light stroke
    // is shifted by 3.5 units to the outer side of each fold.
    const double lean = x < 100 ? 1 : -1;
    QPainterPath fold;
    fold.moveTo(x - lean * 8, 268);
    fold.cubicTo(x - lean * 4, 244, x + lean * 2, 226, x + lean * 10, 200);
    p.setPen(QPen(QColor(0, 0, 0, 90), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(fold);
    p.setPen(QPen(WithAlpha(look.cloth_light.lighter(150), 55), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(fold.translated(-3.5 * lean, 0));
  }
  if (buttons) p.setPen(QPen(QColor(0, 0, 0, 110), 2.4));
  if (buttons) p.drawLine(QPointF(99, 190), QPointF(97, 268));  // the opening of the doublet
}

void PaintButtons(QPainter& p) {
  for (int i = 0; i < 4; ++i) {
    // The buttons drift left by 0.4 for every 16 units down, which keeps them on the slanted
    // opening drawn from (99, 190) to (97, 268): that line moves 2 units over 78, or about 0.41
    // per button.
    const QPointF at(98.5 - i * 0.4, 204 + i * 16);
    QRadialGradient brass(at - QPointF(0.8, 0.8), 3.2);
    brass.setColorAt(0, QColor(0xF4, 0xDE, 0x9A));
    brass.setColorAt(1, QColor(0x6A, 0x4C, 0x1C));
    p.setPen(QPen(QColor(0x20, 0x18, 0x10, 160), 0.6));
    p.setBrush(brass);
    p.drawEllipse(at, 2.6, 2.6);
  }
}

QPainterPath NeckPath() {
  QPainterPath neck;
  neck.moveTo(84, 130);
  neck.cubicTo(86, 150, 84, 172, 80, 188);
  neck.lineTo(124, 188);
  neck.cubicTo(120, 170, 120, 150, 124, 128);
  neck.closeSubpath();
  return neck;
}

void PaintNeck(QPainter& p, const Look& look) {
  // Both ends have y = 0 because only the x difference matters: the colour changes across the neck
  // and stays the same all the way down.
  QLinearGradient skin(QPointF(82, 0), QPointF(124, 0));
  skin.setColorAt(0, look.skin_mid);
  skin.setColorAt(0.6, look.skin_mid.darker(112));
  skin.setColorAt(1, look.skin_dark);
  p.setPen(Qt::NoPen);
  p.setBrush(skin);
  p.drawPath(NeckPath());
}

// The head's outline, seen a little from the viewer's left: the near cheek (right) broad, the
// far cheek foreshortened, the chin under the midline.
QPainterPath FacePath() {
  QPainterPath face;
  face.moveTo(98, 52);
  face.cubicTo(121, 52, 135, 68, 135, 92);
  face.cubicTo(135, 112, 129, 130, 117, 142);
  face.cubicTo(108, 150, 100, 154, 92, 153);
  face.cubicTo(84, 152, 77, 146, 73, 138);
  face.cubicTo(69, 130, 67, 120, 68, 111);
  face.cubicTo(65, 105, 64, 97, 66, 90);
  face.cubicTo(66, 66, 78, 52, 98, 52);
  face.closeSubpath();
  return face;
}

// Has to be painted before PaintFaceBase, whose cheek reaches x = 135 near the top of the ear and
// covers its front edge there.
void PaintEar(QPainter& p, const Look& look) {
  const QPointF at(136.5, 107);
  QRadialGradient ear(at + QPointF(-1, -2), 12);
  ear.setColorAt(0, look.skin_mid);
  ear.setColorAt(1, look.skin_dark);
  p.setPen(Qt::NoPen);
  p.setBrush(ear);
  QPainterPath shell;
  shell.moveTo(132, 96);
  shell.cubicTo(138, 90, 145, 96, 143, 106);
  shell.cubicTo(142, 114, 139, 120, 134, 122);
  shell.lineTo(132, 96);
  p.drawPath(shell);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(WithAlpha(look.skin_dark.darker(150), 150), 1.2, Qt::SolidLine, Qt::RoundCap));
  QPainterPath fold;
  fold.moveTo(135, 99);
  fold.cubicTo(140, 97, 141, 106, 138, 112);
  p.drawPath(fold);
}

void PaintFaceBase(QPainter& p, const Look& look) {
  QRadialGradient skin(QPointF(86, 82), 76);
  skin.setColorAt(0, look.skin_light);
  skin.setColorAt(0.6, look.skin_mid);
  skin.setColorAt(1, look.skin_dark);
  p.setPen(Qt::NoPen);
  p.setBrush(skin);
  p.drawPath(FacePath());
}

// The modelling of the face, painted broadly and blurred afterwards: the shaded near side, the
// eye sockets, the shadow the nose casts, warm cheeks and the light on forehead and nose.
void PaintFaceModelling(QPainter& p, const Look& look) {
  // A gradient holds its end colours beyond its ends, so everything left of x = 100 stays clear
  // and everything right of 137 gets the full shade. The rectangles here spill well past the face
  // and rely on the FacePath clip given to Soft in PaintBust.
  QLinearGradient side(QPointF(100, 0), QPointF(137, 0));
  side.setColorAt(0, WithAlpha(look.skin_dark, 0));
  side.setColorAt(1, WithAlpha(look.skin_dark, 170));
  p.setPen(Qt::NoPen);
  p.setBrush(side);
  p.drawRect(QRectF(60, 40, 90, 130));
  QLinearGradient jaw(QPointF(0, 128), QPointF(0, 156));
  jaw.setColorAt(0, WithAlpha(look.skin_dark, 0));
  jaw.setColorAt(1, WithAlpha(look.skin_dark, 130));
  p.setBrush(jaw);
  p.drawRect(QRectF(60, 128, 90, 30));
  const QColor shadow = look.skin_dark.darker(115);
  Dab(p, QPointF(kFarEyeX + 1, kEyeY - 1), 10, 7, WithAlpha(shadow, 110));
  Dab(p, QPointF(kNearEyeX, kEyeY - 1), 13, 8, WithAlpha(shadow, 130));
  Dab(p, QPointF(98, 114), 5, 11, WithAlpha(shadow, 120));  // the nose's shadow on the cheek
  Dab(p, QPointF(92, kNoseTipY + 3), 8, 3, WithAlpha(shadow, 110));
  Dab(p, QPointF(93, kMouthY + 7), 8, 3.5, WithAlpha(shadow, 90));
  Dab(p, QPointF(128, 86), 8, 14, WithAlpha(shadow, 90));  // the near temple
  Dab(p, QPointF(113, 122), 12, 9, QColor(0xD4, 0x72, 0x5C, 70));
  Dab(p, QPointF(76, 120), 8, 8, QColor(0xD4, 0x72, 0x5C, 55));
  const QColor light(0xFF, 0xF2, 0xE2);
  Dab(p, QPointF(88, 72), 22, 13, WithAlpha(light, 120));
  Dab(p, QPointF(75, 112), 6, 7, WithAlpha(light, 80));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(WithAlpha(light, 110), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(91, 102), QPointF(88.5, 119));
  p.setPen(QPen(WithAlpha(shadow, 70), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(102, 120), QPointF(109, 132));  // the fold from the nose to the mouth
}

// One eye, `squeeze` < 1 for the far one, which is seen more from the side.
void PaintEye(QPainter& p, const Look& look, const QPointF& centre, double squeeze) {
  // Only widths follow the squeeze, while heights stay fixed. The far eye at 0.82 has a half-width
  // of 5.33 against 6.5 for the near one, but its iris shrinks by the square root only, from 3.0
  // to about 2.72, so it still reads as nearly round.
  const double w = 6.5 * squeeze;
  p.save();
  p.translate(centre);
  QPainterPath eye;
  eye.moveTo(-w, 0.6);
  eye.cubicTo(-w * 0.5, -3.6, w * 0.45, -3.8, w, -0.4);
  eye.cubicTo(w * 0.5, 2.6, -w * 0.5, 2.8, -w, 0.6);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xDA, 0xCC, 0xBE));
  p.drawPath(eye);
  p.save();
  // Cuts the iris, the pupil and the lid's shadow to the eye opening. The inner restore lifts this
  // clip again, so the catchlight lies on top of the shadow and the lid lines can run past the
  // corners.
  p.setClipPath(eye);
  const QPointF iris(w * 0.22, -0.2);
  QRadialGradient fill(iris, 3.2);
  fill.setColorAt(0, look.iris.lighter(130));
  fill.setColorAt(1, look.iris.darker(160));
  p.setBrush(fill);
  p.drawEllipse(iris, 3.0 * std::sqrt(squeeze), 3.1);
  p.setBrush(QColor(0x10, 0x0B, 0x08));
  p.drawEllipse(iris, 1.3, 1.3);
  p.setBrush(QColor(0, 0, 0, 70));  // the lid's shadow on the eyeball
  p.drawRect(QRectF(-w - 1, -5, 2 * w + 2, 3.4));
  p.restore();
  p.setBrush(QColor(255, 255, 255, 210));
  p.drawEllipse(iris + QPointF(-1.0, -1.1), 0.7, 0.7);
  p.setBrush(Qt::NoBrush);
  QPainterPath lid;
  lid.moveTo(-w - 0.8, 0.8);
  lid.cubicTo(-w * 0.5, -4.4, w * 0.45, -4.6, w + 0.6, -0.2);
  p.setPen(QPen(look.skin_dark.darker(190), 1.4, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(lid);
  p.setPen(QPen(WithAlpha(look.skin_dark.darker(130), 120), 0.9, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(lid.translated(0.3, -2.8));
  p.setPen(QPen(WithAlpha(look.skin_dark.darker(120), 110), 0.8, Qt::SolidLine, Qt::RoundCap));
  QPainterPath lower;
  lower.moveTo(-w * 0.8, 1.6);
  lower.quadTo(0, 3.8, w * 0.9, 0.8);
  p.drawPath(lower);
  p.restore();
}

void PaintBrows(QPainter& p, const QColor& colour, double weight) {
  QPainterPath far_brow;
  far_brow.moveTo(68, kEyeY - 6);
  far_brow.cubicTo(71, kEyeY - 10.5, 79, kEyeY - 11.5, 85, kEyeY - 9);
  QPainterPath near_brow;
  near_brow.moveTo(98, kEyeY - 9);
  near_brow.cubicTo(104, kEyeY - 12.5, 113, kEyeY - 12, 119, kEyeY - 7.5);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(WithAlpha(colour, 150), weight, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(far_brow);
  p.drawPath(near_brow);
  p.setPen(QPen(WithAlpha(colour, 90), weight * 0.5, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(far_brow.translated(0.5, 1.4));
  p.drawPath(near_brow.translated(-0.5, 1.4));
}

// The nose, turned with the head: its ridge against the far cheek, the wing on the near side.
void PaintNose(QPainter& p, const Look& look) {
  const QColor line = WithAlpha(look.skin_dark.darker(130), 150);
  p.setBrush(Qt::NoBrush);
  QPainterPath ridge;
  ridge.moveTo(88, kEyeY + 2);
  ridge.cubicTo(87, kEyeY + 10, 85, kEyeY + 17, 84.5, kNoseTipY - 2);
  p.setPen(QPen(WithAlpha(look.skin_dark, 90), 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(ridge);
  QPainterPath base;
  base.moveTo(84.5, kNoseTipY - 2.5);
  base.cubicTo(84, kNoseTipY + 1.5, 88, kNoseTipY + 2.5, 91, kNoseTipY + 1);
  base.cubicTo(94, kNoseTipY + 2.5, 99, kNoseTipY + 2, 100, kNoseTipY - 1.5);
  base.cubicTo(101, kNoseTipY - 4, 99.5, kNoseTipY - 6, 97.5, kNoseTipY - 5.5);
  p.setPen(QPen(line, 1.3, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(base);
  p.setPen(Qt::NoPen);
  p.setBrush(WithAlpha(look.skin_dark.darker(170), 170));
  p.drawEllipse(QPointF(88.3, kNoseTipY + 0.4), 1.6, 0.9);
  p.drawEllipse(QPointF(95.6, kNoseTipY + 0.6), 2.0, 1.0);
  Dab(p, QPointF(88.5, kNoseTipY - 3), 3.2, 2.6, QColor(255, 244, 232, 150));
}

// The lips are filled first and the dark parting line comes last, to cover the seam between them.
// The beard painters run later, so the moustache lies over the upper lip.
void PaintMouth(QPainter& p, const Look& look, const QColor& lip) {
  QPainterPath upper;
  upper.moveTo(83, kMouthY + 0.5);
  upper.cubicTo(87, kMouthY - 2.5, 90, kMouthY - 1.5, 92, kMouthY - 1.2);
  upper.cubicTo(95, kMouthY - 2.5, 100, kMouthY - 2, 104, kMouthY + 0.5);
  upper.cubicTo(98, kMouthY + 1, 88, kMouthY + 1, 83, kMouthY + 0.5);
  p.setPen(Qt::NoPen);
  p.setBrush(lip.darker(125));
  p.drawPath(upper);
  QPainterPath lower;
  lower.moveTo(84, kMouthY + 1);
  lower.cubicTo(88, kMouthY + 5.5, 99, kMouthY + 5.5, 103, kMouthY + 1);
  lower.closeSubpath();
  p.setBrush(lip);
  p.drawPath(lower);
  Dab(p, QPointF(92, kMouthY + 2.6), 4, 1.3, QColor(255, 230, 220, 90));
  p.setPen(QPen(WithAlpha(look.skin_dark.darker(200), 200), 0.9, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawLine(QPointF(83, kMouthY + 0.6), QPointF(104, kMouthY + 0.6));
}

using Flow = std::function<QPointF(const QPointF&)>;

// A mass of hair: a gradient fill, then broad soft locks and fine strands that follow `flow`,
// the direction the hair lies at each point, and stray a little past the outline.
void PaintHairMass(Canvas& canvas, const QPainterPath& mass, const Look& look, std::uint32_t seed,
                   const Flow& flow, int strands, double lightness = 0) {
  // Strands start anywhere in this box and not just inside the mass, so a slim or curved mass
  // shows far fewer fine strands than the count passed in.
  const QRectF box = mass.boundingRect();
  // A factor of 100 leaves the colour as it is, so lightness is a percentage on top: 10 brightens
  // the light tone by a tenth.
  const QColor light = look.hair_light.lighter(static_cast<int>(100 + lightness));
  const QColor dark = look.hair_dark;
  auto strand = [&](art::Random& random, double min_length, double max_length) {
    QPointF at(random.Uniform(box.left(), box.right()), random.Uniform(box.top(), box.bottom()));
    const double length = random.Uniform(min_length, max_length);
    QPainterPath path;
    path.moveTo(at);
    // One sway is drawn per strand and turns the flow by up to about 14 degrees either way, so
    // neighbouring hairs cross a little but each keeps its own bend.
    const double sway = random.Uniform(-0.25, 0.25);
    for (int step = 0; step < 4; ++step) {
      QPointF d = flow(at);
      d = QPointF(d.x() - sway * d.y(), d.y() + sway * d.x());
      const double norm = std::hypot(d.x(), d.y());
      // The step is divided by the length of d, so only the direction of `flow` counts. With flow
      // (0, 1), sway 0.25 and length 20, d is (-0.25, 1) and each of the four steps moves by about
      // (-1.2, 4.9). The lower bound avoids dividing by zero where the flow vanishes; such a
      // strand stays where it is.
      at += d * (length / 4 / std::max(norm, 1e-6));
      path.lineTo(at);
    }
    return path;
  };
  QPainterPathStroker fringe;
  fringe.setWidth(3);
  // The stroke is centred on the outline, so a width of 3 lets fine strands stray 1.5 units
  // outside the mass before they are clipped.
  const QPainterPath wisps = mass.united(fringe.createStroke(mass));
  canvas.Soft(1.6, [&](QPainter& p) {
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, light);
    fill.setColorAt(1, dark);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(mass);
    p.setClipPath(mass);
    QRadialGradient depth(box.center() + QPointF(-box.width() * 0.15, -box.height() * 0.15),
                          std::max(box.width(), box.height()) * 0.7);
    depth.setColorAt(0, WithAlpha(light.lighter(110), 60));
    depth.setColorAt(0.55, WithAlpha(light, 0));
    depth.setColorAt(1, WithAlpha(dark.darker(160), 170));
    p.setBrush(depth);
    p.drawRect(box);
    art::Random random(seed);
    p.setBrush(Qt::NoBrush);
    // Integer division: 900 strands give 112 broad locks, and 50 give 6.
    for (int i = 0; i < strands / 8; ++i) {
      const bool lit = random.Uniform() < 0.5;
      p.setPen(QPen(lit ? WithAlpha(light.lighter(115), 70) : WithAlpha(dark.darker(140), 80),
                    random.Uniform(2.2, 3.6), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPath(strand(random, 14, 26));
    }
  });
  canvas.Sharp([&](QPainter& p) {
    p.setClipPath(wisps);
    // A different seed from the soft locks, so the fine strands do not retrace the same random
    // sequence: seed 11 becomes 78.
    art::Random random(seed * 7 + 1);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < strands; ++i) {
      const QPainterPath path = strand(random, 8, 20);
      // Drops strands that start outside the mass; without it, hairs could begin in the fringe and
      // look detached. The skip comes before tone and width are drawn, so changing the outline
      // also reshuffles the strands that follow.
      if (!mass.contains(path.pointAtPercent(0))) continue;
      const double tone = random.Uniform();
      const QColor colour = tone < 0.45  ? WithAlpha(light.lighter(130), 70)
                            : tone < 0.8 ? WithAlpha(dark.darker(130), 70)
                                         : WithAlpha(light, 90);
      p.setPen(QPen(colour, random.Uniform(0.35, 0.8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPath(path);
    }
  });
}

// --- The flat white collar and the ruff ---------------------------------------------------------

void PaintFallingBand(Canvas& canvas) {
  // The outline is used three times: shifted right and down for the shadow on the gown, as the
  // linen itself, and as the clip that keeps the chin's shade off the cloth around it.
  QPainterPath band;
  band.moveTo(82, 176);
  band.cubicTo(62, 182, 48, 196, 52, 216);
  band.cubicTo(68, 228, 90, 226, 98, 212);
  band.cubicTo(106, 226, 132, 228, 148, 216);
  band.cubicTo(152, 196, 140, 182, 122, 176);
  band.closeSubpath();
  canvas.Soft(2.5, [&](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 120));
    p.drawPath(band.translated(2, 4));  // its shadow on the gown
  });
  canvas.Sharp([&](QPainter& p) {
    QLinearGradient linen(QPointF(50, 176), QPointF(150, 226));
    linen.setColorAt(0, QColor(0xF8, 0xF4, 0xEA));
    linen.setColorAt(0.55, QColor(0xE2, 0xDB, 0xCD));
    linen.setColorAt(1, QColor(0xAE, 0xA6, 0x98));
    p.setPen(QPen(QColor(0x9E, 0x96, 0x88), 0.6));
    p.setBrush(linen);
    p.drawPath(band);
  });
  canvas.Soft(
      2,
      [&](QPainter& p) {
        Dab(p, QPointF(100, 180), 32, 14, QColor(60, 44, 30, 150));  // under the chin and beard
        Dab(p, QPointF(130, 206), 18, 12, QColor(60, 50, 40, 70));
        p.setPen(QPen(QColor(0x80, 0x78, 0x6C, 170), 1.4));
        p.drawLine(QPointF(98, 188), QPointF(98, 211));
      },
      band);
}

// The ruff in two halves: the back half before the neck, the front half after it, so the neck
// rises out of the ring.
constexpr QPointF kRuffCentre(99, 165);
// Shared by the disc, both halves of the pleats and the neck's clip in PaintBust, so the parts
// stay in line when the ruff is resized or moved.
constexpr double kRuffRx = 45, kRuffRy = 12.5;

void PaintRuffPleats(QPainter& p, bool front_half) {
  const int pleats = 32;
  for (int i = 0; i < pleats; ++i) {
    // The half step keeps pleats off the angles 0 and 180 degrees, where the sine is zero and the
    // front or back choice would hang on rounding. The 32 pleats split evenly, 16 to each half.
    const double angle = 2 * std::numbers::pi * (i + 0.5) / pleats;
    // y grows downwards, so a positive sine is the lower rim, the part nearest the viewer.
    const bool front = std::sin(angle) > 0;
    if (front != front_half) continue;
    const QPointF rim = kRuffCentre + QPointF(kRuffRx * std::cos(angle), kRuffRy * std::sin(angle));
    const double lit = 0.5 - 0.5 * std::cos(angle + 0.6);  // darker towards the right
    // Runs from 0 to 40 in front and from 40 to 80 at the back, which sets the far half of the
    // ring back. The largest value still leaves the lowest channel at 0xB0 - 80 = 96, well inside
    // the range of a colour.
    const int shade = static_cast<int>((front ? 0 : 40) + 40 * lit);
    QRadialGradient starch(rim - QPointF(1.5, 2), 7);
    starch.setColorAt(0, QColor(0xFC - shade / 2, 0xFA - shade / 2, 0xF4 - shade / 2));
    starch.setColorAt(1, QColor(0xC4 - shade, 0xBC - shade, 0xB0 - shade));
    p.setBrush(starch);
    p.setPen(QPen(QColor(0x8C, 0x84, 0x78, 200), 0.6));
    p.drawEllipse(rim, 6, 5);
    // The hollow of the pleat, a little shadow on its inner side.
    p.setPen(QPen(QColor(0x8A, 0x80, 0x72, 140), 0.8, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so this
    // goes from 200 to 340 degrees through the bottom of the pleat.
    p.drawArc(QRectF(rim.x() - 2.8, rim.y() - 2.4, 5.6, 4.8), 200 * 16, 140 * 16);
  }
}

void PaintRuffBack(Canvas& canvas) {
  canvas.Soft(3, [&](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 130));
    p.drawEllipse(kRuffCentre + QPointF(3, 7), kRuffRx + 2, kRuffRy + 4);
  });
  canvas.Sharp([&](QPainter& p) {
    QRadialGradient linen(kRuffCentre + QPointF(-12, -5), kRuffRx);
    linen.setColorAt(0, QColor(0xC8, 0xC2, 0xB6));
    linen.setColorAt(1, QColor(0x8E, 0x86, 0x7A));
    p.setPen(Qt::NoPen);
    p.setBrush(linen);
    p.drawEllipse(kRuffCentre, kRuffRx, kRuffRy);
    PaintRuffPleats(p, false);
  });
}

void PaintRuffFront(Canvas& canvas) {
  canvas.Sharp([&](QPainter& p) { PaintRuffPleats(p, true); });
}

// --- The two sitters ------------------------------------------------------------------------

void PaintGalileoHair(Canvas& canvas, const Look& look) {
  // A bald crown: hair only round the back of the head and a thin lock at the far temple.
  QPainterPath back;
  back.moveTo(124, 62);
  back.cubicTo(140, 70, 146, 90, 146, 106);
  back.cubicTo(146, 120, 142, 132, 134, 138);
  back.cubicTo(132, 126, 130, 110, 132, 96);
  back.cubicTo(132, 82, 130, 72, 124, 62);
  back.closeSubpath();
  // The flow turns outwards on the way down: at y = 60 it is (0.35, 1), at y = 140 it is (0.35,
  // 0.5).
  PaintHairMass(
      canvas, back, look, 11,
      [](const QPointF& at) { return QPointF(0.35, 1 - (at.y() - 60) / 160); }, 220, 10);
  QPainterPath temple;
  temple.moveTo(70, 72);
  temple.cubicTo(64, 80, 62, 94, 64, 104);
  temple.cubicTo(66, 98, 67, 90, 70, 84);
  temple.closeSubpath();
  PaintHairMass(
      canvas, temple, look, 12, [](const QPointF&) { return QPointF(-0.3, 1); }, 50, 10);
}

void PaintGalileoBeard(Canvas& canvas, const Look& look) {
  QPainterPath beard;
  beard.moveTo(133, 112);
  beard.cubicTo(136, 136, 130, 166, 114, 182);
  beard.cubicTo(106, 190, 92, 194, 84, 186);
  beard.cubicTo(72, 174, 66, 150, 68, 116);
  beard.cubicTo(72, 128, 76, 136, 82, 141);  // along the far cheek to the mouth
  beard.cubicTo(86, 146, 100, 146, 105, 141);
  beard.cubicTo(114, 134, 124, 124, 133, 112);  // up the near cheek
  beard.closeSubpath();
  // Hair fans out from x = 96: the flow leans left by 0.35 at x = 68 and right by about 0.46 at x
  // = 133.
  PaintHairMass(
      canvas, beard, look, 21, [](const QPointF& at) { return QPointF((at.x() - 96) / 80, 1); },
      900);
  QPainterPath moustache;
  moustache.moveTo(92, kNoseTipY + 5);
  moustache.cubicTo(84, kNoseTipY + 5, 79, kMouthY - 2, 77, kMouthY + 7);
  moustache.cubicTo(82, kMouthY + 1, 88, kMouthY - 0.5, 93, kMouthY - 0.8);
  moustache.cubicTo(99, kMouthY - 0.5, 106, kMouthY + 1, 111, kMouthY + 6);
  moustache.cubicTo(109, kMouthY - 3, 102, kNoseTipY + 5, 92, kNoseTipY + 5);
  moustache.closeSubpath();
  PaintHairMass(
      canvas, moustache, look, 22,
      [](const QPointF& at) { return QPointF(at.x() < 93 ? -1 : 1, 0.7); }, 160, 15);
}

void PaintKeplerHair(Canvas& canvas, const Look& look) {
  // Short dark hair brushed back from a high forehead, over the crown and behind the ear.
  QPainterPath hair;
  hair.moveTo(67, 92);
  hair.cubicTo(62, 62, 78, 44, 100, 44);
  hair.cubicTo(126, 44, 144, 62, 146, 90);
  hair.cubicTo(147, 104, 146, 116, 143, 122);
  hair.cubicTo(142, 110, 140, 100, 136, 94);  // behind the ear
  hair.cubicTo(134, 90, 134, 84, 131, 80);    // the near temple
  hair.cubicTo(126, 70, 116, 64, 104, 64);
  hair.cubicTo(96, 64, 90, 68, 86, 66);  // the hairline over a high forehead
  hair.cubicTo(77, 68, 70, 78, 67, 96);
  hair.closeSubpath();
  // Strands rise at the hairline, lie level at y = 75 and fall below it, while always running to
  // the right: (0.9, -0.5) at (80, 50) becomes about (1.6, 0.5) at (146, 100).
  PaintHairMass(
      canvas, hair, look, 31,
      [](const QPointF& at) {
        return QPointF(0.9 + (at.x() - 80) / 90, -0.5 + (at.y() - 50) / 50);
      },
      700);
}

void PaintKeplerBeard(Canvas& canvas, const Look& look) {
  QPainterPath beard;
  beard.moveTo(84, 144);
  beard.cubicTo(84, 158, 90, 172, 94, 184);
  beard.cubicTo(100, 172, 106, 158, 106, 144);
  beard.cubicTo(100, 148, 90, 148, 84, 144);
  beard.closeSubpath();
  // The reverse of the other beard's flow: strands lean in towards x = 94, by 0.25 at x = 84 and
  // -0.3 at x = 106, and so gather at the pointed tip.
  PaintHairMass(
      canvas, beard, look, 41, [](const QPointF& at) { return QPointF((94 - at.x()) / 40, 1); },
      240, 10);
  QPainterPath moustache;
  moustache.moveTo(93, kNoseTipY + 4);
  moustache.cubicTo(86, kNoseTipY + 4, 80, kMouthY - 1, 74, kMouthY - 6);
  moustache.cubicTo(78, kMouthY + 1, 86, kMouthY + 1, 93, kMouthY - 1);
  moustache.cubicTo(100, kMouthY + 1, 110, kMouthY + 1, 116, kMouthY - 7);
  moustache.cubicTo(110, kMouthY - 2, 100, kNoseTipY + 4, 93, kNoseTipY + 4);
  moustache.closeSubpath();
  PaintHairMass(
      canvas, moustache, look, 42,
      [](const QPointF& at) { return QPointF(at.x() < 93 ? -1 : 1, -0.15); }, 140, 10);
}

}  // namespace

// Both sides of `size` must be positive, since a QImage with a zero side is null and has no pixels
// to paint on.
QImage PaintBust(Sitter sitter, QSize size) {
  const Look look = LookOf(sitter);
  const bool galileo = sitter == Sitter::kGalileo;
  Canvas canvas{QImage(size * kSupersample, QImage::Format_ARGB32_Premultiplied), QTransform()};
  canvas.image.fill(look.backdrop_dark);
  // The larger ratio makes the design cover the canvas, and what sticks out is cropped evenly. For
  // a 360 × 480 canvas the ratios are 1.8 and about 1.846; the second wins, the design becomes
  // about 369 wide and the shift in x is about -4.6.
  const double scale =
      std::max(canvas.image.width() / kDesignWidth, canvas.image.height() / kDesignHeight);
  canvas.design.translate((canvas.image.width() - kDesignWidth * scale) / 2,
                          (canvas.image.height() - kDesignHeight * scale) / 2);
  // QTransform applies the latest call first, so points are scaled and then shifted. The shift is
  // in canvas pixels; scaling before translating would multiply it by the scale.
  canvas.design.scale(scale, scale);

  canvas.Sharp([&](QPainter& p) { PaintBackdrop(p, look); });
  // Only the backdrop is on the canvas yet, so this melts the dabs without touching the sitter.
  // The radius is in canvas pixels, not design units, so it does not grow with the picture.
  art::Blur(canvas.image, 6 * kSupersample);
  canvas.Sharp([&](QPainter& p) { PaintGown(p, look); });
  canvas.Soft(
      3, [&](QPainter& p) { PaintGownModelling(p, look, !galileo); }, BodyPath());
  if (!galileo) canvas.Sharp(PaintButtons);
  if (galileo)
    PaintGalileoHair(canvas, look);
  else
    PaintRuffBack(canvas);
  canvas.Sharp([&](QPainter& p) {
    // The neck path reaches down to y = 188, and uncut it would cover the front of the ruff's
    // disc. The clip stops it at 165 + 6 = 171, and the front pleats are then painted over that
    // region.
    if (!galileo) p.setClipRect(QRectF(0, 0, kDesignWidth, kRuffCentre.y() + 6));  // into the ruff
    PaintNeck(p, look);
  });
  canvas.Soft(
      3,
      [&](QPainter& p) {
        Dab(p, QPointF(104, 150), 26, 12,
            WithAlpha(look.skin_dark.darker(150), 200));  // under the jaw
        Dab(p, QPointF(122, 165), 6, 22, WithAlpha(look.skin_dark.darker(130), 120));
      },
      NeckPath());
  if (galileo)
    PaintFallingBand(canvas);
  else
    PaintRuffFront(canvas);
  canvas.Sharp([&](QPainter& p) {
    PaintEar(p, look);
    PaintFaceBase(p, look);
  });
  canvas.Soft(
      5, [&](QPainter& p) { PaintFaceModelling(p, look); }, FacePath());
  canvas.Soft(0.8, [&](QPainter& p) {
    PaintEye(p, look, QPointF(kFarEyeX, kEyeY), 0.82);
    PaintEye(p, look, QPointF(kNearEyeX, kEyeY), 1.0);
    PaintNose(p, look);
    PaintMouth(p, look, galileo ? QColor(0x9A, 0x5C, 0x4C) : QColor(0xB0, 0x68, 0x58));
  });
  canvas.Soft(1.2, [&](QPainter& p) {
    PaintBrows(p, galileo ? look.hair_dark.lighter(115) : look.hair_dark, galileo ? 2.8 : 2.4);
  });
  // Facial hair goes on last, over the finished mouth and cheeks. The first sitter's head hair was
  // painted before the neck and the ear so that it falls behind them, while the other sitter's
  // crosses the forehead and must come after the face.
  if (galileo) {
    PaintGalileoBeard(canvas, look);
  } else {
    PaintKeplerHair(canvas, look);
    PaintKeplerBeard(canvas, look);
  }
  art::Blur(canvas.image, 1);
  // A darker rim all round, as the varnish of an old painting.
  {
    QPainter p(&canvas.image);
    // Works in canvas pixels, with the centre up and to the left to match the light. On a canvas
    // 520 high the radius is 390: the middle stays clear out to 195, then darkens up to the rim
    // and holds that shade beyond it.
    QRadialGradient vignette(QPointF(canvas.image.width() * 0.45, canvas.image.height() * 0.38),
                             canvas.image.height() * 0.75);
    vignette.setColorAt(0.5, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 130));
    p.fillRect(canvas.image.rect(), vignette);
  }
  // The canvas is an exact multiple of `size`, so ignoring the aspect ratio distorts nothing. The
  // format without alpha suits a picture that is opaque throughout.
  return canvas.image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_RGB32);
}

void DrawPortrait(QPainter& painter, Sitter sitter, const QRectF& frame) {
  // Frame units are taken as pixels and rounded to whole ones, so 180.4 × 239.6 is painted at 180
  // × 240. A scale set on `painter` is not taken into account, and the bust is painted afresh on
  // every call.
  const QSize size(static_cast<int>(std::lround(frame.width())),
                   static_cast<int>(std::lround(frame.height())));
  art::DrawFramedPicture(painter, PaintBust(sitter, size), frame);
}

}  // namespace portrait
