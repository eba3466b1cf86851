// The "Рефлектор" slide: the definition, the ray diagram of a reflector's tube, a telescope dome on
// a desert summit at dusk and the caption of a present-day giant reflector.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "art_kit.h"
#include "slide_style.h"
#include "slides.h"
#include "tube_rays.h"

using namespace slide_style;

namespace {

// --- The ray diagram of the tube --------------------------------------------------------------

// A thin silvered surface drawn as a thick stroke along `path`.
void DrawMirror(QPainter& p, const QPainterPath& path, double thickness) {
  p.save();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0x3C, 0x44, 0x4E), thickness + 2, Qt::SolidLine, Qt::FlatCap));
  p.drawPath(path);
  const QRectF box = path.boundingRect();
  QLinearGradient silver(box.topLeft(), box.bottomRight());
  silver.setColorAt(0, QColor(0xF4, 0xF8, 0xFC));
  silver.setColorAt(0.5, QColor(0xA8, 0xB4, 0xC0));
  silver.setColorAt(1, QColor(0xE8, 0xEE, 0xF4));
  p.setPen(QPen(QBrush(silver), thickness, Qt::SolidLine, Qt::FlatCap));
  p.drawPath(path);
  p.restore();
}

void DrawReflectorDiagram(QPainter& p, const QRectF& panel) {
  art::DrawDiagramPanel(p, panel);
  p.save();
  p.setClipRect(panel.adjusted(1, 1, -1, -1));
  p.translate(panel.left() + 70, panel.top() + 214);
  p.rotate(-24);
  // Local x runs up the tube from the main mirror at its lower end. The concave mirror sends the
  // light back up towards its focus; a flat mirror at 45 degrees, before the focus, turns it out
  // through the side, so the focus falls just outside the tube, one eyepiece focal length before
  // the eyepiece, which makes the light parallel again for the eye.
  const double length = 360;
  const tube_rays::Reflector tube{.mirror_x = 10,
                                  .mirror_depth = 6,
                                  .radius = 40,
                                  .focal = 318,
                                  .focus_out = 62,
                                  .eyepiece_focal = 40,
                                  .enter_x = 470,
                                  .exit_y = 124,
                                  .heights = {-30, -16, 16, 30}};
  const double radius = tube.radius;
  const double flat_x = tube_rays::FlatX(tube);
  const double eyepiece_y = tube_rays::EyepieceY(tube);
  const double eye_y = tube.exit_y + 18;
  // The eyepiece's draw tube on the side, then the main tube.
  QLinearGradient draw_tube(flat_x - 14, 0, flat_x + 14, 0);
  draw_tube.setColorAt(0, QColor(0x1A, 0x20, 0x28));
  draw_tube.setColorAt(0.35, QColor(0x56, 0x60, 0x6C));
  draw_tube.setColorAt(1, QColor(0x12, 0x16, 0x1C));
  p.setPen(Qt::NoPen);
  p.setBrush(draw_tube);
  p.drawRect(QRectF(flat_x - 14, radius - 2, 28, eyepiece_y + 8 - radius));
  art::DrawTube(p, length, radius);
  art::DrawRays(p, tube_rays::Trace(tube));
  // The main mirror's hollow is drawn deeper than a true paraboloid of this focal length would
  // be, so that it reads as concave; the traced rays meet its drawn surface.
  QPainterPath main_mirror;
  for (int i = -38; i <= 38; i += 2) {
    const QPointF point(tube_rays::MirrorSurfaceX(tube, i) - 3, i);
    if (i == -38)
      main_mirror.moveTo(point);
    else
      main_mirror.lineTo(point);
  }
  DrawMirror(p, main_mirror, 5);
  // The flat mirror on its stalk.
  p.setPen(QPen(QColor(0x50, 0x58, 0x62), 1.5));
  p.drawLine(QPointF(flat_x + 4, -4), QPointF(flat_x + 4, -radius));
  QPainterPath flat;
  flat.moveTo(flat_x - 9, -9);
  flat.lineTo(flat_x + 9, 9);
  DrawMirror(p, flat, 4);
  // The eyepiece lens across the sideways beam.
  p.save();
  p.translate(flat_x, eyepiece_y);
  p.rotate(90);
  art::DrawLens(p, 0, 12, 6);
  p.restore();
  art::DrawEye(p, QPointF(flat_x, eye_y), 24, 90);
  p.restore();
}

// --- The dome on a desert summit at dusk ------------------------------------------------------

QImage DuskDomePicture(int width, int height) {
  QImage picture = art::NewPicture(width, height);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const double w = width;
  const double h = height;
  QLinearGradient sky(0, 0, 0, h * 0.75);
  sky.setColorAt(0, QColor(0x14, 0x18, 0x40));
  sky.setColorAt(0.35, QColor(0x3E, 0x34, 0x6C));
  sky.setColorAt(0.62, QColor(0x9A, 0x56, 0x6E));
  sky.setColorAt(0.85, QColor(0xEA, 0x8E, 0x52));
  sky.setColorAt(1, QColor(0xFA, 0xD2, 0x8A));
  p.fillRect(picture.rect(), sky);
  art::DrawStars(p, QRectF(0, 0, w, h * 0.3), 45, 23);
  // The afterglow low on the left where the Sun went down.
  QRadialGradient glow(QPointF(w * 0.12, h * 0.74), w * 0.6);
  glow.setColorAt(0, QColor(0xFF, 0xE0, 0x9A, 170));
  glow.setColorAt(1, QColor(0xFF, 0xB0, 0x60, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawRect(picture.rect());
  // Far ranges, hazy and violet, then nearer ones browner.
  auto ridge = [&](const std::vector<QPointF>& crest, const QColor& top, const QColor& bottom) {
    QPainterPath path;
    path.moveTo(0, h);
    for (const QPointF& point : crest) path.lineTo(point);
    path.lineTo(w, h);
    path.closeSubpath();
    QLinearGradient fill(0, path.boundingRect().top(), 0, h);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setBrush(fill);
    p.drawPath(path);
  };
  ridge({{0, h * 0.7},
         {w * 0.1, h * 0.66},
         {w * 0.22, h * 0.69},
         {w * 0.38, h * 0.63},
         {w * 0.5, h * 0.67},
         {w * 0.68, h * 0.62},
         {w * 0.84, h * 0.66},
         {w, h * 0.64}},
        QColor(0x8C, 0x6A, 0x86), QColor(0xA8, 0x7C, 0x7E));
  ridge({{0, h * 0.8},
         {w * 0.14, h * 0.76},
         {w * 0.28, h * 0.79},
         {w * 0.36, h * 0.77},
         {w * 0.8, h * 0.8},
         {w, h * 0.76}},
        QColor(0x8E, 0x5E, 0x52), QColor(0x7A, 0x50, 0x44));
  // The summit: a broad desert peak, lit warm on the left and in shade on the right.
  QPainterPath peak;
  peak.moveTo(-w * 0.02, h * 0.9);
  peak.cubicTo(w * 0.1, h * 0.84, w * 0.16, h * 0.8, w * 0.22, h * 0.76);
  peak.cubicTo(w * 0.27, h * 0.73, w * 0.3, h * 0.74, w * 0.34, h * 0.69);
  peak.cubicTo(w * 0.4, h * 0.6, w * 0.44, h * 0.54, w * 0.5, h * 0.53);
  peak.lineTo(w * 0.78, h * 0.53);
  peak.cubicTo(w * 0.84, h * 0.56, w * 0.88, h * 0.62, w * 0.93, h * 0.64);
  peak.cubicTo(w * 0.97, h * 0.66, w * 1.0, h * 0.7, w * 1.02, h * 0.72);
  peak.lineTo(w * 1.02, h);
  peak.lineTo(-w * 0.02, h);
  peak.closeSubpath();
  QLinearGradient rock(w * 0.2, 0, w * 0.95, 0);
  rock.setColorAt(0, QColor(0xC8, 0x84, 0x52));
  rock.setColorAt(0.5, QColor(0x9C, 0x62, 0x40));
  rock.setColorAt(1, QColor(0x4A, 0x30, 0x2A));
  p.setBrush(rock);
  p.drawPath(peak);
  p.save();
  p.setClipPath(peak);
  // Ridges down the slopes: light faces towards the afterglow, shaded ones away from it,
  // softened so that they read as folds of the rock.
  QImage folds = art::NewPicture(width, height);
  {
    QPainter f(&folds);
    f.setRenderHint(QPainter::Antialiasing);
    f.setPen(Qt::NoPen);
    art::Random random(31);
    for (int i = 0; i < 9; ++i) {
      const double top_x = w * (0.42 + 0.05 * i) + random.Uniform(-6, 6);
      const double top_y = h * 0.56 + std::abs(top_x - w * 0.64) * 0.4;
      const double spread = random.Uniform(0.5, 1.3);
      const double foot_x = w * 0.62 + (top_x - w * 0.62) * 2.6 * spread;
      QPolygonF light{{top_x, top_y}, {foot_x - 10, h}, {foot_x + 22, h}};
      QPolygonF shade{{top_x + 2, top_y}, {foot_x + 22, h}, {foot_x + 60, h}};
      f.setBrush(QColor(0xFF, 0xD8, 0xA8, 50));
      f.drawPolygon(light);
      f.setBrush(QColor(0x30, 0x18, 0x14, 60));
      f.drawPolygon(shade);
    }
  }
  art::Blur(folds, 3);
  p.drawImage(0, 0, folds);
  QPainterPath road;
  road.moveTo(w * 0.3, h);
  road.cubicTo(w * 0.6, h * 0.92, w * 0.75, h * 0.86, w * 0.5, h * 0.76);
  road.cubicTo(w * 0.36, h * 0.7, w * 0.5, h * 0.6, w * 0.6, h * 0.56);
  p.setPen(QPen(QColor(0xE4, 0xC4, 0x9C, 150), 3));
  p.drawPath(road);
  p.restore();
  // Dark rocks in the foreground.
  QPainterPath rocks;
  rocks.moveTo(0, h);
  rocks.lineTo(0, h * 0.9);
  rocks.cubicTo(w * 0.12, h * 0.88, w * 0.2, h * 0.93, w * 0.3, h * 0.92);
  rocks.cubicTo(w * 0.42, h * 0.91, w * 0.5, h * 0.96, w * 0.58, h * 0.98);
  rocks.cubicTo(w * 0.62, h * 0.99, w * 0.66, h * 1.0, w * 0.7, h * 1.01);  // tapering out of sight
  rocks.lineTo(w * 0.7, h);
  rocks.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x3A, 0x24, 0x22));
  p.drawPath(rocks);
  // The platform on the summit, the building, and the great dome with its slit open.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x6A, 0x4C, 0x40));
  p.drawRect(QRectF(w * 0.44, h * 0.52, w * 0.36, h * 0.02));
  const QPointF dome_centre(w * 0.62, h * 0.4);
  const double dome_radius = w * 0.11;
  const QRectF base(dome_centre.x() - dome_radius, dome_centre.y(), 2 * dome_radius,
                    h * 0.525 - dome_centre.y());
  QLinearGradient wall(base.left(), 0, base.right(), 0);
  wall.setColorAt(0, QColor(0xF4, 0xD6, 0xC0));
  wall.setColorAt(0.45, QColor(0xC8, 0xB8, 0xC0));
  wall.setColorAt(1, QColor(0x60, 0x5C, 0x72));
  p.setBrush(wall);
  p.drawRect(base);
  QRadialGradient shell(dome_centre + QPointF(-dome_radius * 0.55, -dome_radius * 0.6),
                        dome_radius * 1.9);
  shell.setColorAt(0, QColor(0xFF, 0xF2, 0xE4));
  shell.setColorAt(0.45, QColor(0xD8, 0xCC, 0xD4));
  shell.setColorAt(1, QColor(0x4C, 0x4A, 0x64));
  p.setBrush(shell);
  p.drawPie(QRectF(dome_centre.x() - dome_radius, dome_centre.y() - dome_radius, 2 * dome_radius,
                   2 * dome_radius),
            0, 180 * 16);
  // The slit and a glimpse of the telescope inside.
  QPainterPath slit;
  slit.moveTo(dome_centre.x() - dome_radius * 0.14, dome_centre.y() + 1);
  slit.lineTo(dome_centre.x() - dome_radius * 0.12, dome_centre.y() - dome_radius * 0.99);
  slit.lineTo(dome_centre.x() + dome_radius * 0.16, dome_centre.y() - dome_radius * 0.99);
  slit.lineTo(dome_centre.x() + dome_radius * 0.18, dome_centre.y() + 1);
  slit.closeSubpath();
  p.setBrush(QColor(0x1A, 0x1A, 0x2A));
  p.drawPath(slit);
  p.setPen(QPen(QColor(0x6C, 0x70, 0x88), 2));
  p.drawLine(dome_centre + QPointF(-dome_radius * 0.05, -dome_radius * 0.2),
             dome_centre + QPointF(dome_radius * 0.08, -dome_radius * 0.75));
  p.setPen(QPen(QColor(0x80, 0x70, 0x78), 1));
  for (int i = 1; i < 3; ++i) {
    const double y = dome_centre.y() + (base.height() * i) / 3;
    p.drawLine(QPointF(base.left() + 2, y), QPointF(base.right() - 2, y));
  }
  // A low service building beside it, lit windows and a small second dome.
  p.setPen(Qt::NoPen);
  QLinearGradient block(0, h * 0.47, 0, h * 0.525);
  block.setColorAt(0, QColor(0xD8, 0xC4, 0xBC));
  block.setColorAt(1, QColor(0x7C, 0x70, 0x78));
  p.setBrush(block);
  p.drawRect(QRectF(w * 0.45, h * 0.47, w * 0.07, h * 0.055));
  p.drawRect(QRectF(w * 0.72, h * 0.485, w * 0.05, h * 0.04));
  p.setBrush(QColor(0xFF, 0xD8, 0x80));
  for (int i = 0; i < 3; ++i)
    p.drawRect(QRectF(w * 0.455 + i * w * 0.02, h * 0.49, w * 0.008, h * 0.012));
  QRadialGradient small(QPointF(w * 0.735, h * 0.47), w * 0.04);
  small.setColorAt(0, QColor(0xF8, 0xEC, 0xE0));
  small.setColorAt(1, QColor(0x70, 0x68, 0x7C));
  p.setBrush(small);
  p.drawPie(QRectF(w * 0.725, h * 0.455, w * 0.035, w * 0.035), 0, 180 * 16);
  return picture;
}

}  // namespace

QImage DrawSlideReflector() {
  QImage image = BlankSlide();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QFont body = Face(kBodyPixelSize);
  int baseline = DrawLines(painter, LinesOf(slide_texts::kReflectorDefinition), 28, 40, body);
  baseline = DrawLines(painter, LinesOf(slide_texts::kReflectorHistory), 28, baseline + 12, body);
  DrawLines(painter, LinesOf(slide_texts::kReflectorOrigin), 28, baseline + 12, body);
  DrawReflectorDiagram(painter, QRectF(556, 22, 476, 290));
  const QRectF dome(24, 232, 500, 342);
  art::DrawFramedPicture(
      painter, DuskDomePicture(static_cast<int>(dome.width()), static_cast<int>(dome.height())),
      dome);
  const QFont bold = Face(kBodyPixelSize, true);
  DrawLines(painter, LinesOf(slide_texts::kGiantTelescopeCaption), 570, 410, bold);
  return image;
}
