#pragma once
// The Windows display-mode request record: the 156-byte DEVMODEA layout, defined here field by
// field so that the exact bytes sent to ChangeDisplaySettingsA can be built and checked on any
// platform.
#include <cstddef>
#include <cstdint>
#include <type_traits>

struct DevModeRecord {
  char dmDeviceName[32];
  std::uint16_t dmSpecVersion;
  std::uint16_t dmDriverVersion;
  std::uint16_t dmSize;
  std::uint16_t dmDriverExtra;
  std::uint32_t dmFields;
  // The display side of the printer/display union: position, orientation, fixed output.
  std::int32_t dmPositionX;
  std::int32_t dmPositionY;
  std::uint32_t dmDisplayOrientation;
  std::uint32_t dmDisplayFixedOutput;
  std::int16_t dmColor;
  std::int16_t dmDuplex;
  std::int16_t dmYResolution;
  std::int16_t dmTTOption;
  std::int16_t dmCollate;
  char dmFormName[32];
  std::uint16_t dmLogPixels;
  std::uint32_t dmBitsPerPel;
  std::uint32_t dmPelsWidth;
  std::uint32_t dmPelsHeight;
  std::uint32_t dmDisplayFlags;
  std::uint32_t dmDisplayFrequency;
  std::uint32_t dmICMMethod;
  std::uint32_t dmICMIntent;
  std::uint32_t dmMediaType;
  std::uint32_t dmDitherType;
  std::uint32_t dmReserved1;
  std::uint32_t dmReserved2;
  std::uint32_t dmPanningWidth;
  std::uint32_t dmPanningHeight;
};

inline constexpr std::uint16_t kDevModeRecordSize = 156;
inline constexpr std::uint32_t kDmPelsWidth = 0x80000;
inline constexpr std::uint32_t kDmPelsHeight = 0x100000;

static_assert(std::is_standard_layout_v<DevModeRecord> &&
              std::is_trivially_copyable_v<DevModeRecord>);
static_assert(sizeof(DevModeRecord) == kDevModeRecordSize, "the record has no padding and no tail");
static_assert(offsetof(DevModeRecord, dmSpecVersion) == 32);
static_assert(offsetof(DevModeRecord, dmSize) == 36);
static_assert(offsetof(DevModeRecord, dmDriverExtra) == 38);
static_assert(offsetof(DevModeRecord, dmFields) == 40);
static_assert(offsetof(DevModeRecord, dmPositionX) == 44);
static_assert(offsetof(DevModeRecord, dmColor) == 60);
static_assert(offsetof(DevModeRecord, dmFormName) == 70);
static_assert(offsetof(DevModeRecord, dmLogPixels) == 102);
static_assert(offsetof(DevModeRecord, dmBitsPerPel) == 104);
static_assert(offsetof(DevModeRecord, dmPelsWidth) == 108);
static_assert(offsetof(DevModeRecord, dmPelsHeight) == 112);
static_assert(offsetof(DevModeRecord, dmDisplayFlags) == 116);
static_assert(offsetof(DevModeRecord, dmDisplayFrequency) == 120);
static_assert(offsetof(DevModeRecord, dmPanningHeight) == 152);

// A fresh request for width × height: every byte zero except dmSize (156), dmFields (width and
// height only, 0x180000) and dmPelsWidth/dmPelsHeight, the size widened to 32 bits with zeros. It
// names no colour depth, refresh rate, position or device and carries no driver bytes.
DevModeRecord DisplayModeRequest(std::uint16_t width, std::uint16_t height);
