// Experiment: main keeps a copy of the Editor instead of a snapshot, to put it back later. The compiler
// refuses it: the Editor's copy constructor is deleted, so its text leaves it only in a snapshot.
// Build, after the README's build, from the top of the sources (the build stops):
//   cmake --build build --target doc.experiment.copy_editor_probe
#include "editor.h"

int main() {
  Editor editor;
  editor.Type("Hello");
  Editor kept = editor;
  kept.Show();
  return 0;
}
