// Slide 4, "Увеличение": the three formulas of a telescope and three telescopes of the past.
#include <QPainter>

#include "slide_style.h"
#include "slides.h"

using namespace slide_style;

QImage DrawSlideMagnification() {
  QImage image = BlankSlide();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QFont body = Face(kBodyPixelSize);
  // The three statements, each followed by its formula in a thin box.
  const std::vector<std::vector<Line>> statements = {
      {{{"Диаметр объектива D и его фокусное"}},
       {{"расстояние F определяют относительное"}},
       {{"отверстие телескопа:"}}},
      {{{"Увеличение телескопа равно отношению"}},
       {{"фокусного расстояния объектива F"}},
       {{"к фокусному расстоянию окуляра f:"}}},
      {{{"Разрешающая способность телескопа"}},
       {{"зависит от диаметра объектива D,"}},
       {{"выраженного в миллиметрах:"}}}};
  const QString formulas[] = {"A = D / F", "W = F / f", "θ = 140″ / D"};
  const QFont formula_font = Face(20);
  int baseline = 60;
  for (int i = 0; i < 3; ++i) {
    baseline = DrawLines(painter, statements[i], 28, baseline, body);
    const QRect box(28, baseline - 8, 150, 36);
    painter.setPen(QPen(kRule, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    painter.setFont(formula_font);
    painter.setPen(kText);
    painter.drawText(box, Qt::AlignCenter, formulas[i]);
    baseline += 90;
  }
  const QFont caption = Face(15);
  DrawLines(painter, {{{"XVII век. Воздушный"}}, {{"телескоп, фокусное"}},
                      {{"расстояние объектива"}}, {{"45 м."}}},
            700, 70, caption, 20);
  DrawLines(painter, {{{"XIX век. Рефракторы"}}, {{"с объективом до 38 см."}},
                      {{"В 1837 году впервые"}}, {{"измерено расстояние"}}, {{"до звезды."}}},
            700, 265, caption, 20);
  DrawLines(painter, {{{"1877 год. Рефрактор"}}, {{"с объективом 22 см."}},
                      {{"Составлена карта"}}, {{"Марса."}}},
            700, 460, caption, 20);
  return image;
}
