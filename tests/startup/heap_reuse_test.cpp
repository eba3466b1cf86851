// The heap settings of the programs' start: a slide switch's large blocks are handed out again
// from pages the process already holds.
#include "heap_reuse.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstddef>
#include <cstdlib>

namespace {

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

constexpr std::size_t kPage = 4096;

// Every page written, as a decoder writes its output.
char* Written(std::size_t bytes) {
  auto* block = static_cast<char*>(std::malloc(bytes));
  if (block == nullptr) std::abort();
  for (std::size_t at = 0; at < bytes; at += kPage) block[at] = 1;
  return block;
}

// What one slide switch does with memory: the old slide's pixels freed, the coefficient buffers
// and the new pixels taken, the coefficients freed at the decode's end.
void Switch(char*& pixels, std::size_t pixel_bytes, std::size_t coefficient_bytes) {
  std::free(pixels);
  char* coefficients = Written(coefficient_bytes);
  pixels = Written(pixel_bytes);
  std::free(coefficients);
}

TEST(KeepFreedMemoryForReuse, SlideSwitchesAfterTheFirstFaultInNoNewPages) {
  KeepFreedMemoryForReuse();
  // A 24-bit slide of 1055 x 595 and the coefficients of a progressive one.
  constexpr std::size_t kPixels = 3168 * 595, kCoefficients = 1'840'000;
  char* pixels = Written(kPixels);
  Switch(pixels, kPixels, kCoefficients);
  const long before = MinorFaults();
  for (int i = 0; i < 5; ++i) Switch(pixels, kPixels, kCoefficients);
  const long faults = MinorFaults() - before;
  std::free(pixels);
  // Each switch writes some 910 pages; handed back and taken anew they would all fault again.
  EXPECT_LT(faults, 50) << "page faults in five switches";
}

}  // namespace
