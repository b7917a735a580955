/* The C floor for a run's cost: the same write calls as the program named and the one read, with nothing
 * else. Built by bench/CMakeLists.txt, linked as the programs are, with each program's lines from its
 * declaration (floor_lines.h). Usage: c_floor PROGRAM */
#include <stddef.h>
#include <string.h>
#include <unistd.h>

static void write_lines(const char *const *lines) {
  for (; *lines != NULL; ++lines) {
    if (write(STDOUT_FILENO, *lines, strlen(*lines)) < 0) {
      /* A failed write is ignored, as the programs ignore it. */
    }
  }
}

int main(int argc, char **argv) {
  if (argc < 2) {
    return 2;
  }
  const char *program = argv[1];
  int known = 0;
  /* One table of lines per program, each line ended by its newline, written when its name is asked for. */
  /* clang-format off */
#define MEMENTO_FLOOR_PROGRAM(name) if (strcmp(program, #name) == 0) { static const char *const lines[] = {
#define MEMENTO_FLOOR_LINE(text) text "\n",
#define MEMENTO_FLOOR_END NULL}; write_lines(lines); known = 1; }
#include "floor_lines.h"
  /* clang-format on */
  if (!known) {
    return 2;
  }
  static char key[4096];
  if (read(STDIN_FILENO, key, sizeof key) < 0) {
    /* A failed read ends the wait as end of input does. */
  }
  return 0;
}
