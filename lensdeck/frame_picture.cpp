#include "frame_picture.h"

#include "gif_picture.h"
#include "lensdeck_pictures.h"
#include "picture_image.h"

QImage FramePicture(bool transparent) {
  const GifPicture gif = GifPicture::Decode(lensdeck_pictures::frame_gif());
  const GifFrame& frame = gif.frame();
  const std::optional<Rgb> see_through = transparent ? frame.transparent_colour : std::nullopt;
  // Premultiplied once, so that every repaint is a plain blend.
  return IndexedImage(frame.bitmap, see_through)
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
