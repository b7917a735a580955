// Memento: one snapshot of an Originator's switch state, sealed against every class but the Originator.
#ifndef SWITCHSAVE_MEMENTO_H_
#define SWITCHSAVE_MEMENTO_H_

#include <string>
#include <utility>

// What the compiler holds to: only the Originator makes a snapshot and reads what it holds; nobody, the
// Originator included, changes it once it is made, as its state is const and it can be neither copied nor
// assigned. Anyone may delete one through a pointer, as C++ allows even through a pointer to const.
class Memento {
 public:
  Memento(const Memento&) = delete;
  Memento& operator=(const Memento&) = delete;
  ~Memento() = default;

 private:
  friend class Originator;

  // Keeps its own copy of the state.
  explicit Memento(std::string saved_state) : state(std::move(saved_state)) {}

  const std::string state;
};

#endif  // SWITCHSAVE_MEMENTO_H_
