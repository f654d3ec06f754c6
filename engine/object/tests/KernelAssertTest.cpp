// Debug builds stop at a broken kernel invariant instead of running on with corrupt state.
#include "engine/object/KernelAssert.h"

#include <gtest/gtest.h>

#include "engine/object/Lifecycle.h"
#include "engine/object/Ref.h"
#include "engine/testing/EngineTest.h"

namespace {

#ifndef NDEBUG

TEST(KernelAssertDeathTest, ControlBlockReleasedPastZeroStops) {
  engine::ControlBlock block;  // no count: already released by everyone
  EXPECT_DEATH(block.Release(), "kernel invariant broken: refs > 0");
  EXPECT_DEATH(block.AddRef(), "kernel invariant broken");
}

class KernelListDeathTest : public engine::testing::EngineTest {};

TEST_F(KernelListDeathTest, BehaviourListedTwiceForUpdateStops) {
  auto* b = Make("A")->AddComponent<engine::Behaviour>();
  ASSERT_TRUE(b->hasAwoken());
  EXPECT_DEATH(engine::Lifecycle::ListForUpdate(b), "kernel invariant broken: !b->listed_");
}

#endif

}  // namespace
