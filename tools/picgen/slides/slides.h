#pragma once
// The artwork of the lesson's slides, drawn by our own code: one function a slide, each in its own
// file, and the slide of each section of kLessonSections (lesson_sections.h).
#include <QImage>

inline constexpr int kSlideWidth = 1055;
inline constexpr int kSlideHeight = 595;

// Draws the slide of `section` as a 1055 × 595 RGB image. The same section always gives the same
// pixels, so the encoded files regenerate byte for byte. Throws std::out_of_range for a number
// that is no section.
QImage DrawSlide(int section);

QImage DrawSlideRefractor();
QImage DrawSlideGalilean();
QImage DrawSlideKeplerian();
QImage DrawSlideExample();
QImage DrawSlideMagnification();
QImage DrawSlideReflector();
