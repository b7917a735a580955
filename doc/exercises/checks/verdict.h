// How an exercise's check answers: one line, "done" or "not yet" with what is wrong, and its exit status.
#ifndef EXERCISES_CHECKS_VERDICT_H_
#define EXERCISES_CHECKS_VERDICT_H_

#include <cstdlib>
#include <iostream>
#include <string>

// Ends the check at once, with "Exercise <number>, not yet: <reason>." and exit status 1. Nothing is
// destroyed on the way out, since what the answer still holds may be the fault itself.
[[noreturn]] inline void NotYet(int number, const std::string& reason) {
  std::cout << "Exercise " << number << ", not yet: " << reason << ".\n" << std::flush;
  std::_Exit(1);
}

// Says "Exercise <number> is done: <what>." and returns the exit status 0, for main to return.
inline int Done(int number, const std::string& what) {
  std::cout << "Exercise " << number << " is done: " << what << ".\n";
  return 0;
}

#endif  // EXERCISES_CHECKS_VERDICT_H_
