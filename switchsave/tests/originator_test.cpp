// Tests of Originator: its state, the snapshots it makes and reads back, and the line it shows.
#include "originator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "memento.h"
#include "stdout_capture.h"

namespace {

// The state a snapshot holds, as a fresh originator restored from it sees it.
std::string StateIn(const Memento& memento) {
  Originator reader;
  reader.RestoreMemento(&memento);
  return reader.GetState();
}

TEST(OriginatorTest, SnapshotKeepsItsOwnCopyOfTheState) {
  // Catches a snapshot that refers to the live state instead of copying it.
  Originator originator;
  originator.SetState("on");
  const std::unique_ptr<Memento> memento(originator.CreateMemento());

  originator.SetState("off");

  EXPECT_EQ(StateIn(*memento), "on");
  originator.RestoreMemento(memento.get());
  EXPECT_EQ(originator.GetState(), "on");
}

TEST(OriginatorTest, RestoringTwiceFromOneSnapshotGivesTheSameState) {
  // Catches a restore that takes the text out of the snapshot, leaving nothing for the next one.
  Originator originator;
  originator.SetState("on");
  const std::unique_ptr<Memento> memento(originator.CreateMemento());

  for (const char* change : {"off", "off again"}) {
    originator.SetState(change);
    originator.RestoreMemento(memento.get());
    EXPECT_EQ(originator.GetState(), "on") << "after changing to " << change;
  }
}

TEST(OriginatorTest, GetStateHandsOutACopy) {
  // Catches GetState returning a reference through which the live state can be changed.
  Originator originator;
  originator.SetState("on");

  auto&& state = originator.GetState();
  state += " and changed";

  EXPECT_EQ(originator.GetState(), "on");
}

TEST(OriginatorTest, RestoreFromNullLeavesTheStateAsItIs) {
  // Catches a restore that reads through a null snapshot, or clears the state for want of one.
  Originator originator;
  originator.SetState("off");

  originator.RestoreMemento(nullptr);

  EXPECT_EQ(originator.GetState(), "off");
}

// 当前状态是： as its 12 GBK bytes.
const std::string kLabel = "\xB5\xB1\xC7\xB0\xD7\xB4\xCC\xAC\xCA\xC7\xA3\xBA";

TEST(OriginatorTest, ShowWritesLabelAndStateAsOneFlushedLine) {
  // Catches a wrong label byte, a gap before the state, or a line written in pieces or left unflushed.
  // Each line: the label, then the state's own bytes with nothing between, then the newline.
  struct Case {
    const char* state;  // null: never set
    std::string line;
  };
  const std::vector<Case> cases = {
      {"on", kLabel + "on\n"},
      {"off", kLabel + "off\n"},
      {nullptr, kLabel + "\n"},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.state == nullptr ? "state never set" : test_case.state);
    Originator originator;
    if (test_case.state != nullptr) {
      originator.SetState(test_case.state);
    }
    const StdoutCapture capture;

    originator.Show();

    EXPECT_EQ(capture.Flushed(), std::vector<std::string>{test_case.line});
    EXPECT_EQ(capture.Unflushed(), "");
  }
}

}  // namespace
