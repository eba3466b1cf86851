#pragma once
// The two arguments the programs take: --version and --help. Either is answered before the
// toolkit starts, so no window opens and the display is left alone. Every other argument goes on
// to the toolkit, as before.
#include <optional>
#include <string>

#include "program_identity.h"

// The text that the first --version or --help on the command line asks for, or std::nullopt
// when neither is there.
std::optional<std::string> CommandLineAnswer(const ProgramIdentity& program, int argc, char** argv);

// Writes the answer where the person who started the program reads it: standard output; on
// Windows, a redirected standard output, else the console the program was started from, else a
// message box. False when it could not be written. One file per platform (command_line_posix.cpp,
// command_line_windows.cpp).
bool PrintAnswer(const ProgramIdentity& program, const std::string& text);

// The exit code when the command line asked for an answer and it has been printed (0, or 1 when
// it could not be written), or std::nullopt to go on and start the program.
std::optional<int> AnswerCommandLine(const ProgramIdentity& program, int argc, char** argv);
