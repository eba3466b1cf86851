// JPEG reading with libjpeg from memory. libjpeg reports errors through a callback that must not
// return; ours jumps back to the one place that called into libjpeg, which then throws. Only
// trivially destructible locals live between that place and libjpeg, so the jump skips nothing.
// Every warning (libjpeg's corrupt-data messages) is treated as an error.
#include "jpeg_picture.h"

// jpeglib.h needs size_t and FILE declared first.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <string>

#include <jpeglib.h>

#include "decode_error.h"

namespace {

// Decoding a larger picture is refused: its pixels alone would take hundreds of megabytes.
constexpr unsigned long long kMaxPixels = 1ull << 26;

struct ErrorManager {
  jpeg_error_mgr pub;  // first, so that libjpeg's pointer to it is a pointer to the whole
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void ExitWithError(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

void EmitMessage(j_common_ptr cinfo, int msg_level) {
  if (msg_level < 0) ExitWithError(cinfo);  // a warning: the data are corrupt
}

// The libjpeg state, destroyed on every path, even when the constructor of its owner throws.
struct DecompressState {
  DecompressState() = default;
  DecompressState(const DecompressState&) = delete;
  DecompressState& operator=(const DecompressState&) = delete;
  ~DecompressState() { jpeg_destroy_decompress(&cinfo); }

  jpeg_decompress_struct cinfo{};
  ErrorManager errors{};
};

// One libjpeg decompressor over the held bytes, its header read.
class Decompressor {
 public:
  explicit Decompressor(std::span<const std::uint8_t> data) {
    state_.cinfo.err = jpeg_std_error(&state_.errors.pub);
    state_.errors.pub.error_exit = ExitWithError;
    state_.errors.pub.emit_message = EmitMessage;
    Run([data](j_decompress_ptr cinfo) {
      jpeg_create_decompress(cinfo);
      jpeg_mem_src(cinfo, data.data(), static_cast<unsigned long>(data.size()));
      if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) {
        throw DecodeError("JPEG: the data hold no image");
      }
    });
  }
  j_decompress_ptr get() { return &state_.cinfo; }

  // Runs `step`, which calls libjpeg; libjpeg's error becomes a DecodeError with its message.
  // `step` keeps no local that needs destroying while it calls into libjpeg.
  template <class Step>
  void Run(Step&& step) {
    if (!Guarded(step)) throw DecodeError(std::string("JPEG: ") + state_.errors.message);
  }

 private:
  template <class Step>
  bool Guarded(Step& step) {
    if (setjmp(state_.errors.jump) != 0) return false;
    step(&state_.cinfo);
    return true;
  }

  DecompressState state_;
};

// The settings of the full decode: 1:1, RGB (in the given byte order), floating-point inverse DCT,
// smooth upsampling, block smoothing, and a multi-scan file read to its end before the first row
// (no buffered image).
void SetFullDecode(j_decompress_ptr cinfo, J_COLOR_SPACE colour_space = JCS_RGB) {
  cinfo->scale_num = 1;
  cinfo->scale_denom = 1;
  cinfo->out_color_space = colour_space;
  cinfo->dct_method = JDCT_FLOAT;
  cinfo->do_fancy_upsampling = TRUE;
  cinfo->do_block_smoothing = TRUE;
  cinfo->buffered_image = FALSE;
  cinfo->quantize_colors = FALSE;
  cinfo->raw_data_out = FALSE;
}

void CheckSize(j_decompress_ptr cinfo) {
  const unsigned long long pixels =
      static_cast<unsigned long long>(cinfo->image_width) * cinfo->image_height;
  if (pixels > kMaxPixels) {
    throw DecodeError("JPEG: the picture is too large to decode (" +
                      std::to_string(cinfo->image_width) + " x " +
                      std::to_string(cinfo->image_height) + ")");
  }
}

// Reads every output row, each to the place `row_at(row)` gives.
template <class RowAt>
void ReadRows(j_decompress_ptr cinfo, RowAt row_at) {
  while (cinfo->output_scanline < cinfo->output_height) {
    const std::size_t row = cinfo->output_scanline;
    JSAMPROW line = row_at(row);
    if (jpeg_read_scanlines(cinfo, &line, 1) != 1) {
      throw DecodeError("JPEG: the decoder produced no row " + std::to_string(row));
    }
  }
}

// Reads every output row into `pixels`, `row_bytes` a row. The room for the whole picture is
// reserved once, which touches no memory; the rows then come into use one by one, so a file that
// ends early never costs the memory of the size its header claims.
void ReadRows(j_decompress_ptr cinfo, std::vector<std::uint8_t>& pixels, std::size_t row_bytes) {
  pixels.reserve(row_bytes * cinfo->output_height);
  ReadRows(cinfo, [&pixels, row_bytes](std::size_t row) {
    pixels.resize((row + 1) * row_bytes);
    return pixels.data() + row * row_bytes;
  });
}

J_COLOR_SPACE ColourSpace(PixelLayout layout) {
  switch (layout) {
    case PixelLayout::kBgra:
      return JCS_EXT_BGRA;
    case PixelLayout::kArgb:
      return JCS_EXT_ARGB;
    case PixelLayout::kRgb:
      break;
  }
  return JCS_RGB;
}

}  // namespace

JpegPicture::JpegPicture(std::span<const std::uint8_t> file) : data_(file) {
  Decompressor decompressor(data_);
  const j_decompress_ptr cinfo = decompressor.get();
  width_ = static_cast<int>(cinfo->image_width);
  height_ = static_cast<int>(cinfo->image_height);
  greyscale_ = cinfo->jpeg_color_space == JCS_GRAYSCALE;
  progressive_ = cinfo->progressive_mode != FALSE;
}

RgbBitmap JpegPicture::DecodeRgb() const {
  Decompressor decompressor(data_);
  RgbBitmap bitmap;
  decompressor.Run([&bitmap](j_decompress_ptr cinfo) {
    CheckSize(cinfo);
    SetFullDecode(cinfo);
    jpeg_start_decompress(cinfo);
    if (cinfo->output_components != 3) {
      throw DecodeError("JPEG: the decoder gave " + std::to_string(cinfo->output_components) +
                        " components instead of 3");
    }
    bitmap.width = static_cast<int>(cinfo->output_width);
    bitmap.height = static_cast<int>(cinfo->output_height);
    ReadRows(cinfo, bitmap.pixels, static_cast<std::size_t>(cinfo->output_width) * 3);
    jpeg_finish_decompress(cinfo);
  });
  return bitmap;
}

void JpegPicture::DecodeInto(
    PixelLayout layout, const std::function<PixelRows(int width, int height)>& rows_for) const {
  Decompressor decompressor(data_);
  decompressor.Run([layout, &rows_for](j_decompress_ptr cinfo) {
    CheckSize(cinfo);
    SetFullDecode(cinfo, ColourSpace(layout));
    jpeg_start_decompress(cinfo);
    const int components = static_cast<int>(BytesPerPixel(layout));
    if (cinfo->output_components != components) {
      throw DecodeError("JPEG: the decoder gave " + std::to_string(cinfo->output_components) +
                        " components instead of " + std::to_string(components));
    }
    const PixelRows rows =
        rows_for(static_cast<int>(cinfo->output_width), static_cast<int>(cinfo->output_height));
    ReadRows(cinfo, [rows](std::size_t row) { return rows.top + row * rows.stride; });
    jpeg_finish_decompress(cinfo);
  });
}

IndexedBitmap JpegPicture::DecodeIndexed(int colours) const {
  Decompressor decompressor(data_);
  IndexedBitmap bitmap;
  decompressor.Run([&bitmap, colours](j_decompress_ptr cinfo) {
    CheckSize(cinfo);
    SetFullDecode(cinfo);
    cinfo->quantize_colors = TRUE;
    cinfo->desired_number_of_colors = colours;
    cinfo->two_pass_quantize = TRUE;
    cinfo->dither_mode = JDITHER_FS;
    cinfo->colormap = nullptr;  // libjpeg chooses the palette
    jpeg_start_decompress(cinfo);
    if (cinfo->output_components != 1 || cinfo->out_color_components != 3 ||
        cinfo->colormap == nullptr) {
      throw DecodeError("JPEG: the quantiser gave no RGB palette");
    }
    bitmap.width = static_cast<int>(cinfo->output_width);
    bitmap.height = static_cast<int>(cinfo->output_height);
    bitmap.palette.resize(static_cast<std::size_t>(cinfo->actual_number_of_colors));
    for (std::size_t i = 0; i < bitmap.palette.size(); ++i) {
      bitmap.palette[i] = {cinfo->colormap[0][i], cinfo->colormap[1][i], cinfo->colormap[2][i]};
    }
    ReadRows(cinfo, bitmap.pixels, cinfo->output_width);
    jpeg_finish_decompress(cinfo);
  });
  return bitmap;
}
