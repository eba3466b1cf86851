/*
 * Gives tests the pictures in two forms, as bytes built into the program and as paths on disk, and
 * runs outside tools on the latter. An unknown tile or slide number throws from the byte lookups,
 * whereas the path functions only build a string and check nothing. ReadFile and RunCommand report
 * failure through their results, so callers have to test those.
 */
#include "picture_files.h"

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <stdexcept>

#include "lensdeck_pictures.h"
#include "sizeladder_pictures.h"

std::span<const std::uint8_t> FrameFile() { return lensdeck_pictures::frame_gif(); }

std::span<const std::uint8_t> TileFile(int number) {
  switch (number) {
    case 1:
      return sizeladder_pictures::tile1_gif();
    case 2:
      return sizeladder_pictures::tile2_gif();
    case 3:
      return sizeladder_pictures::tile3_gif();
    case 4:
      return sizeladder_pictures::tile4_gif();
    case 5:
      return sizeladder_pictures::tile5_gif();
  }
  throw std::out_of_range("tiles are numbered 1 to 5");
}

std::span<const std::uint8_t> SlideFile(int index) {
  // The lookup goes by name, and an empty span is taken to mean that no such file is carried.
  const std::span<const std::uint8_t> slide =
      lensdeck_pictures::File("slide" + std::to_string(index) + ".jpg");
  if (slide.empty()) throw std::out_of_range("no slide " + std::to_string(index));
  return slide;
}

std::string FramePath() { return LENSDECK_PICTURES "/frame.gif"; }
std::string TilePath(int number) {
  return SIZELADDER_PICTURES "/tile" + std::to_string(number) + ".gif";
}
std::string SlidePath(int index) {
  return LENSDECK_PICTURES "/slide" + std::to_string(index) + ".jpg";
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return bytes;
  std::array<std::uint8_t, 4096> buffer;
  std::size_t got;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0)
    bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + got);
  std::fclose(file);
  return bytes;
}

std::string RunCommand(const std::string& command, int* exit_code) {
  std::string output;
  // The redirection joins standard error to the pipe, which would otherwise carry standard output
  // only.
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) {
    *exit_code = -1;
    return output;
  }
  std::array<char, 4096> buffer;
  std::size_t got;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    output.append(buffer.data(), got);
  // Called after reading to the end, so a command with much output can't block on a full pipe. A
  // command ended by a signal has no exit status and yields -1.
  const int status = pclose(pipe);
  *exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}
