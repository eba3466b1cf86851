/*
 * Turns a QImage into JPEG bytes in memory by driving libjpeg row by row. EncodeJpeg owns the
 * compressor and its output buffer, Configure fixes the coding choices before compression starts,
 * and a fatal libjpeg error leaves through the longjmp in JumpOnError to come out as a C++
 * exception.
 */
#include "jpeg_encoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

namespace {

// libjpeg reports errors by calling error_exit, whose default ends the process; ours jumps back.
struct ErrorManager {
  // Must stay the first member: JumpOnError casts the jpeg_error_mgr pointer in cinfo->err back to
  // the whole struct.
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void JumpOnError(j_common_ptr cinfo) {
  auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
  manager->base.format_message(cinfo, manager->message);
  std::longjmp(manager->jump, 1);
}

void Configure(jpeg_compress_struct& cinfo, const JpegCoding& coding) {
  jpeg_set_defaults(&cinfo);
  jpeg_set_colorspace(&cinfo, JCS_YCbCr);
  jpeg_set_quality(&cinfo, coding.quality, TRUE);
  cinfo.write_JFIF_header = TRUE;
  cinfo.JFIF_major_version = 1;
  cinfo.JFIF_minor_version = 1;
  cinfo.density_unit = 0;
  cinfo.X_density = 1;
  cinfo.Y_density = 1;
  cinfo.write_Adobe_marker = FALSE;
  cinfo.restart_interval = 0;
  cinfo.restart_in_rows = 0;
  cinfo.dct_method = JDCT_ISLOW;
  cinfo.optimize_coding = coding.optimize_huffman ? TRUE : FALSE;
  const int ids[3] = {1, 2, 3};
  // Y is sampled twice as densely as Cb and Cr both ways, so a 100 × 60 picture carries 50 × 30
  // chroma samples.
  const int sampling[3] = {2, 1, 1};
  const int tables[3] = {0, 1, 1};
  for (int c = 0; c < 3; ++c) {
    cinfo.comp_info[c].component_id = ids[c];
    cinfo.comp_info[c].h_samp_factor = sampling[c];
    cinfo.comp_info[c].v_samp_factor = sampling[c];
    cinfo.comp_info[c].quant_tbl_no = tables[c];
  }
  // Comes last because the scan script is built from the colour space set above.
  if (coding.progressive) jpeg_simple_progression(&cinfo);
}

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(const QImage& image, const JpegCoding& coding) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  if (rgb.isNull()) throw std::runtime_error("there is no picture to encode");

  jpeg_compress_struct cinfo{};
  ErrorManager errors{};
  // jpeg_std_error fills in every handler, so error_exit can only be replaced after it.
  cinfo.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = JumpOnError;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;

  // Nothing with a destructor lives between here and the jump target.
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    throw std::runtime_error(std::string("JPEG encoding failed: ") + errors.message);
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
  cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  Configure(cinfo, coding);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // Each row is looked up by itself since QImage pads rows to a multiple of four bytes;
    // jpeg_write_scanlines advances next_scanline.
    JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);

  std::vector<std::uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}
