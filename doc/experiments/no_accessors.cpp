// Experiment: an originator whose state has no accessor at all and cannot be copied (editor.h). Nothing
// outside it can read or write its text, so only a snapshot can take that text out and put it back.
// Build and run, after the README's build, from the top of the sources:
//   cmake --build build --target experiment_no_accessors && build/doc/experiment_no_accessors
#include <memory>

#include "editor.h"

int main() {
  Editor editor;
  editor.Type("Hello");
  editor.Show();
  const std::unique_ptr<const Editor::Snapshot> saved = editor.Save();

  editor.Type(", world");
  editor.Show();

  editor.Restore(*saved);
  editor.Show();
  return 0;
}
