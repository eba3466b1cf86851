/*
 * Passes a slide number to the function that draws that slide, and throws std::out_of_range for
 * any other number.
 */
#include "slides.h"

#include <stdexcept>

QImage DrawSlide(int index) {
  switch (index) {
    case 0: return DrawSlideRefractor();
    case 1: return DrawSlideGalilean();
    case 2: return DrawSlideKeplerian();
    case 3: return DrawSlideExample();
    case 4: return DrawSlideMagnification();
    case 5: return DrawSlideReflector();
  }
  throw std::out_of_range("there are six slides, 0 to 5");
}
