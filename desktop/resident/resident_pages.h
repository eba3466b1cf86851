#pragma once
// Pages of the program's constant data taken out of its resident memory once they have been read.
// They stay in the system's cache of the program file, and the next read brings them back.
#include <cstdint>
#include <span>

// Takes every whole page inside `bytes` out of the process's resident memory. Only for the
// program's own constant data, such as its compiled-in pictures: on Linux a page of a private
// mapping that had been written would lose what was written. Where the system refuses, the pages
// stay as they were.
void ReleaseReadPages(std::span<const std::uint8_t> bytes);
