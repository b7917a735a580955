// The least a run costs that writes through the standard output stream: the same lines as the program
// named, as literals, each ended with std::endl, then one std::cin.get(). Built by bench/CMakeLists.txt,
// linked as the programs are, with each program's lines from its declaration (floor_lines.h).
// Usage: stream_floor PROGRAM
#include <initializer_list>
#include <iostream>
#include <string_view>

namespace {

void WriteLines(std::initializer_list<const char*> lines) {
  for (const char* line : lines) {
    std::cout << line << std::endl;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    return 2;
  }
  const std::string_view program = argv[1];  // NOLINT(*-pointer-arithmetic): argv
  bool known = false;
  // One list of lines per program, written when its name is asked for.
  // NOLINTBEGIN(cppcoreguidelines-macro-usage): the lines come as the generated header's macros
  // clang-format off
#define MEMENTO_FLOOR_PROGRAM(name) if (program == #name) { WriteLines({
#define MEMENTO_FLOOR_LINE(text) text,
#define MEMENTO_FLOOR_END }); known = true; }
#include "floor_lines.h"
  // clang-format on
  // NOLINTEND(cppcoreguidelines-macro-usage)
  if (!known) {
    return 2;
  }
  static_cast<void>(std::cin.get());
  return 0;
}
