#pragma once
// What the slides say: every line of text that the picture generator sets into a slide, block by
// block in reading order, and for the photograph a line saying what it shows. The generator draws
// the slides' texts from here and the lesson window reads them out from here, so the two cannot
// tell different stories. A key word, drawn red, stands between asterisks. No toolkit: the
// generator and the program both build on this file (lensdeck_logic).
#include <span>
#include <string>
#include <string_view>

namespace slide_texts {

// One block of text as a slide sets it, its lines from the top. A block of a single line that the
// slide wraps to its own width holds the whole paragraph.
using Block = std::span<const std::string_view>;

// All that a slide says.
struct SlideText {
  std::string_view photograph;    // what a slide that is a photograph shows, in a line; or ""
  std::span<const Block> blocks;  // the texts set into the slide, in reading order
};

// --- "Рефрактор" -----------------------------------------------------------------------------
inline constexpr std::string_view kRefractorDefinition[] = {
    "*Рефрактор* - оптический телескоп, в котором для",
    "собирания света используется система линз,",
    "называемая объективом. Работа рефрактора",
    "основана на явлении рефракции, то есть",
    "преломления света.",
};

// --- "Галилей" -------------------------------------------------------------------------------
inline constexpr std::string_view kGalileanHistory[] = {
    "Первый телескоп-рефрактор построил в 1609 году",
    "Галилео Галилей. Его телескопы были далеки",
    "от совершенства, и все же за два года наблюдений",
    "с их помощью удалось увидеть четыре спутника",
    "Юпитера, фазы Венеры, пятна на Солнце, горы",
    "на Луне и придатки по обе стороны от диска",
    "Сатурна.",
};

// --- "Кеплер" --------------------------------------------------------------------------------
inline constexpr std::string_view kKeplerianHeading[] = {"Телескоп-рефрактор"};
inline constexpr std::string_view kKeplerianOrigin[] = {"лат. *refractus* - преломление"};
// Wrapped to the slide; the no-break spaces keep short words with the next.
inline constexpr std::string_view kKeplerianParagraph[] = {
    "В\u00A01611 году Иоганн Кеплер усовершенствовал телескоп: он\u00A0заменил рассеивающую линзу "
    "окуляра собирающей. Поле зрения и\u00A0расстояние от\u00A0окуляра до\u00A0глаза увеличились, "
    "но\u00A0изображение стало перевернутым. Кроме того, такая труба дает действительное "
    "промежуточное изображение, в\u00A0плоскости которого можно поместить измерительную шкалу. "
    "По\u00A0сути, все последующие рефракторы\u00A0- это трубы Кеплера."};
inline constexpr std::string_view kKeplerianLensesLabel[] = {"собирающие линзы"};

// --- "Пример" --------------------------------------------------------------------------------
inline constexpr std::string_view kExamplePhotograph =
    "Фотография: зимний лес за окном, видимый сквозь линзу, которую держат перед стеклом; "
    "в линзе лес виден маленьким и перевернутым, и белая стрелка указывает на перевернутую "
    "фигуру человека в красной куртке на снегу.";
inline constexpr std::string_view kExampleLabel[] = {"Перевернутое", "изображение", "человека"};

// --- "Увеличение" ----------------------------------------------------------------------------
inline constexpr std::string_view kApertureStatement[] = {
    "Диаметр объектива D и его фокусное",
    "расстояние F определяют относительное",
    "отверстие телескопа:",
};
inline constexpr std::string_view kApertureFormula[] = {"A = D / F"};
inline constexpr std::string_view kMagnificationStatement[] = {
    "Увеличение телескопа равно отношению",
    "фокусного расстояния объектива F",
    "к фокусному расстоянию окуляра f:",
};
inline constexpr std::string_view kMagnificationFormula[] = {"W = F / f"};
inline constexpr std::string_view kResolutionStatement[] = {
    "Разрешающая способность телескопа",
    "зависит от диаметра объектива D,",
    "выраженного в миллиметрах:",
};
inline constexpr std::string_view kResolutionFormula[] = {"θ = 140″ / D"};
inline constexpr std::string_view kAerialTelescopeCaption[] = {
    "XVII век. Воздушный телескоп",
    "с фокусным расстоянием",
    "объектива 45 м.",
};
inline constexpr std::string_view kRefractorsCaption[] = {
    "XIX век. Рефракторы",
    "с объективом до 38 см.",
    "В 1837 году с помощью рефрактора",
    "впервые измерено расстояние до звезды.",
};
inline constexpr std::string_view kMarsMapCaption[] = {
    "1877 год. С помощью рефрактора",
    "с объективом 22 см составлена",
    "карта Марса.",
};

// --- "Рефлектор" -----------------------------------------------------------------------------
inline constexpr std::string_view kReflectorDefinition[] = {
    "*Рефлектор* - оптический телескоп, в котором",
    "светособирающим элементом является зеркало.",
};
inline constexpr std::string_view kReflectorHistory[] = {
    "Первый рефлектор был построен в конце 1668 года.",
    "Он позволил избавиться от главного недостатка",
    "рефракторов того времени - сильной хроматической",
    "аберрации.",
};
inline constexpr std::string_view kReflectorOrigin[] = {"лат. *reflectere* - отражать"};
inline constexpr std::string_view kGiantTelescopeCaption[] = {
    "*Чрезвычайно большой телескоп*",
    "Диаметр главного зеркала: 39,3 м",
    "Расположение: вершина горы в Чили, высота 3060 м",
    "Тип: рефлектор, оптический",
};

// --- The slides -------------------------------------------------------------------------------
inline constexpr Block kRefractorBlocks[] = {kRefractorDefinition};
inline constexpr Block kGalileanBlocks[] = {kGalileanHistory};
inline constexpr Block kKeplerianBlocks[] = {kKeplerianHeading, kKeplerianOrigin,
                                             kKeplerianParagraph, kKeplerianLensesLabel};
inline constexpr Block kExampleBlocks[] = {kExampleLabel};
// Each statement is followed by its formula; the captions stand right of the middle pictures.
inline constexpr Block kMagnificationBlocks[] = {
    kApertureStatement,      kApertureFormula,     kMagnificationStatement,
    kMagnificationFormula,   kResolutionStatement, kResolutionFormula,
    kAerialTelescopeCaption, kRefractorsCaption,   kMarsMapCaption};
inline constexpr Block kReflectorBlocks[] = {kReflectorDefinition, kReflectorHistory,
                                             kReflectorOrigin, kGiantTelescopeCaption};

inline constexpr SlideText kRefractorText{"", kRefractorBlocks};
inline constexpr SlideText kGalileanText{"", kGalileanBlocks};
inline constexpr SlideText kKeplerianText{"", kKeplerianBlocks};
inline constexpr SlideText kExampleText{kExamplePhotograph, kExampleBlocks};
inline constexpr SlideText kMagnificationText{"", kMagnificationBlocks};
inline constexpr SlideText kReflectorText{"", kReflectorBlocks};

// `line` without the asterisks that mark its key words.
inline std::string PlainLine(std::string_view line) {
  std::string plain;
  for (const char c : line)
    if (c != '*') plain += c;
  return plain;
}

// What the slide says, as a screen reader reads it: the photograph's line, then each block on a
// line of its own, its lines joined by spaces as the sentences run on.
inline std::string Description(const SlideText& slide) {
  std::string text(slide.photograph);
  for (const Block& block : slide.blocks) {
    if (!text.empty()) text += '\n';
    for (std::size_t i = 0; i < block.size(); ++i) {
      if (i > 0) text += ' ';
      text += PlainLine(block[i]);
    }
  }
  return text;
}

}  // namespace slide_texts
