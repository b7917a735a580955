// The check of Exercise 4: with a limit of two, the history of exercise_4.h keeps the two newest snapshots
// and drops the older ones, in the undo list and in the redo list alike.
#include <string>

#include "exercise_4.h"
#include "verdict.h"

namespace {

// Stops the check unless `text` reads `expected` after `step`.
void Expect(const Text& text, const std::string& expected, const std::string& step) {
  if (text.Words() != expected) {
    NotYet(4, step + " gave \"" + text.Words() + "\" and not \"" + expected +
                  "\": at the limit the oldest snapshot must go, and the newest stay");
  }
}

}  // namespace

int main() {
  Text text;
  History history(2);
  for (const char* letter : {"a", "b", "c"}) {
    history.Record(text.Save());
    text.Append(letter);
  }
  if (history.Kept() > history.Limit()) {
    NotYet(4, "after three changes with a limit of two, the history keeps " + std::to_string(history.Kept()) +
                  " snapshots: Push must drop one when a list is full");
  }
  history.Undo(text);
  Expect(text, "ab", "the first undo after typing a, b and c");
  history.Undo(text);
  Expect(text, "a", "the second undo");
  if (history.Undo(text)) {
    NotYet(4, "a third undo went back to \"" + text.Words() + "\", but only two changes may be undone");
  }
  history.Redo(text);
  Expect(text, "ab", "the first redo");
  history.Redo(text);
  Expect(text, "abc", "the second redo");
  return Done(4, "the history keeps the two newest snapshots, and undo and redo go through them");
}
