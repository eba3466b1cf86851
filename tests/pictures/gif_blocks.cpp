/*
 * Reads a GIF front to back through one bounds-checked cursor and records its blocks in file
 * order. WalkGif takes the signature, the screen descriptor and the optional global colour table,
 * then loops on introducer bytes until the trailer. Colour tables and compressed image data are
 * read past without being kept, so that the cursor stays on block boundaries.
 */
#include "gif_blocks.h"

#include <stdexcept>

namespace {

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint8_t Byte() {
    // Bytes and SubBlocks both read through here, so this one check bounds every read of the walk.
    if (at_ >= bytes_.size()) throw std::runtime_error("the GIF file ends early");
    return bytes_[at_++];
  }
  std::vector<std::uint8_t> Bytes(std::size_t n) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(Byte());
    return out;
  }
  // Sub-blocks up to the terminator, joined.
  std::vector<std::uint8_t> SubBlocks() {
    std::vector<std::uint8_t> out;
    for (std::uint8_t size = Byte(); size != 0; size = Byte()) {
      const auto part = Bytes(size);
      out.insert(out.end(), part.begin(), part.end());
    }
    return out;
  }
  std::size_t Left() const { return bytes_.size() - at_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

}  // namespace

GifLayout WalkGif(std::span<const std::uint8_t> file) {
  Reader in(file);
  GifLayout layout;
  const auto signature = in.Bytes(6);
  layout.signature.assign(signature.begin(), signature.end());
  layout.screen = in.Bytes(7);
  if (layout.screen[4] & 0x80) {
    // The low three bits n stand for 2 << n entries of three bytes: n = 7 gives 256 entries, 768
    // bytes to skip.
    layout.global_table_entries = 2 << (layout.screen[4] & 7);
    in.Bytes(3 * static_cast<std::size_t>(layout.global_table_entries));
  }
  for (;;) {
    const std::uint8_t introducer = in.Byte();
    if (introducer == 0x3B) {
      layout.blocks.push_back({GifBlock::Kind::kTrailer, {}, 0, {}});
      break;
    }
    if (introducer == 0x2C) {
      GifBlock image{GifBlock::Kind::kImage, in.Bytes(9), 0, {}};
      if (image.fixed[8] & 0x80) in.Bytes(3 * (2u << (image.fixed[8] & 7)));
      image.lzw_minimum_code_size = in.Byte();
      // Must be consumed although the result is dropped; otherwise the next introducer would be
      // taken from compressed data.
      in.SubBlocks();
      layout.blocks.push_back(image);
      continue;
    }
    if (introducer != 0x21) throw std::runtime_error("unknown GIF block");
    const std::uint8_t label = in.Byte();
    // Read before the label is looked at, so an unknown extension is stepped over too.
    const auto data = in.SubBlocks();
    switch (label) {
      case 0xF9:
        layout.blocks.push_back({GifBlock::Kind::kControl, data, 0, {}});
        break;
      case 0xFE:
        layout.blocks.push_back(
            {GifBlock::Kind::kComment, {}, 0, std::string(data.begin(), data.end())});
        break;
      case 0xFF:
        layout.blocks.push_back({GifBlock::Kind::kApplication, data, 0, {}});
        break;
      default:
        layout.blocks.push_back({GifBlock::Kind::kOtherExtension, data, 0, {}});
        break;
    }
  }
  layout.bytes_after_trailer = in.Left();
  return layout;
}
