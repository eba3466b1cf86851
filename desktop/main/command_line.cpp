/*
 * Builds the answer and writes it in separate steps: CommandLineAnswer only makes a string from
 * the arguments, and AnswerCommandLine hands that to PrintAnswer and turns its result into an exit
 * code.
 */
#include "command_line.h"

#include <string_view>

namespace {

constexpr std::string_view kOptions =
    "\n"
    "  --help     показать эту справку и выйти\n"
    "  --version  показать название и версию программы и выйти\n";

}  // namespace

std::optional<std::string> CommandLineAnswer(const ProgramIdentity& program, int argc,
                                             char** argv) {
  // Starts after argv[0], the program's own name; the first match returns, so "--help --version"
  // prints the help alone.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--version") return std::string(program.command) + " " LESSON_VERSION "\n";
    if (argument == "--help") {
      return "Использование: " + std::string(program.command) + " [--help | --version]\n\n" +
             program.description + std::string(kOptions);
    }
  }
  return std::nullopt;
}

std::optional<int> AnswerCommandLine(const ProgramIdentity& program, int argc, char** argv) {
  const std::optional<std::string> answer = CommandLineAnswer(program, argc, argv);
  if (!answer) return std::nullopt;
  return PrintAnswer(program, *answer) ? 0 : 1;
}
