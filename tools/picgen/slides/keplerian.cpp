// Slide 2, "Кеплер": the astronomer's portrait, the heading with the word's origin, the paragraph
// on his improvement, the small telescope with converging lenses and the ray diagram of his tube.
#include <QPainter>

#include "portrait.h"
#include "slide_style.h"
#include "slides.h"

using namespace slide_style;

QImage DrawSlideKeplerian() {
  QImage image = BlankSlide();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawLines(painter, {{{"Телескоп-рефрактор"}}}, 260, 52, Face(34));
  DrawLines(painter, {{{"лат. "}, {"refractus", true}, {" - преломление"}}}, 262, 84,
            Face(kBodyPixelSize + 2));
  DrawLines(painter,
            {{{"В 1611 году Иоганн Кеплер усовершенствовал телескоп: он заменил"}},
             {{"рассеивающую линзу окуляра собирающей. Поле зрения и расстояние"}},
             {{"от окуляра до глаза стали больше, но изображение получилось"}},
             {{"перевернутым. Кроме того, такая труба дает действительное"}},
             {{"промежуточное изображение, в плоскости которого можно поместить"}},
             {{"измерительную шкалу. По сути, все последующие рефракторы - это"}},
             {{"трубы Кеплера."}}},
            262, 126, Face(kBodyPixelSize));
  portrait::DrawPortrait(painter, portrait::Sitter::kKepler, QRectF(24, 18, 200, 260));
  DrawLines(painter, {{{"собирающие линзы"}}}, 40, 560, Face(kBodyPixelSize));
  return image;
}
