/*
 * Checks that DisplayModeRequest builds the 156-byte record the platform expects, by comparing its
 * raw memory with an image put together by hand. ExpectedBytes writes four fields into a zeroed
 * array, RecordBytes copies the real record out, and the first test compares the two byte by byte.
 * The second test checks by name that the fields a size request leaves out stay zero.
 */
#include "devmode_record.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

using Bytes = std::array<unsigned char, 156>;

void PutLittleEndian(Bytes& bytes, std::size_t offset, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

// The record as the platform reads it, written out from the documented layout byte by byte.
Bytes ExpectedBytes(std::uint16_t width, std::uint16_t height) {
  // Zeroed first, so a stray value in any field not written below shows up as a wrong byte. A
  // height of 0xABCD lands as CD AB 00 00 from byte 112.
  Bytes bytes{};
  PutLittleEndian(bytes, 36, 156, 2);       // dmSize
  PutLittleEndian(bytes, 40, 0x180000, 4);  // dmFields: DM_PELSWIDTH | DM_PELSHEIGHT
  PutLittleEndian(bytes, 108, width, 4);    // dmPelsWidth
  PutLittleEndian(bytes, 112, height, 4);   // dmPelsHeight
  return bytes;
}

Bytes RecordBytes(const DevModeRecord& record) {
  Bytes bytes;
  std::memcpy(bytes.data(), &record, bytes.size());
  return bytes;
}

TEST(DisplayModeRequest, EveryByteIsTheDocumentedOne) {
  const struct {
    std::uint16_t width, height;
  } sizes[] = {{1152, 864}, {1024, 768}, {1920, 1080}, {0, 0}, {65535, 65535}, {0x1234, 0xABCD}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
    const Bytes actual = RecordBytes(DisplayModeRequest(size.width, size.height));
    const Bytes expected = ExpectedBytes(size.width, size.height);
    for (std::size_t i = 0; i < actual.size(); ++i)
      EXPECT_EQ(int{actual[i]}, int{expected[i]}) << "byte " << i;
  }
}

TEST(DisplayModeRequest, NamesNeitherColourDepthNorRefreshRate) {
  const DevModeRecord record = DisplayModeRequest(1152, 864);
  EXPECT_EQ(record.dmBitsPerPel, 0u);
  EXPECT_EQ(record.dmDisplayFrequency, 0u);
  EXPECT_EQ(record.dmFields & (0x40000u | 0x400000u), 0u);  // DM_BITSPERPEL, DM_DISPLAYFREQUENCY
  EXPECT_EQ(record.dmDriverExtra, 0u);
  EXPECT_EQ(record.dmSpecVersion, 0u);
}

}  // namespace
