/*
 * Splits a JPEG into marker segments and unpacks the payloads of three kinds of them. WalkJpeg
 * moves one offset through the file, checking the remaining length before it reads, and passes
 * over entropy-coded data after each scan header. QuantTables, HuffmanTables and Scan then work on
 * a single segment's payload; they don't look at its marker, so the caller must pick the right
 * segment.
 */
#include "jpeg_markers.h"

#include <stdexcept>

namespace {

// These markers have no length field; reading one after them would swallow the start of what
// follows.
bool Standalone(std::uint8_t marker) {
  return marker == 0xD8 || marker == 0xD9 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01;
}

}  // namespace

std::vector<JpegSegment> WalkJpeg(std::span<const std::uint8_t> file) {
  std::vector<JpegSegment> segments;
  std::size_t at = 0;
  auto need = [&](std::size_t n) {
    if (at + n > file.size()) throw std::runtime_error("the JPEG file ends early");
  };
  while (at < file.size()) {
    need(2);
    if (file[at] != 0xFF) throw std::runtime_error("a JPEG segment does not start with a marker");
    const std::uint8_t marker = file[at + 1];
    at += 2;
    JpegSegment segment{marker, {}};
    if (!Standalone(marker)) {
      need(2);
      // Big-endian, and the length counts its own two bytes: 67 means 65 bytes of payload. Hence
      // the lower limit of 2.
      const std::size_t length = (file[at] << 8) | file[at + 1];
      if (length < 2) throw std::runtime_error("a JPEG segment length is below 2");
      need(length);
      segment.payload.assign(file.begin() + at + 2, file.begin() + at + length);
      at += length;
    }
    segments.push_back(segment);
    if (marker == 0xD9) break;
    if (marker == 0xDA) {
      // Entropy-coded data runs to the next marker that is neither a stuffed zero nor a restart.
      while (true) {
        // The loop stops with the offset on the 0xFF of the next marker, where the outer loop
        // expects it.
        need(2);
        if (file[at] == 0xFF && file[at + 1] != 0 &&
            !(file[at + 1] >= 0xD0 && file[at + 1] <= 0xD7))
          break;
        ++at;
      }
    }
  }
  if (at != file.size()) throw std::runtime_error("bytes follow the end of the JPEG image");
  return segments;
}

std::vector<JpegQuantTable> QuantTables(const JpegSegment& dqt) {
  std::vector<JpegQuantTable> tables;
  const auto& p = dqt.payload;
  for (std::size_t at = 0; at < p.size();) {
    JpegQuantTable table;
    table.precision = p[at] >> 4;
    table.id = p[at] & 15;
    // An 8-bit table takes 1 + 64 bytes, a 16-bit one 1 + 128. One segment may hold several, so
    // 130 bytes can be two 8-bit tables.
    const std::size_t entry = table.precision == 0 ? 1 : 2;
    if (at + 1 + 64 * entry > p.size())
      throw std::runtime_error("a quantisation table is cut short");
    for (int i = 0; i < 64; ++i)
      table.zigzag[i] = entry == 1 ? p[at + 1 + i] : (p[at + 1 + 2 * i] << 8) | p[at + 2 + 2 * i];
    at += 1 + 64 * entry;
    tables.push_back(table);
  }
  return tables;
}

std::vector<JpegHuffmanTable> HuffmanTables(const JpegSegment& dht) {
  std::vector<JpegHuffmanTable> tables;
  const auto& p = dht.payload;
  for (std::size_t at = 0; at < p.size();) {
    if (at + 17 > p.size()) throw std::runtime_error("a Huffman table is cut short");
    JpegHuffmanTable table;
    table.table_class = p[at] >> 4;
    table.id = p[at] & 15;
    int total = 0;
    // Stores each count and adds it up in one go; the sum is the number of value bytes after the
    // 17-byte head.
    for (int i = 0; i < 16; ++i) total += table.counts[i] = p[at + 1 + i];
    if (at + 17 + total > p.size()) throw std::runtime_error("a Huffman table is cut short");
    table.values.assign(p.begin() + at + 17, p.begin() + at + 17 + total);
    at += 17 + total;
    tables.push_back(table);
  }
  return tables;
}

JpegScan Scan(const JpegSegment& sos) {
  const auto& p = sos.payload;
  // Three components need 1 + 2 * 3 + 3 = 10 bytes. Checking this first keeps all the indexing
  // below in range.
  if (p.empty() || p.size() != 1 + 2 * static_cast<std::size_t>(p[0]) + 3)
    throw std::runtime_error("a scan header has the wrong length");
  JpegScan scan;
  for (int i = 0; i < p[0]; ++i)
    scan.components.push_back({p[1 + 2 * i], p[2 + 2 * i] >> 4, p[2 + 2 * i] & 15});
  const std::size_t tail = 1 + 2 * static_cast<std::size_t>(p[0]);
  scan.ss = p[tail];
  scan.se = p[tail + 1];
  scan.ah = p[tail + 2] >> 4;
  scan.al = p[tail + 2] & 15;
  return scan;
}
