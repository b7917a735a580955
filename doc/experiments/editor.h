// The Editor of the experiments: an originator whose text has no accessor, and which cannot be copied, so
// that a snapshot is the one way it offers to take its text out and put it back.
#ifndef DOC_EXPERIMENTS_EDITOR_H_
#define DOC_EXPERIMENTS_EDITOR_H_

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

  Editor() = default;
  // A copy of the Editor would carry its text out as a snapshot does, to code that could then read it
  // through the copy's Show, or assign it back over the Editor: both are refused.
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;
  ~Editor() = default;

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

#endif  // DOC_EXPERIMENTS_EDITOR_H_
