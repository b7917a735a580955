// Experiment: an originator whose state has no accessor at all. Nothing outside it can read or write its
// text, so only a snapshot can take that text out and put it back: here the pattern is needed.
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class Editor {
 public:
  // One snapshot of the text. Nested, so that its name says whose it is; an enclosing class has no access
  // to a nested class's private members, so it still names the Editor as its friend.
  class Snapshot {
   public:
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    ~Snapshot() = default;

   private:
    friend class Editor;
    explicit Snapshot(std::string saved_text) : text(std::move(saved_text)) {}
    const std::string text;
  };

  void Type(std::string_view words) { text += words; }
  void Show() const { std::cout << "text: " << text << '\n'; }

  // A snapshot of the text as it is now. Its constructor is private, so make_unique cannot call it.
  [[nodiscard]] std::unique_ptr<const Snapshot> Save() const {
    return std::unique_ptr<const Snapshot>(new Snapshot(text));
  }
  void Restore(const Snapshot& snapshot) { text = snapshot.text; }

 private:
  std::string text;
};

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
