#pragma once
// A walk over a GIF file's blocks, independent of giflib, to see the file's layout as written:
// which blocks come in which order and what their fixed fields hold.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct GifBlock {
  enum class Kind { kControl, kImage, kComment, kApplication, kOtherExtension, kTrailer };
  Kind kind;
  std::vector<std::uint8_t> fixed;  // the control block's 4 bytes; the image descriptor's 9
  int lzw_minimum_code_size = 0;    // images only
  std::string text;                 // comments: the joined sub-blocks
};

struct GifLayout {
  std::string signature;             // "GIF89a"
  std::vector<std::uint8_t> screen;  // the 7 bytes of the logical screen descriptor
  int global_table_entries = 0;
  std::vector<GifBlock> blocks;
  std::size_t bytes_after_trailer = 0;
};

// Throws std::runtime_error when the file ends early or holds an unknown block.
GifLayout WalkGif(std::span<const std::uint8_t> file);
