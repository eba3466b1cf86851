/*
 * Builds GIF and JPEG bytes in memory from recipes and decodes JPEGs straight through libjpeg for
 * comparison. The GIF side streams: giflib hands each piece of output to a callback that appends
 * it to the result vector, so the vector's size is the current file position while encoding. A
 * failing giflib call becomes an exception, and the encoder handle is closed before it leaves. The
 * JPEG side runs libjpeg's fixed sequence of create, set parameters, start, rows, finish and
 * destroy, and one template serves both the RGB and the palette decode.
 */
#include "test_pictures.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <type_traits>

#include <jpeglib.h>

namespace {

// giflib takes a return value other than length as a failed write.
int WriteToVector(GifFileType* gif, const GifByteType* bytes, int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), bytes, bytes + length);
  return length;
}

void Check(int result, GifFileType* gif, const char* what) {
  if (result == GIF_ERROR) {
    // GifErrorString returns null for a code it does not know.
    const char* reason = GifErrorString(gif->Error);
    throw std::runtime_error(std::string("giflib encoder, ") + what + ": " +
                             (reason ? reason : "unknown error"));
  }
}

// A giflib colour map of `colours`, freed with the object.
struct ColourMap {
  explicit ColourMap(const std::vector<Rgb>& colours) {
    if (colours.empty()) return;
    std::vector<GifColorType> entries;
    for (const Rgb& c : colours) entries.push_back({c.r, c.g, c.b});
    // GifMakeMapObject copies the entries and returns null unless their count is a power of two
    // from 2 up, so 3 colours throw here.
    map = GifMakeMapObject(static_cast<int>(entries.size()), entries.data());
    if (map == nullptr) throw std::runtime_error("a colour table must have 2^n entries");
  }
  ~ColourMap() { GifFreeMapObject(map); }
  // A copy would free the same map twice.
  ColourMap(const ColourMap&) = delete;
  ColourMap& operator=(const ColourMap&) = delete;
  ColorMapObject* map = nullptr;
};

}  // namespace

std::vector<std::uint8_t> ControlBlock(int disposal, bool user_input, bool transparent_flag,
                                       int delay_hundredths, int transparent_index) {
  // Disposal 2 with the transparent flag gives 8 | 1 = 9. The delay below goes low byte first: 300
  // becomes 44, 1.
  const int packed = (disposal << 2) | (user_input ? 2 : 0) | (transparent_flag ? 1 : 0);
  return {static_cast<std::uint8_t>(packed), static_cast<std::uint8_t>(delay_hundredths & 0xFF),
          static_cast<std::uint8_t>(delay_hundredths >> 8),
          static_cast<std::uint8_t>(transparent_index)};
}

std::vector<Rgb> TestPalette(int count) {
  std::vector<Rgb> colours;
  for (int i = 0; i < count; ++i) {
    // The casts wrap modulo 256: entry 40 is (24, 215, 120). The middle component alone keeps up
    // to 256 entries distinct.
    colours.push_back({static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(255 - i),
                       static_cast<std::uint8_t>(i * 3)});
  }
  return colours;
}

EncodedGif EncodeGif(const GifRecipe& recipe) {
  EncodedGif out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out.bytes, WriteToVector, &error);
  if (gif == nullptr) throw std::runtime_error("EGifOpen failed");
  try {
    // Version, aspect byte and sort flag must be set before EGifPutScreenDesc, which writes them
    // out.
    EGifSetGifVersion(gif, recipe.gif89);
    gif->AspectByte = static_cast<GifByteType>(recipe.aspect_byte);
    ColourMap global(recipe.global_colours);
    if (global.map) global.map->SortFlag = recipe.sorted;
    Check(EGifPutScreenDesc(gif, recipe.screen_width, recipe.screen_height,
                            recipe.colour_resolution, recipe.background_index, global.map),
          gif, "screen");
    if (recipe.application_extension) {
      static const char kName[] = "NETSCAPE2.0";
      static const std::uint8_t kLoop[] = {1, 0, 0};
      Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), gif, "application");
      // The length 11 leaves out the string's terminating zero.
      Check(EGifPutExtensionBlock(gif, 11, kName), gif, "application");
      Check(EGifPutExtensionBlock(gif, 3, kLoop), gif, "application");
      Check(EGifPutExtensionTrailer(gif), gif, "application");
    }
    for (const GifFrameSpec& frame : recipe.frames) {
      if (!frame.control.empty()) {
        Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(frame.control.size()),
                               frame.control.data()),
              gif, "control block");
      }
      // giflib keeps its own copy of the map, so this one may be freed at the end of each frame.
      ColourMap local(frame.local_colours);
      Check(EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height,
                             frame.interlaced, local.map),
            gif, "image descriptor");
      // EGifPutImageDesc ends by writing the LZW minimum code size, so that byte is the last one
      // in the vector until the first row is put.
      out.code_size_offsets.push_back(out.bytes.size() - 1);
      // giflib only sets the interlace bit and writes rows in the order they come. An interlaced
      // frame 8 rows high therefore needs 0, 4, 2, 6, 1, 3, 5, 7 here.
      std::vector<int> rows = frame.stored_rows;
      if (rows.empty()) {
        for (int y = 0; y < frame.height; ++y) rows.push_back(y);
      }
      for (int y : rows) {
        // The row is copied because EGifPutLine takes a mutable pointer and masks the pixels in
        // place.
        std::vector<GifPixelType> line(frame.pixels.begin() + y * frame.width,
                                       frame.pixels.begin() + (y + 1) * frame.width);
        Check(EGifPutLine(gif, line.data(), frame.width), gif, "image row");
      }
    }
    if (!recipe.comment.empty()) Check(EGifPutComment(gif, recipe.comment.c_str()), gif, "comment");
  } catch (...) {
    EGifCloseFile(gif, &error);
    throw;
  }
  // Closing appends the GIF trailer through the callback, so the bytes are complete only after
  // this.
  if (EGifCloseFile(gif, &error) == GIF_ERROR) throw std::runtime_error("EGifCloseFile failed");
  return out;
}

std::vector<std::uint8_t> TestRgbPattern(int width, int height) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Scales 0 to width - 1 onto 0 to 255: at width 5, x = 1 gives 255 / 4 = 63. The max avoids
      // dividing by zero when a side is one pixel.
      pixels.push_back(static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1)));
      pixels.push_back(static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1)));
      pixels.push_back(static_cast<std::uint8_t>((x + y) * 255 / std::max(1, width + height - 2)));
    }
  }
  return pixels;
}

std::vector<std::uint8_t> EncodeJpeg(const JpegRecipe& recipe) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(recipe.width);
  cinfo.image_height = static_cast<JDIMENSION>(recipe.height);
  cinfo.input_components = recipe.greyscale ? 1 : 3;
  cinfo.in_color_space = recipe.greyscale ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on in_color_space and overwrite earlier settings, so quality and
  // progression come after.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, recipe.quality, TRUE);
  if (recipe.progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  const std::size_t row_bytes = static_cast<std::size_t>(recipe.width) * cinfo.input_components;
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(recipe.pixels.data() + cinfo.next_scanline * row_bytes);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  // libjpeg allocates the buffer with malloc and leaves it to the caller; its final address and
  // size are set by jpeg_finish_compress.
  std::vector<std::uint8_t> file(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return file;
}

namespace {

// With colours at 0 the output is three bytes a pixel; above 0 libjpeg quantizes and
// output_components is 1, so the same row arithmetic yields palette indices.
template <class Bitmap>
Bitmap ReferenceDecode(std::span<const std::uint8_t> file, int colours) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, file.data(), file.size());
  jpeg_read_header(&cinfo, TRUE);
  // jpeg_read_header fills in default decode settings, so these overrides must sit between it and
  // jpeg_start_decompress.
  cinfo.out_color_space = JCS_RGB;
  cinfo.dct_method = JDCT_FLOAT;
  cinfo.do_fancy_upsampling = TRUE;
  cinfo.do_block_smoothing = TRUE;
  if (colours > 0) {
    cinfo.quantize_colors = TRUE;
    cinfo.desired_number_of_colors = colours;
    cinfo.two_pass_quantize = TRUE;
    cinfo.dither_mode = JDITHER_FS;
  }
  jpeg_start_decompress(&cinfo);
  Bitmap bitmap;
  bitmap.width = static_cast<int>(cinfo.output_width);
  bitmap.height = static_cast<int>(cinfo.output_height);
  const std::size_t row_bytes =
      cinfo.output_width * static_cast<std::size_t>(cinfo.output_components);
  bitmap.pixels.resize(row_bytes * cinfo.output_height);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = bitmap.pixels.data() + cinfo.output_scanline * row_bytes;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  if constexpr (std::is_same_v<Bitmap, IndexedBitmap>) {
    // The count can be lower than the number asked for. The colormap is stored by component, and
    // libjpeg owns it, so it is copied before the decoder is finished.
    for (int i = 0; i < cinfo.actual_number_of_colors; ++i) {
      bitmap.palette.push_back({cinfo.colormap[0][i], cinfo.colormap[1][i], cinfo.colormap[2][i]});
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return bitmap;
}

}  // namespace

RgbBitmap ReferenceDecodeRgb(std::span<const std::uint8_t> file) {
  return ReferenceDecode<RgbBitmap>(file, 0);
}

IndexedBitmap ReferenceDecodeIndexed(std::span<const std::uint8_t> file, int colours) {
  return ReferenceDecode<IndexedBitmap>(file, colours);
}

std::size_t FindMarker(std::span<const std::uint8_t> file, std::uint8_t code, std::size_t from) {
  // Compares every byte pair without stepping over segments, so a matching pair inside a segment's
  // data counts too. The bound keeps i + 1 inside the file.
  for (std::size_t i = from; i + 1 < file.size(); ++i) {
    if (file[i] == 0xFF && file[i + 1] == code) return i;
  }
  throw std::runtime_error("marker not found");
}
