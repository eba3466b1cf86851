// The "Увеличение" slide: the three formulas of a telescope and three telescopes of the past.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "art_kit.h"
#include "slide_style.h"
#include "slides.h"

using namespace slide_style;

namespace {

constexpr int kPictureWidth = 250;
constexpr int kPictureHeight = 178;

QPen Ink(double width, int alpha = 255) {
  QColor ink = art::kInk;
  ink.setAlpha(alpha);
  return QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Old paper, a little darker towards the edges, with the plate's ruled border.
void DrawPaper(QPainter& p, double w, double h) {
  QRadialGradient paper(QPointF(w / 2, h / 2), w * 0.7);
  paper.setColorAt(0, art::kPaper.lighter(104));
  paper.setColorAt(1, art::kPaper.darker(108));
  p.fillRect(QRectF(0, 0, w, h), paper);
}

void DrawPlateBorder(QPainter& p, double w, double h) {
  p.setBrush(Qt::NoBrush);
  p.setPen(Ink(1.2));
  p.drawRect(QRectF(5.5, 5.5, w - 11, h - 11));
  p.setPen(Ink(0.6));
  p.drawRect(QRectF(8.5, 8.5, w - 17, h - 17));
}

QPainterPath Polygon(const QPolygonF& points) {
  QPainterPath path;
  path.addPolygon(points);
  path.closeSubpath();
  return path;
}

// A small standing figure in a long coat, drawn in ink; `facing` is +1 to the right, -1 left.
void DrawFigure(QPainter& p, const QPointF& feet, double height, int facing, bool reaching) {
  const double u = height / 10;
  p.save();
  p.translate(feet);
  p.scale(facing, 1);
  const QPainterPath coat = Polygon(
      {{-1.4 * u, -7.8 * u}, {1.2 * u, -7.8 * u}, {1.9 * u, -2.6 * u}, {-2.1 * u, -2.6 * u}});
  p.setPen(Ink(0.8));
  p.setBrush(art::kPaper);
  p.drawPath(coat);
  art::Hatch(p, coat, 70, 1.6, Ink(0.5, 220));
  p.setPen(Ink(1.1));
  p.drawLine(QPointF(-0.7 * u, -2.6 * u), QPointF(-0.9 * u, 0));
  p.drawLine(QPointF(0.7 * u, -2.6 * u), QPointF(0.9 * u, 0));
  if (reaching)
    p.drawLine(QPointF(0.8 * u, -7.2 * u), QPointF(2.6 * u, -8.6 * u));
  else
    p.drawLine(QPointF(0.8 * u, -7.2 * u), QPointF(1.6 * u, -4.6 * u));
  p.setBrush(art::kPaper);
  p.setPen(Ink(0.8));
  p.drawEllipse(QPointF(0.1 * u, -8.8 * u), 0.9 * u, 1.0 * u);
  p.setBrush(art::kInk);
  p.drawChord(QRectF(-0.8 * u, -9.8 * u, 1.8 * u, 1.6 * u), 20 * 16, 160 * 16);  // hair
  p.restore();
}

// The very long seventeenth-century telescope: an open tube hung from the top of a mast by ropes,
// its eyepiece end low where the observer stands.
QImage AerialTelescopeEngraving() {
  const double w = kPictureWidth, h = kPictureHeight;
  QImage picture = art::NewPicture(kPictureWidth, kPictureHeight);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  DrawPaper(p, w, h);
  const double horizon = 140;
  QPainterPath sky;
  sky.addRect(QRectF(9, 9, w - 18, horizon - 9));
  art::Hatch(p, sky, 0, 3.2, Ink(0.5, 70));
  // Low hills, a house and trees on the horizon, the ground hatched.
  QPainterPath ground;
  ground.moveTo(9, horizon);
  ground.cubicTo(60, horizon - 6, 120, horizon + 2, 170, horizon - 4);
  ground.cubicTo(200, horizon - 7, 230, horizon - 2, w - 9, horizon - 3);
  ground.lineTo(w - 9, h - 9);
  ground.lineTo(9, h - 9);
  ground.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(art::kPaper);
  p.drawPath(ground);
  art::Hatch(p, ground, -8, 2.4, Ink(0.6, 150));
  p.setPen(Ink(0.8));
  p.setBrush(Qt::NoBrush);
  p.drawPath(ground);
  const QPainterPath house = Polygon({{200, 137}, {200, 127}, {207, 121}, {214, 127}, {214, 137}});
  p.setBrush(art::kPaper);
  p.drawPath(house);
  art::Hatch(p, house, 90, 1.5, Ink(0.5));
  for (double x : {222.0, 231.0, 30.0}) {
    const QPainterPath tree =
        Polygon({{x, horizon - 2}, {x - 4, horizon - 4}, {x, horizon - 16}, {x + 4, horizon - 4}});
    p.setBrush(art::kInk);
    p.setPen(Ink(0.5));
    p.drawPath(tree);
  }
  // The mast with its guy ropes.
  const QPointF mast_foot(150, horizon + 4), mast_top(150, 14);
  p.setPen(Ink(0.5, 200));
  p.drawLine(mast_top, QPointF(108, horizon + 8));
  p.drawLine(mast_top, QPointF(196, horizon + 6));
  const QPainterPath mast = Polygon(
      {{147, mast_foot.y()}, {148.5, mast_top.y()}, {151.5, mast_top.y()}, {153, mast_foot.y()}});
  p.setPen(Ink(0.8));
  p.setBrush(art::kPaper);
  p.drawPath(mast);
  art::Hatch(p, mast, 90, 1.2, Ink(0.5));
  p.drawLine(QPointF(142, 18), QPointF(158, 18));  // the yard at the top
  // The tube, from the eyepiece end near the ground up past the mast to the objective.
  const QPointF eyepiece(22, 122), objective(240, 44);
  const QPointF along = (objective - eyepiece) /
                        std::hypot(objective.x() - eyepiece.x(), objective.y() - eyepiece.y());
  const QPointF across(-along.y(), along.x());
  const QPainterPath tube = Polygon({eyepiece + across * 1.8, objective + across * 2.6,
                                     objective - across * 2.6, eyepiece - across * 1.8});
  // Ropes from the yard to slings along the tube.
  for (double t : {0.28, 0.5, 0.72, 0.9}) {
    const QPointF sling = eyepiece + (objective - eyepiece) * t;
    p.setPen(Ink(0.5, 220));
    p.drawLine(QPointF(t < 0.5 ? 143 : 157, 18), sling);
  }
  p.setPen(Ink(0.9));
  p.setBrush(art::kPaper);
  p.drawPath(tube);
  art::Hatch(p, tube, 0, 1.4, Ink(0.5, 220));
  for (int i = 1; i < 12; ++i) {
    const QPointF band = eyepiece + (objective - eyepiece) * (i / 12.0);
    p.drawLine(band + across * 3, band - across * 3);
  }
  // The observer at the eyepiece and a helper at the mast's rope.
  DrawFigure(p, QPointF(16, 146), 30, 1, true);
  p.setPen(Ink(0.5, 220));
  p.drawLine(QPointF(150, 24), QPointF(160, 124));
  DrawFigure(p, QPointF(163, 146), 24, -1, true);
  DrawPlateBorder(p, w, h);
  return picture;
}

// A brass refractor on a German equatorial mount standing on an iron pillar.
QImage BrassRefractorPicture() {
  const double w = kPictureWidth, h = kPictureHeight;
  QImage picture = art::NewPicture(kPictureWidth, kPictureHeight);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient backdrop(QPointF(w * 0.55, h * 0.35), w * 0.8);
  backdrop.setColorAt(0, QColor(0x5C, 0x68, 0x74));
  backdrop.setColorAt(1, QColor(0x1E, 0x24, 0x2C));
  p.fillRect(picture.rect(), backdrop);
  QLinearGradient floor(0, h * 0.82, 0, h);
  floor.setColorAt(0, QColor(0x3A, 0x30, 0x28));
  floor.setColorAt(1, QColor(0x22, 0x1C, 0x18));
  p.fillRect(QRectF(0, h * 0.82, w, h * 0.18), floor);
  p.setPen(Qt::NoPen);
  // The iron pillar, widening to its foot.
  QLinearGradient iron(100, 0, 150, 0);
  iron.setColorAt(0, QColor(0x20, 0x22, 0x26));
  iron.setColorAt(0.4, QColor(0x5A, 0x60, 0x68));
  iron.setColorAt(1, QColor(0x16, 0x18, 0x1C));
  p.setBrush(iron);
  p.drawPath(Polygon({{118, 108}, {132, 108}, {136, 150}, {152, 166}, {98, 166}, {114, 150}}));
  p.drawRoundedRect(QRectF(94, 164, 62, 7), 2, 2);
  // The polar axis, tilted towards the pole.
  auto brass = [](const QPointF& from, const QPointF& to) {
    QLinearGradient g(from, to);
    g.setColorAt(0, QColor(0x6A, 0x46, 0x16));
    g.setColorAt(0.3, QColor(0xF2, 0xD2, 0x7C));
    g.setColorAt(0.55, QColor(0xC8, 0x92, 0x3A));
    g.setColorAt(1, QColor(0x5A, 0x3A, 0x12));
    return g;
  };
  p.save();
  p.translate(125, 104);
  p.rotate(-45);
  p.setBrush(brass(QPointF(0, -7), QPointF(0, 7)));
  p.drawRoundedRect(QRectF(-10, -7, 36, 14), 3, 3);
  p.restore();
  // The declination axis across it, with the counterweight below.
  const QPointF head(132, 86);
  p.setPen(QPen(QColor(0xB0, 0xB8, 0xC0), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(head, QPointF(158, 128));
  p.setPen(Qt::NoPen);
  QRadialGradient weight(QPointF(157, 126), 12);
  weight.setColorAt(0, QColor(0x9A, 0xA2, 0xAC));
  weight.setColorAt(1, QColor(0x2A, 0x2E, 0x34));
  p.setBrush(weight);
  p.drawEllipse(QPointF(160, 130), 9, 9);
  p.setBrush(brass(QPointF(126, 82), QPointF(138, 90)));
  p.drawEllipse(head, 8, 8);
  // The brass tube, tapering towards the eyepiece, with its rings, dew cap and finder.
  p.save();
  p.translate(head + QPointF(-6, -10));
  p.rotate(-28);
  const double r = 9;
  p.setBrush(brass(QPointF(0, -r), QPointF(0, r)));
  p.drawPath(Polygon({{-100, -r * 0.7}, {84, -r}, {84, r}, {-100, r * 0.7}}));
  p.drawRoundedRect(QRectF(78, -r - 2, 22, 2 * r + 4), 2, 2);
  p.drawRoundedRect(QRectF(-112, -r * 0.55, 14, r * 1.1), 2, 2);
  p.setBrush(QColor(0x2A, 0x1E, 0x10));
  p.drawRect(QRectF(-126, -3, 15, 6));
  QLinearGradient ring(0, -r - 1, 0, r + 1);
  ring.setColorAt(0, QColor(0x50, 0x34, 0x10));
  ring.setColorAt(0.3, QColor(0xFF, 0xE8, 0xA8));
  ring.setColorAt(1, QColor(0x40, 0x28, 0x0C));
  p.setBrush(ring);
  for (double x : {-52.0, 0.0, 50.0}) p.drawRect(QRectF(x, -r - 1, 5, 2 * r + 2));
  p.setBrush(brass(QPointF(0, -r - 10), QPointF(0, -r - 3)));
  p.drawRoundedRect(QRectF(-20, -r - 10, 56, 6), 2, 2);
  p.setBrush(QColor(0x4A, 0x32, 0x10));
  p.drawRect(QRectF(-10, -r - 4, 3, 4));
  p.drawRect(QRectF(24, -r - 4, 3, 4));
  // The objective glints at the front.
  p.setBrush(QColor(0xC8, 0xE8, 0xF0, 200));
  p.drawEllipse(QPointF(100, 0), 2.5, r + 1);
  p.restore();
  return picture;
}

// A nineteenth-century astronomer at the eyepiece of a large refractor under an open dome.
QImage AstronomerEngraving() {
  const double w = kPictureWidth, h = kPictureHeight;
  QImage picture = art::NewPicture(kPictureWidth, kPictureHeight);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  DrawPaper(p, w, h);
  // The dome's inside, dark with cross-hatching, and the open slit with the night sky.
  QPainterPath dome;
  dome.addRect(QRectF(9, 9, w - 18, h - 18));
  art::Hatch(p, dome, 35, 2.2, Ink(0.6, 200));
  art::Hatch(p, dome, -35, 2.6, Ink(0.5, 150));
  QPainterPath slit = Polygon({{150, 9}, {210, 9}, {196, 150}, {166, 150}});
  p.setPen(Qt::NoPen);
  p.setBrush(art::kPaper);
  p.drawPath(slit);
  art::Hatch(p, slit, 0, 2.8, Ink(0.5, 110));
  p.setBrush(art::kPaper.lighter(108));
  for (const QPointF& star :
       {QPointF(168, 24), QPointF(186, 40), QPointF(176, 66), QPointF(195, 20), QPointF(182, 92)})
    p.drawEllipse(star, 1.6, 1.6);
  p.setPen(Ink(0.9));
  for (double x : {60.0, 110.0, 230.0}) p.drawLine(QPointF(x, 9), QPointF(x + 6, 150));
  // The floor.
  QPainterPath floor;
  floor.addRect(QRectF(9, 150, w - 18, h - 159));
  p.setPen(Qt::NoPen);
  p.setBrush(art::kPaper);
  p.drawPath(floor);
  art::Hatch(p, floor, 0, 2.0, Ink(0.6, 170));
  // The stone pier and the mount's head.
  const QPainterPath pier = Polygon({{128, 168}, {134, 96}, {156, 96}, {166, 168}});
  p.setBrush(art::kPaper);
  p.setPen(Ink(1));
  p.drawPath(pier);
  art::Hatch(p, pier, 90, 1.6, Ink(0.5));
  p.setBrush(art::kPaper);
  p.drawEllipse(QPointF(145, 90), 10, 8);
  art::Hatch(
      p,
      [] {
        QPainterPath head;
        head.addEllipse(QPointF(145, 90), 10, 8);
        return head;
      }(),
      60, 1.8, Ink(0.5));
  // The great tube, from the eyepiece at the left up through the slit.
  const QPointF eye_end(52, 124), front(238, 26);
  const double len = std::hypot(front.x() - eye_end.x(), front.y() - eye_end.y());
  const QPointF along = (front - eye_end) / len;
  const QPointF across(-along.y(), along.x());
  const QPainterPath tube = Polygon(
      {eye_end + across * 6, front + across * 11, front - across * 11, eye_end - across * 6});
  p.setBrush(art::kPaper);
  p.setPen(Ink(1.1));
  p.drawPath(tube);
  // Shading along the underside of the tube.
  const QPainterPath underside = Polygon(
      {eye_end + across * 1, front + across * 2, front + across * 11, eye_end + across * 6});
  const double tube_angle = std::atan2(along.y(), along.x()) * 180 / M_PI;
  art::Hatch(p, tube, tube_angle, 2.6, Ink(0.45, 200));
  art::Hatch(p, underside, tube_angle, 1.3, Ink(0.55));
  for (double t : {0.3, 0.62, 0.96}) {
    const QPointF band = eye_end + (front - eye_end) * t;
    const double r = 6 + 5 * t + 1;
    p.drawLine(band + across * r, band - across * r);
  }
  p.setBrush(art::kInk);
  p.drawRect(QRectF(eye_end.x() - 9, eye_end.y() - 1, 9, 5));
  // The astronomer: a bearded man in a long frock coat, his eye at the eyepiece.
  const QPainterPath coat =
      Polygon({{24, 131}, {40, 129}, {46, 142}, {52, 170}, {14, 170}, {20, 142}});
  p.setBrush(art::kPaper);
  p.setPen(Ink(0.9));
  p.drawPath(coat);
  art::Hatch(p, coat, 80, 1.1, Ink(0.6));
  art::Hatch(p, coat, 20, 2.2, Ink(0.4, 180));
  p.setPen(Ink(2.2));
  p.drawLine(QPointF(38, 134), QPointF(47, 126));  // the arm raised to the tube
  p.setPen(Ink(0.9));
  p.setBrush(art::kPaper);
  QPainterPath face;
  face.addEllipse(QPointF(36, 121), 6.5, 7.5);
  p.drawPath(face);
  art::Hatch(p, face, 0, 2.4, Ink(0.35, 160));
  p.setBrush(art::kInk);
  p.drawChord(QRectF(29, 112.5, 13, 10), 30 * 16, 170 * 16);  // hair
  p.drawPie(QRectF(29.5, 119, 11, 14), 190 * 16, 150 * 16);   // the beard
  p.setBrush(art::kInk);
  p.drawEllipse(QPointF(41.5, 120.5), 1, 1);  // the eye at the eyepiece
  DrawPlateBorder(p, w, h);
  return picture;
}

}  // namespace

QImage DrawSlideMagnification() {
  QImage image = BlankSlide();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QFont body = Face(kBodyPixelSize);
  // The three statements, each followed by its formula in a thin box.
  const std::vector<Line> statements[] = {LinesOf(slide_texts::kApertureStatement),
                                          LinesOf(slide_texts::kMagnificationStatement),
                                          LinesOf(slide_texts::kResolutionStatement)};
  const QString formulas[] = {TextOf(slide_texts::kApertureFormula[0]),
                              TextOf(slide_texts::kMagnificationFormula[0]),
                              TextOf(slide_texts::kResolutionFormula[0])};
  const QFont formula_font = Face(21);
  const QFontMetrics formula_metrics(formula_font);
  int baseline = 64;
  for (int i = 0; i < 3; ++i) {
    baseline = DrawLines(painter, statements[i], 28, baseline, body);
    const int box_width = formula_metrics.horizontalAdvance(formulas[i]) + 36;
    const QRectF box(28.5, baseline - 8.5, box_width, 40);
    painter.setPen(QPen(kRule, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    painter.setFont(formula_font);
    painter.setPen(kText);
    painter.drawText(box, Qt::AlignCenter, formulas[i]);
    NoteText(formulas[i]);
    baseline += 32 + 64;
  }
  // Three telescopes of the past, each with its caption to the right.
  const QImage pictures[] = {AerialTelescopeEngraving(), BrassRefractorPicture(),
                             AstronomerEngraving()};
  const std::vector<Line> captions[] = {LinesOf(slide_texts::kAerialTelescopeCaption),
                                        LinesOf(slide_texts::kRefractorsCaption),
                                        LinesOf(slide_texts::kMarsMapCaption)};
  for (int i = 0; i < 3; ++i) {
    const QRectF frame(404, 18 + i * (kPictureHeight + 12), kPictureWidth, kPictureHeight);
    art::DrawFramedPicture(painter, pictures[i], frame, 6);
    const int lines = static_cast<int>(captions[i].size());
    const int first = static_cast<int>(frame.center().y()) - (lines - 1) * kLineSpacing / 2 + 6;
    DrawLines(painter, captions[i], 674, first, body);
  }
  return image;
}
