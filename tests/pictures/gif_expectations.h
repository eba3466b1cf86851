#pragma once
// Checks shared by the frame's and the tiles' tests: the layout of a one-frame GIF89a file as
// our own walk reads it, and gifsicle's reading of the same file against our decoder's.
#include <cstdint>
#include <span>
#include <string>

#include "gif_picture.h"

struct GifFileExpectation {
  int width, height;
  int table_entries;
  int colour_resolution_bits;
  int background_index;
  bool transparent;
  int transparent_index;  // the control block's index byte, meaningful or not
  int lzw_minimum_code_size;
};

// Adds a failure for every field of `file` that differs from `expected`.
void ExpectGifLayout(std::span<const std::uint8_t> file, const GifFileExpectation& expected);

// Adds a failure where `gifsicle --info` on the file at `path` disagrees with our decoder's
// reading of the same file.
void ExpectGifsicleAgrees(const std::string& path);
