// Experiment: a caretaker's source file deletes a snapshot while it sees only the class's declaration, as
// caretaker.cpp would without its #include "memento.h". The presets refuse it: the compiler warns that no
// destructor will run, and the presets make warnings errors.
class Memento;

void Forget(Memento* memento) { delete memento; }
