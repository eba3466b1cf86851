// Slide 1, "Галилей": the first refractor and its discoveries, the astronomer's portrait and the
// ray diagram of his telescope.
#include <QPainter>

#include "slide_style.h"
#include "slides.h"

using namespace slide_style;

QImage DrawSlideGalilean() {
  QImage image = BlankSlide();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawLines(painter,
            {{{"Первый телескоп-рефрактор построил в 1609 году"}},
             {{"Галилео Галилей. Его телескопы были далеки"}},
             {{"от совершенства, и все же за два года наблюдений"}},
             {{"с их помощью удалось увидеть четыре спутника"}},
             {{"Юпитера, фазы Венеры, пятна на Солнце, горы"}},
             {{"на Луне и придатки по обе стороны от диска"}},
             {{"Сатурна."}}},
            28, 40, Face(kBodyPixelSize));
  return image;
}
