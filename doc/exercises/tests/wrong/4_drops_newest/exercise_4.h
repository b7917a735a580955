// A wrong answer to Exercise 4: at the limit, Push drops the newest snapshot instead of the oldest.
#ifndef EXERCISES_EXERCISE_4_H_
#define EXERCISES_EXERCISE_4_H_

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>

class Text final {
 public:
  class Snapshot {
   private:
    friend class Text;
    explicit Snapshot(std::string saved_words) : words(std::move(saved_words)) {}
    std::string words;
  };

  void Append(std::string_view more) { words += more; }
  [[nodiscard]] const std::string& Words() const { return words; }
  [[nodiscard]] Snapshot Save() const { return Snapshot(words); }
  void Restore(const Snapshot& snapshot) { words = snapshot.words; }

 private:
  std::string words;
};

// The caretaker: an undo list and a redo list of snapshots, which it never looks inside.
class History final {
 public:
  explicit History(std::size_t max_kept) : limit(max_kept) {}

  // Keeps `before`, the state before a change, and empties the redo list.
  void Record(Text::Snapshot before) {
    Push(undo, std::move(before));
    redo.clear();
  }
  // Goes one change back; false if there is nothing to undo.
  bool Undo(Text& text) { return Move(undo, redo, text); }
  // Goes one undone change forward again; false if there is nothing to redo.
  bool Redo(Text& text) { return Move(redo, undo, text); }
  // How many snapshots the two lists hold now, and the most that each list may hold.
  [[nodiscard]] std::size_t Kept() const { return undo.size() + redo.size(); }
  [[nodiscard]] std::size_t Limit() const { return limit; }

 private:
  void Push(std::deque<Text::Snapshot>& list, Text::Snapshot snapshot) const {
    list.push_back(std::move(snapshot));
    if (list.size() > limit) {
      list.pop_back();
    }
  }

  // Restores the newest snapshot of `source` and keeps the state it leaves in `target`.
  bool Move(std::deque<Text::Snapshot>& source, std::deque<Text::Snapshot>& target, Text& text) {
    if (source.empty()) {
      return false;
    }
    Push(target, text.Save());
    text.Restore(source.back());
    source.pop_back();
    return true;
  }

  std::size_t limit;
  std::deque<Text::Snapshot> undo;
  std::deque<Text::Snapshot> redo;
};

#endif  // EXERCISES_EXERCISE_4_H_
