// Exercise answer: a caretaker that holds its snapshot in a std::unique_ptr, so that a second SetMemento
// deletes the snapshot it replaces. Experiment 8's leak is gone: LeakSanitizer finds nothing.
// Build and run, after the README's build, from the top of the sources:
//   cmake --build build --target experiment_owning_caretaker && build/doc/experiment_owning_caretaker
#include <memory>

#include "memento.h"
#include "originator.h"

class OwningCaretaker {
 public:
  // Takes ownership; the snapshot held before is deleted here.
  void SetMemento(std::unique_ptr<Memento> new_memento) { memento = std::move(new_memento); }
  [[nodiscard]] const Memento* GetMemento() const { return memento.get(); }

 private:
  std::unique_ptr<Memento> memento;
};

int main() {
  Originator originator;
  OwningCaretaker caretaker;

  originator.SetState("on");
  caretaker.SetMemento(std::unique_ptr<Memento>(originator.CreateMemento()));
  originator.SetState("off");
  caretaker.SetMemento(std::unique_ptr<Memento>(originator.CreateMemento()));  // deletes the "on" one

  originator.SetState("dim");
  originator.Show();
  originator.RestoreMemento(caretaker.GetMemento());
  originator.Show();
  return 0;
}
