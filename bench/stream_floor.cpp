// The least a run costs that writes through the standard output stream: the same lines as switchsave or
// fightersave, as literals, each ended with std::endl, then one std::cin.get(). Built by
// bench/CMakeLists.txt, linked as the programs are. Usage: stream_floor switchsave|fightersave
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
  // The labels in GBK: 当前状态是： (state), 生命： (life), 攻击： (attack), 防御力： (defense).
  // One line of the table per line of output.
  // clang-format off
  if (argc > 1 && std::string_view(argv[1]) == "fightersave") {  // NOLINT(*-pointer-arithmetic): argv
    WriteLines({
        "\xC9\xFA\xC3\xFC\xA3\xBA" "100",
        "\xB9\xA5\xBB\xF7\xA3\xBA" "300",
        "\xB7\xC0\xD3\xF9\xC1\xA6\xA3\xBA" "200",
        "-------------------------------",
        "\xC9\xFA\xC3\xFC\xA3\xBA" "50",
        "\xB9\xA5\xBB\xF7\xA3\xBA" "250",
        "\xB7\xC0\xD3\xF9\xC1\xA6\xA3\xBA" "310",
        "-------------------------------",
        "\xC9\xFA\xC3\xFC\xA3\xBA" "100",
        "\xB9\xA5\xBB\xF7\xA3\xBA" "300",
        "\xB7\xC0\xD3\xF9\xC1\xA6\xA3\xBA" "200",
        "-------------------------------",
    });
  } else {
    WriteLines({
        "\xB5\xB1\xC7\xB0\xD7\xB4\xCC\xAC\xCA\xC7\xA3\xBA" "on",
        "\xB5\xB1\xC7\xB0\xD7\xB4\xCC\xAC\xCA\xC7\xA3\xBA" "off",
        "\xB5\xB1\xC7\xB0\xD7\xB4\xCC\xAC\xCA\xC7\xA3\xBA" "on",
    });
  }
  // clang-format on
  static_cast<void>(std::cin.get());
  return 0;
}
