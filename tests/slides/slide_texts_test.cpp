// The slides' text table against the slides: what the generator sets into each slide is the
// table's text, line for line in reading order, and the description read out is that text.
#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <string>

#include "slide_style.h"
#include "slide_texts.h"
#include "slides.h"

namespace {

// Every line of the slide's blocks as the table marks it, joined by spaces: a paragraph that the
// slide wraps to its width reads the same as the lines it was wrapped into.
QString TableText(const slide_texts::SlideText& slide) {
  QStringList lines;
  for (const slide_texts::Block& block : slide.blocks)
    for (const std::string_view line : block) lines.append(slide_style::TextOf(line));
  return lines.join(' ');
}

TEST(SlideTexts, AreTheTextsEachSlideSetsInReadingOrder) {
  ASSERT_EQ(slide_texts::kSlides.size(), static_cast<std::size_t>(kSlideCount));
  for (int index = 0; index < kSlideCount; ++index) {
    slide_style::TextLog log;
    DrawSlide(index);
    EXPECT_FALSE(log.lines().isEmpty()) << "slide " << index;
    EXPECT_EQ(log.lines().join(' ').toStdString(),
              TableText(slide_texts::kSlides[index]).toStdString())
        << "slide " << index;
  }
}

TEST(SlideTexts, ReadOutAsPlainTextOneBlockALine) {
  using slide_texts::Description;
  using slide_texts::kSlides;
  EXPECT_EQ(Description(kSlides[0]),
            "Рефрактор - оптический телескоп, в котором для собирания света используется система "
            "линз, называемая объективом. Работа рефрактора основана на явлении рефракции, то "
            "есть преломления света.");
  const std::string magnification = Description(kSlides[4]);
  EXPECT_EQ(magnification.substr(0, magnification.find("Увеличение телескопа")),
            "Диаметр объектива D и его фокусное расстояние F определяют относительное отверстие "
            "телескопа:\nA = D / F\n");
  EXPECT_EQ(Description(kSlides[5]).substr(Description(kSlides[5]).rfind("лат.")),
            "лат. reflectere - отражать\nЧрезвычайно большой телескоп Диаметр главного зеркала: "
            "39,3 м Расположение: вершина горы в Чили, высота 3060 м Тип: рефлектор, оптический");
  // The photograph says what it shows first, then its label.
  const std::string example = Description(kSlides[3]);
  EXPECT_EQ(example.substr(0, example.find(':')), "Фотография");
  EXPECT_EQ(example.substr(example.find('\n')), "\nПеревернутое изображение человека");
  for (const slide_texts::SlideText& slide : kSlides)
    EXPECT_EQ(Description(slide).find('*'), std::string::npos) << Description(slide);
}

}  // namespace
