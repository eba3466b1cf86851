// Slide 5, "Рефлектор": the definition, the ray diagram of the tube, a dome on a desert summit and
// the caption of a present-day giant reflector.
#include <QPainter>

#include "slide_style.h"
#include "slides.h"

using namespace slide_style;

QImage DrawSlideReflector() {
  QImage image = BlankSlide();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QFont body = Face(kBodyPixelSize);
  int baseline = DrawLines(painter,
                           {{{"Рефлектор", true}, {" - оптический телескоп, в котором"}},
                            {{"светособирающим элементом является зеркало."}}},
                           28, 40, body);
  baseline = DrawLines(painter,
                       {{{"Первый рефлектор был построен в конце 1668 года."}},
                        {{"Он позволил избавиться от главного недостатка"}},
                        {{"рефракторов того времени - сильной хроматической"}},
                        {{"аберрации."}}},
                       28, baseline + 12, body);
  DrawLines(painter, {{{"лат. "}, {"reflectere", true}, {" - отражать"}}}, 28, baseline + 12, body);
  const QFont bold = Face(kBodyPixelSize, true);
  DrawLines(painter,
            {{{"Чрезвычайно большой телескоп", true}},
             {{"Диаметр главного зеркала: 39,3 м"}},
             {{"Расположение: вершина горы в Чили, 3060 м"}},
             {{"Тип: рефлектор, оптический"}}},
            600, 470, bold);
  return image;
}
