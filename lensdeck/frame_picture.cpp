#include "frame_picture.h"

#include "gif_picture.h"
#include "lensdeck_pictures.h"
#include "picture_image.h"

QImage FramePicture(bool transparent) {
  const GifPicture gif = GifPicture::Decode(lensdeck_pictures::frame_gif());
  const GifFrame& frame = gif.frame();
  const std::optional<Rgb> see_through = transparent ? frame.transparent_colour : std::nullopt;
  // Kept at 8 bits per pixel: a quarter of the memory of a full-colour copy, and the toolkit draws
  // it through its palette without converting the whole picture.
  return IndexedImage(frame.bitmap, see_through);
}
