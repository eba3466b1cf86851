#include "slide_picture.h"

#include <QGuiApplication>
#include <QScreen>

#include "picture_image.h"

namespace {
int live_decoded = 0;
}  // namespace

SlideDecoding SlideDecodingForScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr && screen->depth() <= 8 ? SlideDecoding::kIndexed : SlideDecoding::kRgb;
}

SlidePicture::SlidePicture(const JpegPicture& held, SlideDecoding decoding)
    : jpeg_(held), decoding_(decoding) {}

SlidePicture::~SlidePicture() {
  if (decoded()) --live_decoded;
}

const QImage& SlidePicture::Image() {
  if (decoded()) return image_;
  if (decoding_ == SlideDecoding::kIndexed) {
    image_ = IndexedImage(jpeg_.DecodeIndexed(), std::nullopt);
  } else {
    rgb_ = jpeg_.DecodeRgb();
    image_ = RgbImageView(*rgb_);
  }
  ++live_decoded;
  return image_;
}

int SlidePicture::LiveDecoded() { return live_decoded; }
