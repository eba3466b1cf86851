#include "slide_picture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <string>

#include "decode_error.h"
#include "picture_image.h"

namespace {

int live_decoded = 0;

// Full-colour slides are decoded straight into a 32-bit image in the toolkit's own 0xFFRRGGBB
// word, the format of its backing stores: drawing one is then a plain copy of rows, with no
// conversion and no second buffer.
constexpr PixelLayout kWordLayout = QSysInfo::ByteOrder == QSysInfo::LittleEndian
                                        ? PixelLayout::kBgra
                                        : PixelLayout::kArgb;

QImage DecodeToWords(const JpegPicture& jpeg) {
  QImage image;
  jpeg.DecodeInto(kWordLayout, [&image](int width, int height) {
    image = QImage(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
      throw DecodeError("JPEG: no memory for the decoded picture (" + std::to_string(width) +
                        " x " + std::to_string(height) + ")");
    }
    return PixelRows{image.bits(), static_cast<std::size_t>(image.bytesPerLine())};
  });
  return image;
}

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
    image_ = DecodeToWords(jpeg_);
  }
  ++live_decoded;
  return image_;
}

int SlidePicture::LiveDecoded() { return live_decoded; }
