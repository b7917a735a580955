// Tests of FighterCaretaker: which snapshot it keeps, and which one it deletes.
#include "fighter_caretaker.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "deletion_watch.h"
#include "fighter.h"
#include "fighter_memento.h"

namespace {

// A copy would delete the same snapshot twice.
static_assert(!std::is_copy_constructible_v<FighterCaretaker> &&
              !std::is_copy_assignable_v<FighterCaretaker>);

TEST(FighterCaretakerTest, NewCaretakerHoldsNothingAndGoesWithoutDeletingAnything) {
  // Catches a caretaker that starts with a stray pointer, which it would lend and then delete.
  const auto caretaker = std::make_unique<FighterCaretaker>();
  EXPECT_EQ(caretaker->GetMemento(), nullptr);
}

TEST(FighterCaretakerTest, KeepsTheLatestSnapshotAndDeletesOnlyThatOne) {
  // Catches a caretaker that keeps the first snapshot, deletes the one it replaces, or leaks its own.
  Fighter fighter(1, 3, 2);  // life 1, attack 2, defense 3
  FighterMemento* first = fighter.CreateMemento();
  fighter.SetLife(4);
  FighterMemento* second = fighter.CreateMemento();
  const DeletionWatch watch({first, second});

  {
    FighterCaretaker caretaker;
    caretaker.SetMemento(first);
    caretaker.SetMemento(second);
    EXPECT_EQ(caretaker.GetMemento(), second);
  }

  EXPECT_TRUE(watch.WasDeleted(second));
  // The replaced snapshot is untouched and still the test's to delete.
  ASSERT_FALSE(watch.WasDeleted(first));
  const std::unique_ptr<FighterMemento> replaced(first);
  fighter.RestoreMemento(replaced.get());
  EXPECT_EQ(fighter.GetLife(), 1);
  EXPECT_EQ(fighter.GetAttack(), 2);
  EXPECT_EQ(fighter.GetDefense(), 3);
}

}  // namespace
