// Scoped conditions: local, by ID and global sharing, who decides the shared object, the reset
// of the sharing by a later instance, Deinitialize, and the separation of condition kinds.
#include "core/conditions/ExecutionScopeSerializableCondition.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/conditions/ExecutionModuloCountSerializableCondition.h"
#include "core/conditions/ExecutionScopeConsumableCountSerializableCondition.h"
#include "engine/testing/EngineTest.h"

namespace {

using ScopedCount = ExecutionScopeConsumableCountSerializableCondition;

class ExecutionScopeSerializableConditionTest : public engine::testing::EngineTest {
 protected:
  static std::unique_ptr<ScopedCount> Make(ScopeType mode, const std::string& id = "", int localStart = 1,
                                           bool useLocal = false) {
    auto c = std::make_unique<ScopedCount>();
    c->ScopeMode = mode;
    c->ID = id;
    c->UseLocalConditionForOtherModes = useLocal;
    c->LocalCondition->StartExecutionCount = localStart;
    c->LocalCondition->Reset();
    return c;
  }
  static std::string Valid(ScopedCount& a, ScopedCount& b) {
    return std::string(a.IsValid() ? "1" : "0") + (b.IsValid() ? "1" : "0");
  }
};

TEST_F(ExecutionScopeSerializableConditionTest, ConsumingThroughOneReachesThoseThatShare) {
  struct Case {
    const char* name;
    ScopeType modeA;
    const char* idA;
    ScopeType modeB;
    const char* idB;
    const char* afterConsumeOfA;  // validity of A and B
  };
  const Case cases[] = {
      {"local", ScopeType::Local, "x", ScopeType::Local, "x", "01"},
      {"same ID", ScopeType::ID, "x", ScopeType::ID, "x", "00"},
      {"other ID", ScopeType::ID, "x", ScopeType::ID, "y", "01"},
      {"global", ScopeType::Global, "x", ScopeType::Global, "y", "00"},
      {"global and ID", ScopeType::Global, "x", ScopeType::ID, "x", "01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto a = Make(c.modeA, c.idA);
    auto b = Make(c.modeB, c.idB);
    a->Initialize();
    b->Initialize();
    EXPECT_EQ(Valid(*a, *b), "11");
    a->Consume();
    EXPECT_EQ(Valid(*a, *b), c.afterConsumeOfA);
  }
}

TEST_F(ExecutionScopeSerializableConditionTest, ResetThroughOneResetsTheSharedCondition) {
  auto a = Make(ScopeType::Global);
  auto b = Make(ScopeType::Global);
  a->Initialize();
  b->Initialize();
  a->Consume();
  b->Reset();
  EXPECT_EQ(Valid(*a, *b), "11");
}

TEST_F(ExecutionScopeSerializableConditionTest, TheFirstToAskDecidesTheSharedObject) {
  auto a = Make(ScopeType::ID, "x", 2, true);
  auto b = Make(ScopeType::ID, "x", 5, true);
  a->Initialize();
  b->Initialize();  // its first Initialize starts the sharing afresh and asks: B's count is shared
  EXPECT_EQ(a->GetScopedCondition(), b->LocalCondition);

  // A asks first now: A's local count of 2 is shared, and B, with its own count of 5, uses it.
  ScopedCount::GlobalInitialize();
  EXPECT_TRUE(a->IsValid());
  EXPECT_EQ(b->GetScopedCondition(), a->LocalCondition);
  a->Consume();
  b->Consume();
  EXPECT_EQ(Valid(*a, *b), "00");

  // Without the switch the first asker shares a fresh default condition (one use), even with
  // a later asker that would offer its local one.
  auto g1 = Make(ScopeType::Global, "", 4, false);
  auto g2 = Make(ScopeType::Global, "", 4, true);
  g1->Initialize();
  g2->Initialize();
  ScopedCount::GlobalInitialize();
  EXPECT_TRUE(g1->IsValid());
  EXPECT_NE(g2->GetScopedCondition(), g2->LocalCondition);
  g2->Consume();
  EXPECT_EQ(Valid(*g1, *g2), "00");
}

TEST_F(ExecutionScopeSerializableConditionTest, AnInstanceInitialisingLaterStartsTheSharingAfresh) {
  auto a = Make(ScopeType::ID, "x");
  auto b = Make(ScopeType::ID, "x");
  a->Initialize();
  b->Initialize();
  a->Consume();
  EXPECT_EQ(Valid(*a, *b), "00");
  auto c = Make(ScopeType::ID, "x");
  c->Initialize();  // its first Initialize forgets every shared condition of the kind
  EXPECT_EQ(Valid(*a, *b), "11");
  a->Initialize();  // a second Initialize of an instance forgets nothing
  a->Consume();
  EXPECT_EQ(Valid(*c, *b), "00");
}

TEST_F(ExecutionScopeSerializableConditionTest, DeinitializeDropsTheSharedEntryForEveryone) {
  auto a = Make(ScopeType::ID, "x");
  auto b = Make(ScopeType::ID, "x");
  a->Initialize();
  b->Initialize();
  a->Consume();
  b->Deinitialize();
  EXPECT_EQ(Valid(*a, *b), "11");  // the next query creates a new shared condition
  auto local = Make(ScopeType::Local, "x");
  local->Deinitialize();  // only ID mode touches the map
  a->Consume();
  EXPECT_EQ(Valid(*a, *b), "00");
}

TEST_F(ExecutionScopeSerializableConditionTest, EachConditionKindSharesApart) {
  ExecutionScopeSerializableCondition<ExecutionModuloCountSerializableCondition> modulo;
  modulo.ScopeMode = ScopeType::Global;
  auto count = Make(ScopeType::Global);
  count->Initialize();
  count->Consume();
  modulo.Initialize();  // clears the shared modulo conditions only
  EXPECT_FALSE(count->IsValid());
  EXPECT_TRUE(modulo.IsValid());
}

TEST_F(ExecutionScopeSerializableConditionTest, SharingBelongsToTheRunningGame) {
  auto a = Make(ScopeType::Global);
  a->Initialize();
  a->Consume();
  Restart();  // a new runtime: nothing is shared any more
  EXPECT_TRUE(a->IsValid());
}

}  // namespace
