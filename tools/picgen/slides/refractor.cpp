// Slide 0, "Рефрактор": the definition, the small telescope before the Moon and the Earth, the
// ray diagram of the tube and the two glass lenses.
#include <QPainter>

#include "slide_style.h"
#include "slides.h"

using namespace slide_style;

QImage DrawSlideRefractor() {
  QImage image = BlankSlide();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawLines(painter,
            {{{"Рефрактор", true}, {" - оптический телескоп, в котором для"}},
             {{"собирания света используется система линз,"}},
             {{"называемая объективом. Работа рефрактора"}},
             {{"основана на явлении рефракции - преломлении"}},
             {{"света."}}},
            28, 40, Face(kBodyPixelSize));
  return image;
}
