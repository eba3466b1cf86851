#include "frame_picture.h"

#include "lensdeck_pictures.h"
#include "picture_image.h"

QImage FramePicture(bool transparent) {
  // Kept at 8 bits per pixel: a quarter of the memory of a full-colour copy, and the toolkit draws
  // it through its palette without converting the whole picture. Decoded straight into the image,
  // so the pixels are never held twice.
  return IndexedGifImage(lensdeck_pictures::frame_gif(), transparent);
}
