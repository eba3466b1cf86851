#pragma once
// A walk over a JPEG file's marker segments, independent of libjpeg, to see what the file holds
// as written: every segment in order, entropy-coded data skipped.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

struct JpegSegment {
  std::uint8_t marker = 0;            // the byte after 0xFF: 0xD8 SOI, 0xC2 SOF2, 0xDA SOS ...
  std::vector<std::uint8_t> payload;  // after the length field; empty for SOI and EOI
};

struct JpegQuantTable {
  int id = 0;
  int precision = 0;             // 0: 8-bit entries
  std::array<int, 64> zigzag{};  // in the file's zig-zag order
};

struct JpegHuffmanTable {
  int table_class = 0;  // 0 DC, 1 AC
  int id = 0;
  std::array<int, 16> counts{};  // codes of each length 1 to 16
  std::vector<int> values;
  friend bool operator==(const JpegHuffmanTable&, const JpegHuffmanTable&) = default;
};

struct JpegScan {
  struct Component {
    int id, dc_table, ac_table;
  };
  std::vector<Component> components;
  int ss = 0, se = 0, ah = 0, al = 0;
};

// Throws std::runtime_error when the file is cut short or a segment is malformed.
std::vector<JpegSegment> WalkJpeg(std::span<const std::uint8_t> file);

std::vector<JpegQuantTable> QuantTables(const JpegSegment& dqt);
std::vector<JpegHuffmanTable> HuffmanTables(const JpegSegment& dht);
JpegScan Scan(const JpegSegment& sos);
