#include "slide_picture.h"

#include <QGuiApplication>
#include <QScreen>

#include "picture_image.h"
#include "resident_pages.h"

namespace {

int live_decoded = 0;

// Full-colour slides are decoded straight into a 24-bit image, 3 bytes a pixel, with no second
// buffer: a quarter less memory than the toolkit's 32-bit words. Drawn in bands, a whole slide is
// turned into the backing store's words in a few tenths of a millisecond.
QImage DecodeToRgb(const JpegPicture& jpeg) {
  QImage image;
  jpeg.DecodeInto(PixelLayout::kRgb, [&image](int width, int height) {
    return NewImageRows(image, width, height, QImage::Format_RGB888, "JPEG");
  });
  return image;
}

}  // namespace

SlideDecoding SlideDecodingForScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr && screen->depth() <= 8 ? SlideDecoding::kIndexed : SlideDecoding::kRgb;
}

SlidePicture::SlidePicture(const JpegPicture& held, SlideDecoding decoding, HeldBytes bytes)
    : jpeg_(held), decoding_(decoding), bytes_(bytes) {}

SlidePicture::~SlidePicture() {
  if (decoded()) --live_decoded;
}

const QImage& SlidePicture::Image() {
  if (decoded()) return image_;
  if (decoding_ == SlideDecoding::kIndexed) {
    image_ = IndexedImage(jpeg_.DecodeIndexed(), std::nullopt);
  } else {
    image_ = DecodeToRgb(jpeg_);
  }
  ++live_decoded;
  if (bytes_ == HeldBytes::kProgramConstant) ReleaseReadPages(jpeg_.data());
  return image_;
}

int SlidePicture::LiveDecoded() { return live_decoded; }
