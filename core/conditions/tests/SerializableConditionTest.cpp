// The four plain execution conditions (chance, count, modulo, time since the last call), their
// reset after designer values are copied, and the Unix-time helpers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/conditions/ExecutionChanceSerializableCondition.h"
#include "core/conditions/ExecutionConsumableCountSerializableCondition.h"
#include "core/conditions/ExecutionModuloCountSerializableCondition.h"
#include "core/conditions/ExecutionTimeSinceLastCallSerializableCondition.h"
#include "core/conditions/SerializableConditionBase.h"
#include "engine/math/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"

namespace {

// A component holding one condition, as the self-activated effects do.
class ConditionHolder : public engine::Behaviour {
 public:
  std::shared_ptr<SerializableConditionBase> Condition;
};

}  // namespace

ENGINE_REGISTER_TYPE(ConditionHolder) {
  type.Base<engine::Behaviour>();
  type.Field("Condition", &ConditionHolder::Condition);
}

namespace {

class SerializableConditionTest : public engine::testing::EngineTest {};

// "1" valid, "0" invalid, for each step of a script: 'v' asks IsValid, 'c' consumes, 'r' resets.
std::string Script(SerializableConditionBase& condition, const std::string& script) {
  std::string out;
  for (char op : script) {
    if (op == 'v') out += condition.IsValid() ? "1" : "0";
    if (op == 'c') condition.Consume();
    if (op == 'r') condition.Reset();
  }
  return out;
}

TEST_F(SerializableConditionTest, ChanceHoldsItsDrawUntilConsumedOrReset) {
  struct Case {
    float chance;
    std::vector<float> draws;
    const char* script;
    const char* expected;
  };
  const Case cases[] = {
      {0.5f, {0.7f, 0.2f}, "vvcv", "001"},    // one draw for both asks, a new one after Consume
      {0.5f, {0.2f, 0.9f}, "vvrvv", "1100"},  // Reset draws again too
      {0.5f, {0.5f}, "v", "1"},               // the bound is included
      {0.0f, {0.0f, 0.01f}, "vcv", "10"},     // chance 0: only a draw of exactly 0
      {1.0f, {1.0f, 0.0f}, "vcv", "11"},      // chance 1: always
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    engine::Random::source().ClearScript();
    for (float d : c.draws) engine::Random::source().Script(d);
    ExecutionChanceSerializableCondition condition;
    condition.Chance = c.chance;
    EXPECT_EQ(Script(condition, c.script), c.expected);
    EXPECT_EQ(engine::Random::source().scriptedCount(), 0);  // exactly one draw per consume or reset
  }
}

TEST_F(SerializableConditionTest, CountIsValidForItsUsesThenUntilReset) {
  struct Case {
    int start;
    const char* script;
    const char* expected;
    int countAfter;
  };
  const Case cases[] = {
      {2, "vcvcv", "110", 0}, {2, "vcvcvcccv", "1100", -3},  // no lower bound; stays invalid
      {2, "ccccrv", "1", 2},                                 // reset restores the designer count
      {0, "v", "0", 0},       {1, "vv", "11", 1},            // asking does not consume
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ExecutionConsumableCountSerializableCondition condition;
    condition.StartExecutionCount = c.start;
    condition.Reset();
    EXPECT_EQ(Script(condition, c.script), c.expected);
    EXPECT_EQ(condition.CurrentExecutionCount(), c.countAfter);
  }
}

TEST_F(SerializableConditionTest, NewCountStartsFull) {
  ExecutionConsumableCountSerializableCondition condition;
  EXPECT_EQ(Script(condition, "vcv"), "10");
}

TEST_F(SerializableConditionTest, ModuloIsValidAtMultiplesOfItsPeriod) {
  struct Case {
    int modulo;
    const char* expected;  // valid at the counts 0 … 7
  };
  const Case cases[] = {
      {3, "10010010"},  {1, "11111111"}, {-1, "11111111"},
      {-2, "10101010"}, {0, "10000000"},  // "divisible by 0": only the count 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modulo);
    ExecutionModuloCountSerializableCondition condition;
    condition.Modulo = c.modulo;
    EXPECT_EQ(Script(condition, "vcvcvcvcvcvcvcv"), c.expected);
    condition.Reset();
    EXPECT_EQ(condition.CurrentExecutionCount(), 0);
  }
}

TEST_F(SerializableConditionTest, TimeWaitsForTheIntervalOfGameTime) {
  ExecutionTimeSinceLastCallSerializableCondition condition;
  condition.MinTimeSinceLastCall = 0.125f;     // binary fractions keep the clock exact
  std::string trace = Script(condition, "v");  // game time 0 < 0.125
  StepFrames(2, 0.0625f);                      // 0.125
  trace += Script(condition, "v");
  StepFrames(78, 0.0625f);  // 5.0
  ASSERT_FLOAT_EQ(engine::Time::time(), 5.0f);
  trace += " " + Script(condition, "cv");
  Step(0.0625f);
  trace += Script(condition, "v");
  engine::Time::set_timeScale(0.0f);
  StepFrames(10, 0.0625f);  // game time stands still
  trace += Script(condition, "v");
  engine::Time::set_timeScale(1.0f);
  Step(0.0625f);  // 5.125
  trace += Script(condition, "v");
  EXPECT_EQ(trace, "01 0001");
}

TEST_F(SerializableConditionTest, CopiedConditionStartsFromItsDesignerValues) {
  engine::GameObject* original = Make("Effect");
  auto* holder = original->AddComponent<ConditionHolder>();
  auto count = std::make_shared<ExecutionConsumableCountSerializableCondition>();
  count->StartExecutionCount = 3;  // set after construction, as data loading does
  holder->Condition = count;
  ASSERT_EQ(count->CurrentExecutionCount(), 1);

  engine::GameObject* copy = engine::Instantiate(original);
  auto copied = std::dynamic_pointer_cast<ExecutionConsumableCountSerializableCondition>(
      copy->GetComponent<ConditionHolder>()->Condition);
  ASSERT_TRUE(copied);
  EXPECT_NE(copied, count);
  EXPECT_EQ(copied->StartExecutionCount, 3);
  EXPECT_EQ(copied->CurrentExecutionCount(), 3);
  EXPECT_EQ(Script(*copied, "cvcvcv"), "110");
}

TEST_F(SerializableConditionTest, UnixTimeHelpersCountWholeSecondsFrom1970) {
  using T = ExecutionTimeSinceLastCallSerializableCondition;
  EXPECT_EQ(T::ConvertToUnixTimestamp(engine::DateTime(1970, 1, 1)), 0);
  EXPECT_EQ(T::ConvertToUnixTimestamp(engine::DateTime(1970, 1, 2, 0, 0, 1)), 86401);
  EXPECT_EQ(T::ConvertToUnixTimestamp(engine::DateTime(1969, 12, 31, 23, 59, 59)), -1);
  engine::DateTime::SetClockForTest(engine::DateTime(2024, 1, 1));
  EXPECT_EQ(T::DateTimeNowTotalSeconds(), 1704067200);
  engine::DateTime::ResetClockForTest();
}

}  // namespace
