// The "Рефрактор" slide: the definition, a small refractor on a tripod before the Moon rising over
// the Earth, the ray diagram of a refractor's tube and two glass lenses.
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

// --- The small refractor before the Moon and the Earth ---------------------------------------

void DrawEarth(QPainter& p, double width, double height) {
  // The centre lies 560 below the picture and the radius is 700, so just a cap of the globe 140
  // high shows. For a picture 412 high the limb peaks at y = 412 + 560 - 700 = 272.
  const QPointF centre(width * 0.3, height + 560);
  const double radius = 700;
  const int w = static_cast<int>(width);
  const int h = static_cast<int>(height);
  // The atmosphere, the ocean and what lies on the globe are each drawn unsmoothed into a layer of
  // their own, which is then cut to its circle: the rims are smoothed by our own sampling, not by
  // the toolkit.
  // The thin bright atmosphere above the limb.
  QRadialGradient air(centre, radius + 26);
  // With radius 700 this stop is at 700 / 726 - 0.002 = 0.962, about 1.5 pixels inside the limb.
  // The glow is thus at full strength where the sea's rim meets it and fades to nothing 26 pixels
  // further out.
  air.setColorAt(radius / (radius + 26) - 0.002, QColor(0x9C, 0xD8, 0xFF, 230));
  air.setColorAt(1, QColor(0x30, 0x70, 0xD0, 0));
  QImage atmosphere = art::NewPicture(w, h);
  QPainter(&atmosphere).fillRect(atmosphere.rect(), air);
  art::KeepInsideDisc(atmosphere, centre, radius + 26);
  p.drawImage(0, 0, atmosphere);
  QRadialGradient ocean(centre + QPointF(-160, -300), radius * 1.1);
  ocean.setColorAt(0.75, QColor(0x0E, 0x3E, 0x8A));
  ocean.setColorAt(0.93, QColor(0x2A, 0x78, 0xC8));
  ocean.setColorAt(1, QColor(0x86, 0xC6, 0xF0));
  QImage sea = art::NewPicture(w, h);
  QPainter(&sea).fillRect(sea.rect(), ocean);
  art::KeepInsideDisc(sea, centre, radius);
  p.drawImage(0, 0, sea);
  // On the globe: a brown-green coast and white cloud bands, softened, and night falling towards
  // the right.
  QImage surface = art::NewPicture(w, h);
  {
    QPainter s(&surface);
    s.setRenderHint(QPainter::Antialiasing);
    s.setPen(Qt::NoPen);
    QPainterPath land;
    land.moveTo(-10, height - 60);
    land.cubicTo(40, height - 120, 120, height - 118, 150, height - 92);
    land.cubicTo(175, height - 70, 150, height - 52, 185, height - 40);
    land.cubicTo(215, height - 28, 205, height, 190, height);
    land.lineTo(-10, height);
    land.closeSubpath();
    QLinearGradient soil(0, height - 120, 0, height);
    soil.setColorAt(0, QColor(0x8C, 0x86, 0x52));
    soil.setColorAt(0.5, QColor(0x5C, 0x7C, 0x3C));
    soil.setColorAt(1, QColor(0x3E, 0x62, 0x30));
    s.setBrush(soil);
    s.drawPath(land);
    // Cloud streaks following the curve of the globe.
    art::Random random(17);
    for (int i = 0; i < 30; ++i) {
      const double angle = random.Uniform(-0.62, 0.62);
      const double depth = random.Uniform(6, 120);
      // An angle of 0 is straight up from the centre and positive angles lean right; the minus is
      // there because y grows downwards. Angle 0 and depth 100 give a point 600 above the centre,
      // 100 below the limb. Turning by the same angle then lays the streak's long axis along the
      // limb.
      const QPointF at = centre + QPointF(std::sin(angle), -std::cos(angle)) * (radius - depth);
      s.save();
      s.translate(at);
      s.rotate(angle * 180 / M_PI);
      s.setBrush(QColor(255, 255, 255, static_cast<int>(random.Uniform(110, 210))));
      s.drawEllipse(QPointF(0, 0), random.Uniform(18, 55), random.Uniform(2.5, 7));
      s.restore();
    }
  }
  // Blur first, cut second: the other way round the blur would smear land and cloud over the limb
  // into the air.
  art::Blur(surface, 1);
  art::KeepInsideDisc(surface, centre, radius);
  p.drawImage(0, 0, surface);
  // Clear up to 45% of the width, then darkening to the right edge. It gets its own layer cut to
  // the globe, because painted straight on the picture it would darken the sky as well.
  QLinearGradient dusk(0, 0, width, 0);
  dusk.setColorAt(0.45, QColor(0, 0, 0, 0));
  dusk.setColorAt(1, QColor(0, 0, 10, 170));
  QImage night = art::NewPicture(w, h);
  QPainter(&night).fillRect(night.rect(), dusk);
  art::KeepInsideDisc(night, centre, radius);
  p.drawImage(0, 0, night);
}

void DrawMoon(QPainter& p, const QPointF& c, double r) {
  // The halo reaches 1.6 r and starts to fade at 0.6 * 1.6 r = 0.96 r, just inside the rim. For r
  // = 50 it fades from 48 to 80 pixels, so the opaque disc drawn next hides its flat middle and
  // leaves no gap.
  QRadialGradient halo(c, r * 1.6);
  halo.setColorAt(0.6, QColor(0xFF, 0xF8, 0xE8, 60));
  halo.setColorAt(1, QColor(0xFF, 0xF8, 0xE8, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(halo);
  p.drawEllipse(c, r * 1.6, r * 1.6);
  // The light comes from the upper left. The lower right rim is r + 0.35 * 1.414 r = 1.495 r away
  // from this shifted centre, so with a gradient radius of 1.5 r the darkest stop lands right
  // there.
  QRadialGradient face(c + QPointF(-r * 0.35, -r * 0.35), r * 1.5);
  face.setColorAt(0, QColor(0xF6, 0xF3, 0xEA));
  face.setColorAt(0.6, QColor(0xD6, 0xD2, 0xC8));
  face.setColorAt(1, QColor(0x8A, 0x88, 0x84));
  p.setBrush(face);
  p.drawEllipse(c, r, r);
  QPainterPath disc;
  disc.addEllipse(c, r, r);
  p.save();
  p.setClipPath(disc);
  // Seas and craters.
  const struct {
    double x, y, rx, ry;
    int alpha;
  } seas[] = {{-0.25, -0.3, 0.32, 0.24, 70},
              {0.2, -0.2, 0.26, 0.2, 60},
              {0.05, 0.22, 0.3, 0.18, 55},
              {-0.45, 0.2, 0.18, 0.25, 50},
              {0.42, 0.25, 0.14, 0.12, 45}};
  for (const auto& s : seas) {
    p.setBrush(QColor(0x7A, 0x78, 0x74, s.alpha));
    p.drawEllipse(c + QPointF(s.x * r, s.y * r), s.rx * r, s.ry * r);
  }
  art::Random random(5);
  for (int i = 0; i < 22; ++i) {
    // The spots are picked in a square whose corners lie 1.13 r from the centre; the clip to the
    // disc drops what falls outside.
    const QPointF at = c + QPointF(random.Uniform(-0.8, 0.8) * r, random.Uniform(-0.8, 0.8) * r);
    const double cr = random.Uniform(0.02, 0.07) * r;
    p.setBrush(QColor(0x60, 0x5E, 0x5A, 70));
    p.drawEllipse(at, cr, cr);
    p.setBrush(QColor(0xFF, 0xFF, 0xFF, 60));
    p.drawEllipse(at + QPointF(cr * 0.3, cr * 0.3), cr * 0.6, cr * 0.6);
  }
  p.restore();
}

// `height` is the height of the picture, not of the instrument: the feet go 4 pixels below it, out
// of sight. Parts are painted from back to front, since each covers what came before: far leg,
// tray, near legs, mount head, then the tube and its fittings.
void DrawTripodTelescope(QPainter& p, const QPointF& head, double height) {
  p.save();
  const QColor metal(0xC8, 0xCE, 0xD6);
  const QColor metal_dark(0x5A, 0x62, 0x6C);
  auto leg = [&](const QPointF& foot, double width, int shade) {
    QLinearGradient g(head, foot);
    // QColor::darker takes a percentage to divide the brightness by: 100 changes nothing, and the
    // far leg's shade of 60 gives 160, a division by 1.6.
    g.setColorAt(0, metal.darker(100 + shade));
    g.setColorAt(1, metal_dark.darker(100 + shade));
    p.setPen(QPen(QBrush(g), width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(head + QPointF(0, 10), foot);
    p.setPen(QPen(QColor(0x20, 0x24, 0x2A), width + 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(foot - (foot - head) * 0.04, foot);
  };
  const QPointF back(head.x() + 18, height + 4);
  const QPointF left(head.x() - 105, height + 4);
  const QPointF right(head.x() + 92, height + 4);
  leg(back, 6, 60);
  // The accessory tray between the legs.
  const double t = 0.55;
  QPolygonF tray{head + (left - head) * t, head + (back - head) * t, head + (right - head) * t};
  p.setPen(QPen(QColor(0x3A, 0x40, 0x48), 2));
  p.setBrush(QColor(0x2A, 0x30, 0x38, 220));
  p.drawPolygon(tray);
  leg(left, 7, 0);
  leg(right, 7, 20);
  // Mount head.
  QLinearGradient block(head + QPointF(-16, 0), head + QPointF(16, 0));
  block.setColorAt(0, QColor(0x30, 0x36, 0x3E));
  block.setColorAt(0.4, QColor(0x6C, 0x76, 0x82));
  block.setColorAt(1, QColor(0x22, 0x26, 0x2C));
  p.setPen(Qt::NoPen);
  p.setBrush(block);
  p.drawRoundedRect(QRectF(head.x() - 16, head.y() - 22, 32, 36), 4, 4);
  p.setPen(QPen(QColor(0x9A, 0xA4, 0xB0), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(head + QPointF(14, 4), head + QPointF(44, 34));  // slow-motion handle
  // The tube, tilted up towards the Moon.
  p.translate(head + QPointF(0, -26));
  // A negative angle tips the tube's +x end up to the right. From here to the restore all
  // coordinates run along the tube, from the eye end at -150 to the dew shield's mouth at 182,
  // with the pivot at 0.
  p.rotate(-30);
  const double r = 17;
  QLinearGradient tube(0, -r, 0, r);
  tube.setColorAt(0, QColor(0x9A, 0xA2, 0xAE));
  tube.setColorAt(0.25, QColor(0xFF, 0xFF, 0xFF));
  tube.setColorAt(0.6, QColor(0xD2, 0xD8, 0xE0));
  tube.setColorAt(1, QColor(0x70, 0x78, 0x84));
  p.setBrush(tube);
  p.drawRoundedRect(QRectF(-95, -r, 235, 2 * r), 3, 3);
  // Dew shield, tube rings and the focuser at the back.
  QLinearGradient dark(0, -r - 3, 0, r + 3);
  dark.setColorAt(0, QColor(0x2A, 0x3A, 0x5A));
  dark.setColorAt(0.3, QColor(0x6A, 0x82, 0xAE));
  dark.setColorAt(1, QColor(0x12, 0x1A, 0x2A));
  p.setBrush(dark);
  // The fittings overlap their neighbours so that no sky shows through the joints: the shield
  // starts at 120 while the tube runs on to 140, and the focuser pieces overlap by 2 or 3 pixels.
  p.drawRoundedRect(QRectF(120, -r - 3, 62, 2 * r + 6), 3, 3);
  p.drawRect(QRectF(-18, -r - 2, 9, 2 * r + 4));
  p.drawRect(QRectF(22, -r - 2, 9, 2 * r + 4));
  p.drawRoundedRect(QRectF(-112, -r + 2, 20, 2 * r - 4), 3, 3);
  p.setBrush(QColor(0x40, 0x46, 0x50));
  p.drawRect(QRectF(-138, -8, 28, 16));
  p.setBrush(QColor(0x1E, 0x22, 0x28));
  p.drawRoundedRect(QRectF(-150, -10, 14, 20), 3, 3);
  // The objective's glint at the front.
  QRadialGradient glint(QPointF(182, -4), 14);
  glint.setColorAt(0, QColor(0xD8, 0xF4, 0xFF, 230));
  glint.setColorAt(1, QColor(0x40, 0x80, 0xC0, 0));
  p.setBrush(glint);
  p.drawEllipse(QPointF(182, -2), 5, r + 2);
  // Finder scope on top.
  p.setBrush(QColor(0x2A, 0x30, 0x38));
  p.drawRect(QRectF(-30, -r - 9, 6, 9));
  p.drawRect(QRectF(10, -r - 9, 6, 9));
  QLinearGradient finder(0, -r - 19, 0, -r - 7);
  finder.setColorAt(0, QColor(0xE0, 0xE4, 0xEA));
  finder.setColorAt(1, QColor(0x7C, 0x84, 0x90));
  p.setBrush(finder);
  p.drawRoundedRect(QRectF(-46, -r - 19, 84, 11), 3, 3);
  p.restore();
}

QImage SpaceTelescopePicture(int width, int height) {
  QImage picture = art::NewPicture(width, height);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, height);
  sky.setColorAt(0, QColor(0x02, 0x03, 0x0A));
  sky.setColorAt(0.7, QColor(0x06, 0x0E, 0x24));
  sky.setColorAt(1, QColor(0x0C, 0x1C, 0x40));
  p.fillRect(picture.rect(), sky);
  // Stars are strewn to 80% of the height, lower than the top of the limb, so the Earth must be
  // drawn after them to cover those behind it.
  art::DrawStars(p, QRectF(0, 0, width, height * 0.8), 170, 11);
  DrawMoon(p, QPointF(width * 0.78, height * 0.2), 50);
  DrawEarth(p, width, height);
  DrawTripodTelescope(p, QPointF(width * 0.4, height * 0.6), height);
  return picture;
}

// --- The ray diagram of the tube --------------------------------------------------------------

void DrawRefractorDiagram(QPainter& p, const QRectF& panel) {
  art::DrawDiagramPanel(p, panel);
  p.save();
  // The clip is set while the axes are still upright, so it stays an upright rectangle inside the
  // panel and does not turn with the tube.
  p.setClipRect(panel.adjusted(1, 1, -1, -1));
  p.translate(panel.left() + 92, panel.top() + 222);
  p.rotate(-24);
  // Local x runs up the tube from its lower end.
  const tube_rays::Refractor tube{.objective_x = 318,
                                  .objective_focal = 236,
                                  .eyepiece_focal = 62,
                                  .enter_x = 420,
                                  .exit_x = -30,
                                  .heights = {-30, -15, 15, 30}};
  const double objective_x = tube.objective_x;
  const double eyepiece_x = tube_rays::EyepieceX(tube);
  const double eye_x = -48;
  // The draw tube of the eyepiece, then the main tube over it.
  p.setPen(Qt::NoPen);
  QLinearGradient draw_tube(0, -15, 0, 15);
  draw_tube.setColorAt(0, QColor(0x1A, 0x20, 0x28));
  draw_tube.setColorAt(0.3, QColor(0x4A, 0x54, 0x60));
  draw_tube.setColorAt(1, QColor(0x12, 0x16, 0x1C));
  p.setBrush(draw_tube);
  // The width works out so that the right end is at 52, where the main tube begins, wherever the
  // eyepiece falls.
  p.drawRect(QRectF(eyepiece_x - 8, -15, 52 - eyepiece_x + 8, 30));
  p.translate(52, 0);
  // The origin is moved to 52 for this call and back again for the rays and lenses, which use the
  // unshifted axis. The length 318 + 8 - 52 = 274 carries the tube 8 past the objective.
  art::DrawTube(p, objective_x + 8 - 52, 40);
  p.translate(-52, 0);
  art::DrawRays(p, tube_rays::Trace(tube));
  art::DrawLens(p, objective_x, 38, 14);
  art::DrawLens(p, eyepiece_x, 13, 6);
  art::DrawEye(p, QPointF(eye_x, 0), 24, 0);
  p.restore();
}

// --- Two glass lenses ------------------------------------------------------------------------

// The backdrop the lenses stand on: a pale studio sweep with a faint grid, drawn magnified by
// `zoom` about `centre` when seen through a lens.
void DrawLensBackdrop(QPainter& p, double width, double height, const QPointF& centre,
                      double zoom) {
  // The three steps map a point q to centre + zoom * (q - centre), so the centre stays put. With
  // centre x = 170 and zoom 1.7 a grid line at x = 190 moves to 204, and the spacing of 18 grows
  // to 30.6.
  p.save();
  p.translate(centre);
  p.scale(zoom, zoom);
  p.translate(-centre);
  QLinearGradient sweep(0, 0, 0, height);
  sweep.setColorAt(0, QColor(0xF4, 0xF6, 0xF8));
  sweep.setColorAt(0.62, QColor(0xDE, 0xE4, 0xEA));
  sweep.setColorAt(1, QColor(0xC8, 0xD0, 0xD8));
  p.fillRect(QRectF(-width, -height, 3 * width, 3 * height), sweep);
  p.setPen(QPen(QColor(0x8C, 0xA0, 0xB4, 110), 1));
  for (double x = -width; x < 2 * width; x += 18)
    p.drawLine(QPointF(x, -height), QPointF(x, 2 * height));
  for (double y = -height; y < 2 * height; y += 18)
    p.drawLine(QPointF(-width, y), QPointF(2 * width, y));
  p.restore();
}

// The face is not a filter over what is already there but a fresh backdrop, clipped to the ellipse
// and magnified about its centre. So width and height must be those of the picture, or the grid
// seen through the glass would not match the one around it; shadows already painted do not show
// through. The edge goes down first, shifted by `edge_offset`, and the face leaves just a crescent
// of it visible.
void DrawGlassLens(QPainter& p, double width, double height, const QPointF& c, double rx, double ry,
                   const QPointF& edge_offset) {
  // The edge of the glass seen beyond the face: a greenish band.
  p.setPen(Qt::NoPen);
  QLinearGradient edge(c - QPointF(rx, ry), c + QPointF(rx, ry));
  edge.setColorAt(0, QColor(0x8E, 0xC8, 0xBE, 230));
  edge.setColorAt(1, QColor(0x3E, 0x80, 0x7A, 230));
  p.setBrush(edge);
  p.drawEllipse(c + edge_offset, rx, ry);
  QPainterPath face;
  face.addEllipse(c, rx, ry);
  p.save();
  p.setClipPath(face);
  DrawLensBackdrop(p, width, height, c, 1.7);
  // The gradient is round even for a flat ellipse, sized by the longer half axis. For 92 by 30 its
  // radius is 110.4, so the right end turns dark while the long sides stay light.
  QRadialGradient tint(c + QPointF(-rx * 0.3, -ry * 0.35), std::max(rx, ry) * 1.2);
  tint.setColorAt(0, QColor(255, 255, 255, 70));
  tint.setColorAt(0.6, QColor(0xC8, 0xEC, 0xEC, 20));
  tint.setColorAt(0.88, QColor(0x5A, 0xA4, 0xA4, 90));
  tint.setColorAt(1, QColor(0x2A, 0x6A, 0x6A, 190));
  p.setBrush(tint);
  p.drawEllipse(c, rx, ry);
  p.restore();
  // Highlights: a bright arc along the upper left and a small sharp reflection.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255, 220), 3, Qt::SolidLine, Qt::RoundCap));
  // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock, so this
  // runs from 100 to 160 degrees, the upper left; the fainter arc runs from 280 to 330, the lower
  // right.
  p.drawArc(QRectF(c.x() - rx * 0.86, c.y() - ry * 0.86, rx * 1.72, ry * 1.72), 100 * 16, 60 * 16);
  p.setPen(QPen(QColor(255, 255, 255, 140), 1.5, Qt::SolidLine, Qt::RoundCap));
  p.drawArc(QRectF(c.x() - rx * 0.8, c.y() - ry * 0.8, rx * 1.6, ry * 1.6), 280 * 16, 50 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 230));
  p.drawEllipse(c + QPointF(-rx * 0.38, -ry * 0.45), rx * 0.09, ry * 0.06);
  p.setPen(QPen(QColor(0x2E, 0x5E, 0x5C, 160), 1.2));
  p.setBrush(Qt::NoBrush);
  // Drawn after the clip is lifted, otherwise the outer half of the line would be cut off.
  p.drawEllipse(c, rx, ry);
}

// Lens and shadow positions are fixed pixels, not fractions of the size, so another picture size
// calls for new ones.
QImage TwoLensesPicture(int width, int height) {
  QImage picture = art::NewPicture(width, height);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  DrawLensBackdrop(p, width, height, QPointF(0, 0), 1.0);
  // Soft shadows on the table, each with the bright spot where the lens gathers the light.
  QImage shadows = art::NewPicture(width, height);
  {
    QPainter s(&shadows);
    s.setRenderHint(QPainter::Antialiasing);
    s.setPen(Qt::NoPen);
    s.setBrush(QColor(0x30, 0x40, 0x50, 70));
    // Shadows and bright spots share a layer of their own so that the blur softens them and not
    // the grid beneath.
    s.drawEllipse(QPointF(200, 212), 82, 14);
    s.drawEllipse(QPointF(352, 214), 104, 26);
    s.setBrush(QColor(255, 255, 240, 200));
    s.drawEllipse(QPointF(214, 212), 16, 4);
    s.drawEllipse(QPointF(368, 214), 20, 6);
  }
  art::Blur(shadows, 4);
  p.drawImage(0, 0, shadows);
  // A large lens standing on its edge, turned a little, and a smaller one lying in front.
  DrawGlassLens(p, width, height, QPointF(170, 110), 70, 92, QPointF(12, 1));
  DrawGlassLens(p, width, height, QPointF(340, 190), 92, 30, QPointF(0, 6));
  return picture;
}

}  // namespace

QImage DrawSlideRefractor() {
  QImage image = BlankSlide();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawLines(painter, LinesOf(slide_texts::kRefractorDefinition), 28, 40, Face(kBodyPixelSize));
  // The size is in whole pixels, so the casts below lose nothing; a fractional size would be cut
  // down.
  const QRectF space(24, 162, 496, 412);
  art::DrawFramedPicture(
      painter,
      SpaceTelescopePicture(static_cast<int>(space.width()), static_cast<int>(space.height())),
      space);
  DrawRefractorDiagram(painter, QRectF(556, 22, 476, 290));
  const QRectF lenses(556, 330, 476, 244);
  art::DrawFramedPicture(
      painter,
      TwoLensesPicture(static_cast<int>(lenses.width()), static_cast<int>(lenses.height())),
      lenses);
  return image;
}
