// Tests of Fighter: the constructors' argument orders, snapshots and restores, and the block it shows.
#include "fighter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "fighter_memento.h"
#include "stdout_capture.h"

namespace {

struct Values {
  std::int32_t life;
  std::int32_t attack;
  std::int32_t defense;
};

Values ValuesOf(const Fighter& fighter) {
  return {fighter.GetLife(), fighter.GetAttack(), fighter.GetDefense()};
}

void ExpectValues(const Fighter& fighter, Values expected) {
  const Values actual = ValuesOf(fighter);
  EXPECT_EQ(actual.life, expected.life);
  EXPECT_EQ(actual.attack, expected.attack);
  EXPECT_EQ(actual.defense, expected.defense);
}

// The two constructors take their values in different orders; every way of getting values into a fighter
// must put each one in its own field.
struct OrderCase {
  const char* how;
  std::function<Fighter()> make;
  // cppcheck-suppress unusedStructMember ; read in the TEST_P body, which cppcheck does not expand
  Values expected;
};

// Names the case in test listings, in place of its raw bytes.
void PrintTo(const OrderCase& order_case, std::ostream* out) { *out << order_case.how; }

class ArgumentOrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(ArgumentOrderTest, EachValueLandsInItsOwnField) {
  // Catches two values swapped by a constructor, by the snapshot or by the restore.
  ExpectValues(GetParam().make(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fighter, ArgumentOrderTest,
    testing::Values(OrderCase{"FighterTakesLifeDefenseAttack",
                              [] { return Fighter(1, 2, 3); },
                              {/*life=*/1, /*attack=*/3, /*defense=*/2}},
                    // Only the Fighter makes a snapshot, so its order is proven by the round trip.
                    // Also catches a restore that skips values: none of 7, 8, 9 may survive it.
                    OrderCase{"SnapshotCarriesAllThreeToAnotherFighter",
                              [] {
                                const Fighter source(1, 2, 3);
                                const std::unique_ptr<FighterMemento> memento(source.CreateMemento());
                                Fighter fighter(7, 8, 9);
                                fighter.RestoreMemento(memento.get());
                                return fighter;
                              },
                              {/*life=*/1, /*attack=*/3, /*defense=*/2}},
                    OrderCase{"RestoringAtOnceChangesNothing",
                              [] {
                                Fighter fighter(1, 2, 3);
                                const std::unique_ptr<FighterMemento> memento(fighter.CreateMemento());
                                fighter.RestoreMemento(memento.get());
                                return fighter;
                              },
                              {/*life=*/1, /*attack=*/3, /*defense=*/2}}),
    [](const testing::TestParamInfo<OrderCase>& param_info) { return std::string(param_info.param.how); });

TEST(FighterTest, SettersChangeOneValueEach) {
  // Catches a setter that writes another value's field, or more than its own.
  Fighter fighter(100, 200, 300);
  fighter.SetLife(50);
  ExpectValues(fighter, {/*life=*/50, /*attack=*/300, /*defense=*/200});
  fighter.SetAttack(250);
  ExpectValues(fighter, {/*life=*/50, /*attack=*/250, /*defense=*/200});
  fighter.SetDefense(310);
  ExpectValues(fighter, {/*life=*/50, /*attack=*/250, /*defense=*/310});
}

TEST(FighterTest, SnapshotKeepsTheValuesOfItsMomentThroughChangesAndRestores) {
  // Catches a snapshot that follows the fighter, or that a restore changes.
  Fighter fighter(100, 200, 300);
  const std::unique_ptr<FighterMemento> memento(fighter.CreateMemento());

  for (std::int32_t change : {50, -1}) {
    fighter.SetLife(change);
    fighter.SetAttack(change);
    fighter.SetDefense(change);
    fighter.RestoreMemento(memento.get());
    ExpectValues(fighter, {/*life=*/100, /*attack=*/300, /*defense=*/200});
  }
}

TEST(FighterTest, RestoreFromNullLeavesTheValuesAsTheyAre) {
  // Catches a restore that reads through a null snapshot, or resets the values for want of one.
  Fighter fighter(100, 200, 300);
  fighter.RestoreMemento(nullptr);
  ExpectValues(fighter, {/*life=*/100, /*attack=*/300, /*defense=*/200});
}

// The labels as GBK bytes: 生命： (life), 攻击： (attack), 防御力： (defense).
const std::string kLife = "\xC9\xFA\xC3\xFC\xA3\xBA";
const std::string kAttack = "\xB9\xA5\xBB\xF7\xA3\xBA";
const std::string kDefense = "\xB7\xC0\xD3\xF9\xC1\xA6\xA3\xBA";

TEST(FighterTest, ShowWritesFourFlushedLinesInPlainDecimal) {
  // Catches a wrong or swapped label, grouped or padded digits, int32_t's extremes mangled, a line unflushed.
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    Fighter fighter;
    const char* life;
    const char* attack;
    const char* defense;
  };
  const std::vector<Case> cases = {
      {Fighter(100, 200, 300), "100", "300", "200"},
      {Fighter(1, 2, 3), "1", "3", "2"},
      {Fighter(0, -7, -250), "0", "-250", "-7"},
      {Fighter(kMin, kMax, kMin), "-2147483648", "-2147483648", "2147483647"},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(std::string("life ") + test_case.life + ", attack " + test_case.attack + ", defense " +
                 test_case.defense);
    const StdoutCapture capture;

    test_case.fighter.Show();

    const std::vector<std::string> expected = {
        kLife + test_case.life + "\n",
        kAttack + test_case.attack + "\n",
        kDefense + test_case.defense + "\n",
        std::string(31, '-') + "\n",
    };
    EXPECT_EQ(capture.Flushed(), expected);
    EXPECT_EQ(capture.Unflushed(), "");
  }
}

}  // namespace
