// The lamp's sealed snapshot and its passkey, shared by the passkey experiment and its refused probe.
#ifndef MEMENTO_DOC_EXPERIMENTS_LAMP_KEY_H
#define MEMENTO_DOC_EXPERIMENTS_LAMP_KEY_H

#include <string>
#include <utility>

class Lamp;

// The key: nothing but proof that the caller is the Lamp. The constructor is written out, not "= default":
// in C++17 a class whose constructors are all defaulted is still an aggregate, and LampKey{} would make
// one anywhere.
class LampKey {
  friend class Lamp;
  LampKey() {}  // NOLINT(modernize-use-equals-default): see above
};

// The snapshot: its constructor and its reader are public, but each asks for a key.
class LampSnapshot {
 public:
  LampSnapshot(LampKey /*unused*/, std::string saved_state) : state(std::move(saved_state)) {}
  [[nodiscard]] const std::string& State(LampKey /*unused*/) const { return state; }

 private:
  std::string state;
};

#endif
