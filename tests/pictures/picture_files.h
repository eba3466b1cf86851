#pragma once
// The committed picture files, as the programs carry them, and a way to ask command-line tools
// about the files on disk.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

std::span<const std::uint8_t> FrameFile();
std::span<const std::uint8_t> TileFile(int number);  // 1 to 5, shown by Image1 to Image5
std::span<const std::uint8_t> SlideFile(int index);  // 0 to 5

std::string FramePath();
std::string TilePath(int number);
std::string SlidePath(int index);

// The bytes of the file at `path`; empty when it cannot be read.
std::vector<std::uint8_t> ReadFile(const std::string& path);

// Runs `command` through the shell and returns what it printed on standard output and standard
// error together; `exit_code` receives its status. Empty when it could not start.
std::string RunCommand(const std::string& command, int* exit_code);
