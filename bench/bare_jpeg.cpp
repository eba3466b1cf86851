#include "bare_jpeg.h"

// jpeglib.h needs size_t and FILE declared first.
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

namespace {

struct ErrorExit {
  jpeg_error_mgr manager;
  std::jmp_buf escape;
};

void LeaveDecode(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorExit*>(cinfo->err)->escape, 1);
}

// The pixels live in the caller's frame, so a jump back here leaves them in a known state.
bool Decode(std::span<const std::uint8_t> file, BarePixels& pixels) {
  jpeg_decompress_struct cinfo{};
  ErrorExit errors{};
  cinfo.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = LeaveDecode;
  if (setjmp(errors.escape) != 0) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.scale_num = 1;
  cinfo.scale_denom = 1;
  cinfo.out_color_space = JCS_RGB;
  cinfo.dct_method = JDCT_FLOAT;
  cinfo.do_fancy_upsampling = TRUE;
  cinfo.do_block_smoothing = TRUE;
  jpeg_start_decompress(&cinfo);
  const std::size_t row_bytes = static_cast<std::size_t>(cinfo.output_width) * 3;
  pixels.size = row_bytes * cinfo.output_height;
  pixels.rgb.reset(new std::uint8_t[pixels.size]);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = pixels.rgb.get() + row_bytes * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

}  // namespace

BarePixels BareJpegDecode(std::span<const std::uint8_t> file) {
  BarePixels pixels;
  if (!Decode(file, pixels)) return {};
  return pixels;
}
