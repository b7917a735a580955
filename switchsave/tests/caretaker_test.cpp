// Tests of Caretaker: which snapshot it keeps, and which one it deletes.
#include "caretaker.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "deletion_watch.h"
#include "memento.h"
#include "originator.h"

namespace {

// A copy would delete the same snapshot twice.
static_assert(!std::is_copy_constructible_v<Caretaker> && !std::is_copy_assignable_v<Caretaker>);

TEST(CaretakerTest, NewCaretakerHoldsNothingAndGoesWithoutDeletingAnything) {
  // Catches a caretaker that starts with a stray pointer, which it would lend and then delete.
  const auto caretaker = std::make_unique<Caretaker>();
  EXPECT_EQ(caretaker->GetMemento(), nullptr);
}

TEST(CaretakerTest, KeepsTheLatestSnapshotAndDeletesOnlyThatOne) {
  // Catches a caretaker that keeps the first snapshot, deletes the one it replaces, or leaks its own.
  Originator originator;
  originator.SetState("on");
  Memento* first = originator.CreateMemento();
  originator.SetState("off");
  Memento* second = originator.CreateMemento();
  const DeletionWatch watch({first, second});

  {
    Caretaker caretaker;
    caretaker.SetMemento(first);
    caretaker.SetMemento(second);
    EXPECT_EQ(caretaker.GetMemento(), second);
  }

  EXPECT_TRUE(watch.WasDeleted(second));
  // The replaced snapshot is untouched and still the test's to delete.
  ASSERT_FALSE(watch.WasDeleted(first));
  const std::unique_ptr<Memento> replaced(first);
  originator.RestoreMemento(replaced.get());
  EXPECT_EQ(originator.GetState(), "on");
}

}  // namespace
