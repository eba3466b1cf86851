// The slides' text table against the slides: what the generator sets into each slide is the
// table's text, line for line in reading order, and the description read out is that text.
#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <string>

#include "lesson_sections.h"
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
  for (int section = 0; section < kSectionCount; ++section) {
    slide_style::TextLog log;
    DrawSlide(section);
    EXPECT_FALSE(log.lines().isEmpty()) << "section " << section;
    EXPECT_EQ(log.lines().join(' ').toStdString(),
              TableText(kLessonSections.at(section).says).toStdString())
        << "section " << section;
  }
}

TEST(SlideTexts, ReadOutAsPlainTextOneBlockALine) {
  using slide_texts::Description;
  EXPECT_EQ(Description(slide_texts::kRefractorText),
            "Рефрактор - оптический телескоп, в котором для собирания света используется система "
            "линз, называемая объективом. Работа рефрактора основана на явлении рефракции, то "
            "есть преломления света.");
  const std::string magnification = Description(slide_texts::kMagnificationText);
  EXPECT_EQ(magnification.substr(0, magnification.find("Увеличение телескопа")),
            "Диаметр объектива D и его фокусное расстояние F определяют относительное отверстие "
            "телескопа:\nA = D / F\n");
  EXPECT_EQ(Description(slide_texts::kReflectorText)
                .substr(Description(slide_texts::kReflectorText).rfind("лат.")),
            "лат. reflectere - отражать\nЧрезвычайно большой телескоп Диаметр главного зеркала: "
            "39,3 м Расположение: вершина горы в Чили, высота 3060 м Тип: рефлектор, оптический");
  // The photograph says what it shows first, then its label.
  const std::string example = Description(slide_texts::kExampleText);
  EXPECT_EQ(example.substr(0, example.find(':')), "Фотография");
  EXPECT_EQ(example.substr(example.find('\n')), "\nПеревернутое изображение человека");
  for (const LessonSection& section : kLessonSections)
    EXPECT_EQ(Description(section.says).find('*'), std::string::npos) << Description(section.says);
}

}  // namespace
