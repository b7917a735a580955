// The check of Exercise 6: the Restore of exercise_6.h refuses a snapshot whose defense is above the limit
// and leaves the fighter as it was, and restores every value of a snapshot that it does not refuse.
#include <stdexcept>

#include "exercise_6.h"
#include "verdict.h"

int main() {
  Fighter fighter(100, 300, 200);
  const Fighter::Snapshot saved = fighter.Save();
  fighter.Change(50, 250, 110);
  fighter.LimitDefense(150);

  bool refused = false;
  try {
    fighter.Restore(saved);
  } catch (const std::out_of_range&) {
    refused = true;
  }
  if (!refused) {
    NotYet(6,
           "Restore took a snapshot whose defense, 200, is above the limit of 150: it must throw "
           "std::out_of_range");
  }
  if (fighter.Describe() != "life 50, attack 250, defense 110") {
    NotYet(6, "the refused Restore changed the fighter to " + fighter.Describe() +
                  ": it must leave it as it was, life 50, attack 250, defense 110");
  }
  fighter.LimitDefense(300);
  try {
    fighter.Restore(saved);
  } catch (const std::out_of_range&) {
    NotYet(6, "Restore refused a snapshot whose defense, 200, is within the limit of 300");
  }
  if (fighter.Describe() != "life 100, attack 300, defense 200") {
    NotYet(6, "a Restore within the limit gave " + fighter.Describe() +
                  ": it must give the snapshot's life 100, attack 300, defense 200");
  }
  return Done(6, "a refused Restore leaves the fighter as it was, and one within the limit restores it");
}
