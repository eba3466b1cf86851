/*
 * Clears the whole record first and then fills four fields, so no indeterminate byte reaches the
 * result.
 */
#include "devmode_record.h"

#include <cstring>

DevModeRecord DisplayModeRequest(std::uint16_t width, std::uint16_t height) {
  DevModeRecord record;
  std::memset(&record, 0, sizeof record);
  record.dmSize = kDevModeRecordSize;
  record.dmFields = kDmPelsWidth | kDmPelsHeight;
  record.dmPelsWidth = width;
  record.dmPelsHeight = height;
  return record;
}
