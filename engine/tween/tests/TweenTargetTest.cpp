// Ids and targets: tweens die quietly with their target, and the by-id and by-target controls
// reach exactly the tweens they name.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/object/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Ease;
using engine::Transform;
using engine::Tween;
using engine::Vector3;
using engine::testing::Trace;
using engine::testing::TraceText;
namespace Tweens = engine::Tweens;

// Common base of the single tests and the table fixture below; it adds no state of its own.
class TweenTargetTest : public engine::testing::EngineTest {};

TEST_F(TweenTargetTest, DestroyedTargetKillsTheTweenQuietly) {
  engine::GameObject* go = Make("Doomed");
  Tween t = Tweens::Move(go->transform(), Vector3(10, 0, 0), 1.0f);
  // All three callbacks write to the same trace, so one comparison at the end shows whether any of
  // them ran after the target was gone.
  t.OnComplete([] { Trace("complete"); }).OnKill([] { Trace("kill"); }).OnUpdate([] { Trace("update"); });
  Step(0.25f);
  engine::Destroy(go);
  Step(0.25f);  // still alive during this frame; destroyed at its end
  // Discards what was traced while the target still lived, updates included. The final comparison
  // then covers only the frames after its destruction.
  TraceText(true);
  Step(0.25f);
  EXPECT_FALSE(t.IsActive());
  // Brings the total to 1.75 seconds, past the one-second duration, so a late completion would
  // show up in the trace.
  StepFrames(4, 0.25f);
  EXPECT_EQ(TraceText(), "");
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
  EXPECT_EQ(Problems(), "");
}

// No frame runs between creating the tween and destroying its target.
TEST_F(TweenTargetTest, TargetDestroyedBeforeTheFirstUpdateNeverTouchesIt) {
  engine::GameObject* go = Make("Doomed");
  Tween t = Tweens::PunchScale(go->transform(), Vector3::one(), 1.0f);
  engine::DestroyImmediate(go);
  // Completing would normally write the end value to the transform, which no longer exists, so
  // this call must cope with the dead target itself, without an update to notice it first.
  t.Complete();
  Step(0.25f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(Problems(), "");
}

// One control call and its expected effect on three tweens whose ids and targets overlap.
struct ControlCase {
  const char* name;
  // Receives A's transform for the calls by target; the calls by id ignore it.
  std::function<int(Transform* a)> action;
  // The count the call must return, that is, how many tweens it acted on.
  int reached;
  bool aActive, bActive, cActive;  // a: id "ui" on A, b: id "ui" on B, c: id 7 on A
  // Completion callbacks in the order they must run, separated by spaces.
  const char* trace;
};

class TweenByIdAndTargetTest : public TweenTargetTest, public ::testing::WithParamInterface<ControlCase> {};

// Id "ui" is shared by tweens on A and B, while A also has a tween with id 7. Matching by the
// wrong key would therefore reach a different pair.
TEST_P(TweenByIdAndTargetTest, ReachesExactlyTheNamedTweens) {
  const ControlCase& c = GetParam();
  Transform* a = Make("A")->transform();
  Transform* b = Make("B")->transform();
  Tween ta = Tweens::Move(a, Vector3(1, 0, 0), 1.0f).SetId("ui").OnComplete([] { Trace("a.complete"); });
  Tween tb = Tweens::Scale(b, 2.0f, 1.0f).SetId("ui").OnComplete([] { Trace("b.complete"); });
  Tween tc = Tweens::Rotate(a, Vector3(0, 90, 0), 1.0f).SetId(7).OnComplete([] { Trace("c.complete"); });
  // Stops well before the one-second end, so any completion in the trace comes from the call under
  // test.
  Step(0.25f);
  // No step follows, so the count, the handles and the callbacks must all be right as soon as the
  // call returns.
  EXPECT_EQ(c.action(a), c.reached) << c.name;
  EXPECT_EQ(ta.IsActive(), c.aActive) << c.name;
  EXPECT_EQ(tb.IsActive(), c.bActive) << c.name;
  EXPECT_EQ(tc.IsActive(), c.cActive) << c.name;
  EXPECT_EQ(TraceText(), c.trace) << c.name;
}

// "killTarget" and "killTargetCompleting" reach the same two tweens, a and c. Only the second,
// with its `true`, runs their completion callbacks; b on the other transform stays active in both.
INSTANTIATE_TEST_SUITE_P(
    Controls, TweenByIdAndTargetTest,
    ::testing::Values(
        ControlCase{"killId", [](Transform*) { return Tweens::Kill("ui"); }, 2, false, false, true, ""},
        ControlCase{"killNumber", [](Transform*) { return Tweens::Kill(7); }, 1, true, true, false, ""},
        ControlCase{"killTarget", [](Transform* a) { return Tweens::Kill(a); }, 2, false, true, false, ""},
        ControlCase{"killTargetCompleting", [](Transform* a) { return Tweens::Kill(a, true); }, 2, false,
                    true, false, "a.complete c.complete"},
        ControlCase{"completeId", [](Transform*) { return Tweens::Complete("ui"); }, 2, false, false, true,
                    "a.complete b.complete"},
        ControlCase{"completeTarget", [](Transform* a) { return Tweens::Complete(a); }, 2, false, true, false,
                    "a.complete c.complete"},
        ControlCase{"unknownId", [](Transform*) { return Tweens::Kill("nothing"); }, 0, true, true, true, ""},
        ControlCase{"killAll", [](Transform*) { return Tweens::KillAll(); }, 3, false, false, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTargetTest, PauseAndPlayByIdAndQueries) {
  Transform* a = Make("A")->transform();
  Tween t = Tweens::MoveX(a, 4.0f, 1.0f).SetEase(Ease::Linear).SetId("slide");
  // Paused before the first frame, so the half second that follows must not move x at all.
  EXPECT_EQ(Tweens::Pause("slide"), 1);
  Step(0.5f);
  EXPECT_FLOAT_EQ(a->position().x, 0.0f);
  EXPECT_TRUE(Tweens::IsTweening("slide"));
  // With `true` only playing tweens count, so the paused one isn't found.
  EXPECT_FALSE(Tweens::IsTweening("slide", true));
  EXPECT_TRUE(Tweens::IsTweeningTarget(a));
  EXPECT_EQ(Tweens::Play("slide"), 1);
  // The paused time isn't made up for: half a second of play gives 2 of the 4 units, not the full
  // 4.
  Step(0.5f);
  EXPECT_FLOAT_EQ(a->position().x, 2.0f);
  // ASSERT rather than EXPECT, because the next line indexes the first element.
  ASSERT_EQ(Tweens::TweensByTarget(a).size(), 1u);
  EXPECT_TRUE(Tweens::TweensByTarget(a)[0] == t);
  EXPECT_EQ(Tweens::TotalPlayingTweens(), 1);
}

}  // namespace
