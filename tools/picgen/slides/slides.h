#pragma once
// The artwork of the lesson's six slides, drawn by our own code.
#include <QImage>

inline constexpr int kSlideWidth = 1055;
inline constexpr int kSlideHeight = 595;
inline constexpr int kSlideCount = 6;

// Draws slide `index` (0 to 5) as a 1055 × 595 RGB image. The same index always gives the same
// pixels, so the encoded files regenerate byte for byte.
QImage DrawSlide(int index);

// One function a slide, each in its own file.
QImage DrawSlideRefractor();     // 0, "Рефрактор"
QImage DrawSlideGalilean();      // 1, "Галилей"
QImage DrawSlideKeplerian();     // 2, "Кеплер"
QImage DrawSlideExample();       // 3, "Пример"
QImage DrawSlideMagnification(); // 4, "Увеличение"
QImage DrawSlideReflector();     // 5, "Рефлектор"
