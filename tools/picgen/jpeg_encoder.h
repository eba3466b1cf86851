#pragma once
// Writes a colour JPEG/JFIF file with libjpeg, every coding choice set by the caller.
#include <QImage>
#include <cstdint>
#include <vector>

struct JpegCoding {
  int quality = 75;               // libjpeg's quality rule for the Annex K example tables
  bool progressive = false;       // libjpeg's simple progression for YCbCr
  bool optimize_huffman = false;  // tables made for the file, or the Annex K example tables
};

// Encodes `image` as 8-bit YCbCr 4:2:0 (Y 2 × 2, Cb and Cr 1 × 1), JFIF 1.01 with no density
// unit, density 1 × 1 and no thumbnail, no other marker segment, slow integer forward DCT.
// Throws std::runtime_error with libjpeg's message when encoding fails.
std::vector<std::uint8_t> EncodeJpeg(const QImage& image, const JpegCoding& coding);
