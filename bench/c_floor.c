/* The C floor for a run's cost: the same write calls as switchsave or fightersave and the one read, with
 * nothing else. Built by bench/CMakeLists.txt, linked as the programs are.
 * Usage: c_floor switchsave|fightersave */
#include <string.h>
#include <unistd.h>

static const char *const kSwitchLines[] = {
    "\xB5\xB1\xC7\xB0\xD7\xB4\xCC\xAC\xCA\xC7\xA3\xBA" "on\n",
    "\xB5\xB1\xC7\xB0\xD7\xB4\xCC\xAC\xCA\xC7\xA3\xBA" "off\n",
    "\xB5\xB1\xC7\xB0\xD7\xB4\xCC\xAC\xCA\xC7\xA3\xBA" "on\n",
    NULL,
};

#define LIFE "\xC9\xFA\xC3\xFC\xA3\xBA"
#define ATTACK "\xB9\xA5\xBB\xF7\xA3\xBA"
#define DEFENSE "\xB7\xC0\xD3\xF9\xC1\xA6\xA3\xBA"
#define BLOCK_END "-------------------------------\n"

static const char *const kFighterLines[] = {
    LIFE "100\n", ATTACK "300\n", DEFENSE "200\n", BLOCK_END,
    LIFE "50\n",  ATTACK "250\n", DEFENSE "310\n", BLOCK_END,
    LIFE "100\n", ATTACK "300\n", DEFENSE "200\n", BLOCK_END,
    NULL,
};

int main(int argc, char **argv) {
  const char *const *lines = argc > 1 && strcmp(argv[1], "fightersave") == 0 ? kFighterLines : kSwitchLines;
  for (; *lines != NULL; ++lines) {
    if (write(STDOUT_FILENO, *lines, strlen(*lines)) < 0) {
      /* A failed write is ignored, as the programs ignore it. */
    }
  }
  static char key[4096];
  if (read(STDIN_FILENO, key, sizeof key) < 0) {
    /* A failed read ends the wait as end of input does. */
  }
  return 0;
}
