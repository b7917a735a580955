// Memento: one snapshot of an Originator's switch state, sealed against every reader but the Originator.
#ifndef SWITCHSAVE_MEMENTO_H_
#define SWITCHSAVE_MEMENTO_H_

#include <string>
#include <utility>

class Memento {
 public:
  // Keeps its own copy of the state; nothing changes it afterwards.
  explicit Memento(std::string saved_state) : state(std::move(saved_state)) {}

 private:
  // Only the Originator may read a snapshot: code anywhere else that names `state` does not compile.
  friend class Originator;

  std::string state;
};

#endif  // SWITCHSAVE_MEMENTO_H_
