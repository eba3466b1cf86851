/*
 * Decodes a JPEG held in memory with plain libjpeg, or works out from its header alone how much
 * coefficient storage a progressive decode takes. Both public functions wrap a helper that sets up
 * libjpeg, runs it and returns false on a fatal error, which the wrappers turn into empty pixels
 * or 0. Such an error jumps back to the helper's setjmp, because libjpeg's default handler would
 * exit the process.
 */
#include "bare_jpeg.h"

// jpeglib.h needs size_t and FILE declared first.
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

namespace {

struct ErrorExit {
  // Must stay the first member: LeaveDecode casts libjpeg's pointer to it back to the whole
  // ErrorExit.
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
  // Set before the first libjpeg call that can fail; the zeroed cinfo lets the destroy call run
  // even if creation failed.
  if (setjmp(errors.escape) != 0) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&cinfo, TRUE);
  // jpeg_read_header fills in default parameters, so these overrides come after it, and before
  // jpeg_start_decompress, which fixes the output size.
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

// The smallest multiple of step not below value, for a step above 0: 75 and 2 give 76 / 2 * 2 =
// 76.
std::size_t RoundUp(std::size_t value, std::size_t step) {
  return (value + step - 1) / step * step;
}

bool CoefficientBytes(std::span<const std::uint8_t> file, std::size_t& bytes) {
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
  bytes = 0;
  // As libjpeg's coefficient controller sizes its whole-image arrays: each component's blocks,
  // padded to whole sampling units.
  for (int i = 0; cinfo.progressive_mode && i < cinfo.num_components; ++i) {
    const jpeg_component_info& component = cinfo.comp_info[i];
    bytes +=
        RoundUp(component.width_in_blocks, static_cast<std::size_t>(component.h_samp_factor)) *
        RoundUp(component.height_in_blocks, static_cast<std::size_t>(component.v_samp_factor)) *
        sizeof(JBLOCK);
  }
  jpeg_destroy_decompress(&cinfo);
  return true;
}

}  // namespace

std::size_t CoefficientBufferBytes(std::span<const std::uint8_t> file) {
  std::size_t bytes = 0;
  return CoefficientBytes(file, bytes) ? bytes : 0;
}

BarePixels BareJpegDecode(std::span<const std::uint8_t> file) {
  BarePixels pixels;
  if (!Decode(file, pixels)) return {};
  return pixels;
}
