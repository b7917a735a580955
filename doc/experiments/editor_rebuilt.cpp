// Experiment: the Editor's text saved and put back without a snapshot, in legal C++: Show's line is
// captured through std::cout's buffer, and the Editor is destroyed, rebuilt in place and typed again. The
// Editor prevents an accessor and a copy, not every way around them.
// Build and run, after the README's build, from the top of the sources:
//   cmake --build build --target experiment_editor_rebuilt && build/doc/experiment_editor_rebuilt
#include <iostream>
#include <new>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include "editor.h"

// The words of a line that Show writes: what follows "text: ", without the newline.
std::string TextOf(const std::string& shown) {
  constexpr std::string_view kLabel = "text: ";
  return shown.substr(kLabel.size(), shown.size() - kLabel.size() - 1);
}

int main() {
  Editor editor;
  editor.Type("Hello");
  editor.Show();

  std::ostringstream captured;
  std::streambuf* const screen = std::cout.rdbuf(captured.rdbuf());
  editor.Show();
  std::cout.rdbuf(screen);
  const std::string saved = TextOf(captured.str());

  editor.Type(", world");
  editor.Show();

  editor.~Editor();
  new (&editor) Editor();  // the name editor now refers to the new Editor
  editor.Type(saved);
  editor.Show();
  return 0;
}
