// Experiment: undo and redo, with a history that keeps at most a fixed number of snapshots. Each snapshot
// is a whole copy of the text. Between steps the undo and redo lists together hold at most that number: a
// change adds one to the undo list and empties the redo list, and an undo or a redo moves one from a list
// to the other. Inside a step they hold one more, as a snapshot is pushed before one is dropped. The
// history counts the most it has held at both moments, and the run prints them.
// Build and run, after the README's build, from the top of the sources:
//   cmake --build build --target experiment_undo_redo && build/doc/experiment_undo_redo
#include <algorithm>
#include <cstddef>
#include <deque>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>

class Text {
 public:
  class Snapshot {
   private:
    friend class Text;
    explicit Snapshot(std::string saved_words) : words(std::move(saved_words)) {}
    std::string words;
  };

  void Append(std::string_view more) { words += more; }
  [[nodiscard]] Snapshot Save() const { return Snapshot(words); }
  void Restore(const Snapshot& snapshot) { words = snapshot.words; }
  void Show(std::string_view label) const { std::cout << label << ": " << words; }

 private:
  std::string words;
};

// The caretaker: two lists of snapshots, which it never looks inside. Together they keep at most `limit`.
class History {
 public:
  explicit History(std::size_t max_kept) : limit(max_kept) {}

  // Keeps `before`, the state before a change. A change makes the redo list meaningless, so it empties it.
  void Record(Text::Snapshot before) {
    Push(undo, std::move(before));
    redo.clear();
    Count();
  }

  // Goes one change back and keeps the state it leaves for redo; false if there is nothing to undo.
  bool Undo(Text& text) { return Move(undo, redo, text); }
  // Goes one undone change forward again; false if there is nothing to redo.
  bool Redo(Text& text) { return Move(redo, undo, text); }

  void ShowCounts() const { std::cout << " (undo " << undo.size() << ", redo " << redo.size() << ")\n"; }
  // The most snapshots both lists have held at once, between steps and inside one, and the limit.
  void ShowMost() const {
    std::cout << "most kept between steps: " << most << " (limit " << limit << ")\n";
    std::cout << "most kept inside a step: " << peak << " (limit " << limit << ")\n";
  }

 private:
  // At the limit, the oldest snapshot goes: a std::deque drops its front in constant time.
  void Push(std::deque<Text::Snapshot>& list, Text::Snapshot snapshot) {
    list.push_back(std::move(snapshot));
    peak = std::max(peak, undo.size() + redo.size());  // the lists grow only here
    if (list.size() > limit) {
      list.pop_front();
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
    Count();
    return true;
  }

  // Notes how many snapshots the two lists hold at the end of a step, if that is the most so far.
  void Count() { most = std::max(most, undo.size() + redo.size()); }

  std::size_t limit;
  std::size_t most = 0;
  std::size_t peak = 0;
  std::deque<Text::Snapshot> undo;
  std::deque<Text::Snapshot> redo;
};

void Report(const Text& text, const History& history, std::string_view label) {
  text.Show(label);
  history.ShowCounts();
}

int main() {
  Text text;
  History history(2);
  for (const char* letter : {"a", "b", "c"}) {
    history.Record(text.Save());
    text.Append(letter);
  }
  Report(text, history, "typed");  // three changes, but only the last two can be undone

  while (history.Undo(text)) {
    Report(text, history, "undo");
  }
  std::cout << "nothing more to undo\n";

  history.Redo(text);
  Report(text, history, "redo");

  history.Record(text.Save());
  text.Append("X");
  Report(text, history, "typed");  // a new change: what was undone cannot come back
  if (!history.Redo(text)) {
    std::cout << "nothing to redo\n";
  }
  history.ShowMost();
  return 0;
}
