// Experiment: a caretaker's source file deletes a snapshot while it sees only the class's declaration, as
// caretaker.cpp would without its #include "memento.h". The presets refuse it: the compiler warns that no
// destructor will run, and the presets make warnings errors.
// Compile, after the README's build, whose warnings stay warnings (the compiler warns):
//   c++ -std=c++17 -fsyntax-only doc/experiments/delete_incomplete_probe.cpp
class Memento;

void Forget(Memento* memento) { delete memento; }
