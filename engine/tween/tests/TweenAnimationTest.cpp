// The designer-configured tween component: building paused or playing at start, its commands,
// its end and rewind events (replaceable), the end value frozen at build time, the target it
// finds, copies through the registry, and dying with the component.
#include "engine/tween/TweenAnimation.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/testing/EngineTest.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Ease;
using engine::TweenAnimation;
using engine::TweenAnimationType;
using engine::Vector3;
using engine::testing::Trace;
using engine::testing::TraceText;

// Checks a component that turns its public fields into a tween and drives it by commands. The
// fixture puts one on a fresh object, set to neither play by itself nor die at its end, and each
// test changes fields before the point where the tween is built. Tests then step simulated time
// and read the moved value, the trace left by event listeners or the reported problems. Most
// expected numbers come from a linear one-second move of 4 units, or 1 unit per quarter second.
class TweenAnimationTest : public engine::testing::EngineTest {
 protected:
  engine::GameObject* go = nullptr;
  TweenAnimation* anim = nullptr;
  // A one-second linear move to (4, 0, 0), not played by itself.
  void SetUp() override {
    go = Make("Panel");
    anim = go->AddComponent<TweenAnimation>();
    anim->endValueV3 = Vector3(4, 0, 0);
    anim->easeType = Ease::Linear;
    anim->autoPlay = false;
    // Keeps the tween alive after its end, so that a test can play it backwards, restart it or
    // query it once it has completed.
    anim->autoKill = false;
  }
  float x() const { return go->transform()->position().x; }
};

TEST_F(TweenAnimationTest, AutoPlayBuildsAndPlaysWhenItStarts) {
  anim->autoPlay = true;
  // Setting autoPlay builds nothing by itself; the tween appears when the component starts, inside
  // the first step.
  EXPECT_FALSE(anim->tween());
  Step(0.25f);  // starts, then the tween step of the same frame moves it
  EXPECT_TRUE(anim->tween().IsPlaying());
  EXPECT_FLOAT_EQ(x(), 1.0f);
}

TEST_F(TweenAnimationTest, CreateTweenBuildsItPausedAndFreezesTheEndValue) {
  anim->CreateTween();
  anim->endValueV3 = Vector3(100, 0, 0);  // too late for this tween
  // The component also starts during this step, and with autoPlay off that must not set the
  // waiting tween going.
  Step(0.5f);
  EXPECT_TRUE(anim->tween().IsActive());
  EXPECT_FALSE(anim->tween().IsPlaying());
  EXPECT_FLOAT_EQ(x(), 0.0f);
  anim->Play();
  StepFrames(4, 0.25f);
  // Four quarter seconds reach the end at 4, the value held when the tween was built; the later
  // 100 would show here if the field were read at play time.
  EXPECT_FLOAT_EQ(x(), 4.0f);
}

TEST_F(TweenAnimationTest, EventsFollowTheirSwitches) {
  anim->onComplete.AddListener([] { Trace("complete"); });
  anim->onRewind.AddListener([] { Trace("rewind"); });
  anim->CreateTween();
  anim->Restart();
  StepFrames(4, 0.25f);
  EXPECT_EQ(TraceText(true), "");  // both switches off

  // The switches change after the tween was built and still take effect, so they have to be looked
  // up when the event occurs and not at build time.
  anim->hasOnComplete = true;
  anim->hasOnRewind = true;
  anim->Restart();
  StepFrames(4, 0.25f);
  // Restart jumps from the end back to the start without counting as a rewind, so the trace holds
  // the completion alone.
  EXPECT_EQ(TraceText(true), "complete");
  anim->PlayBackwards();
  StepFrames(4, 0.25f);
  EXPECT_FLOAT_EQ(x(), 0.0f);
  EXPECT_EQ(TraceText(true), "rewind");
  anim->Restart();
  Step(0.5f);
  anim->Rewind();
  // A rewind by command from the middle raises the same event as playing backwards to the start.
  // Complete then works from this paused, rewound state.
  EXPECT_EQ(TraceText(true), "rewind");
  anim->Complete();
  EXPECT_EQ(TraceText(true), "complete");
}

TEST_F(TweenAnimationTest, ReplacedEventsAreTheOnesRaised) {
  anim->hasOnComplete = true;
  anim->onComplete.AddListener([] { Trace("designer"); });
  anim->CreateTween();
  // Replaces the whole event object after the build. A tween that had kept the old event or its
  // listeners would still trace "designer".
  anim->onComplete = engine::WiredEvent<>();
  anim->onComplete.AddListener([] { Trace("wrapper"); });
  anim->Complete();
  EXPECT_EQ(TraceText(), "wrapper");
}

TEST_F(TweenAnimationTest, CommandsWithoutABuiltTweenBuildItFirst) {
  anim->Restart();
  EXPECT_TRUE(anim->tween().IsPlaying());
  anim->Pause();
  Step(0.5f);
  EXPECT_FLOAT_EQ(x(), 0.0f);
  // Two flips cancel out, so Play runs forward and half a second gives 4 * 0.5 = 2. The tween is
  // the one Restart built; Pause had held it at 0.
  anim->Flip();
  anim->Flip();
  anim->Play();
  Step(0.5f);
  EXPECT_FLOAT_EQ(x(), 2.0f);
}

TEST_F(TweenAnimationTest, FindsTheComponentToAnimate) {
  engine::GameObject* ui = Make("Button");
  auto* rect = ui->AddComponent<engine::RectTransform>();
  auto* image = ui->AddComponent<engine::Image>();
  auto* group = Make("Group")->AddComponent<engine::CanvasGroup>();

  auto* move = ui->AddComponent<TweenAnimation>();
  move->animationType = TweenAnimationType::AnchorPos;
  // The z of 99 has no effect: an anchored position takes x and y only.
  move->endValueV3 = Vector3(10, 20, 99);
  move->easeType = Ease::Linear;
  auto* fade = ui->AddComponent<TweenAnimation>();
  fade->animationType = TweenAnimationType::Fade;
  fade->endValueFloat = 0.0f;
  fade->easeType = Ease::Linear;
  auto* fadeGroup = ui->AddComponent<TweenAnimation>();
  fadeGroup->animationType = TweenAnimationType::Fade;
  // The group lives on another object, so it must be named; the other two animations find their
  // component on their own object. No end value is set here, so the final alpha of 0 relies on the
  // field's default.
  fadeGroup->target = engine::Ref<engine::Component>(group);
  fadeGroup->easeType = Ease::Linear;
  StepFrames(2, 0.5f);
  EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(10, 20));
  EXPECT_FLOAT_EQ(image->color().a, 0.0f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

TEST_F(TweenAnimationTest, MissingTargetIsReportedAndNoTweenIsMade) {
  anim->animationType = TweenAnimationType::Color;
  anim->CreateTween();
  EXPECT_FALSE(anim->tween());
  anim->Play();
  // The message appears once although two calls were made: CreateTween reports it, and the Play
  // after it stays silent.
  EXPECT_EQ(Problems(),
            "TweenAnimation: \"Panel\" has no graphic, light or renderer to animate; no tween was made.\n");
}

TEST_F(TweenAnimationTest, ValueTweensItsOwnNumber) {
  anim->animationType = TweenAnimationType::Value;
  anim->value = 2.0f;
  anim->endValueFloat = 6.0f;
  anim->Restart();
  Step(0.5f);
  EXPECT_FLOAT_EQ(anim->value, 4.0f);
}

TEST_F(TweenAnimationTest, CopiesKeepTheDesignersValues) {
  engine::GameObject* original = engine::CreateTemplate("Fly");
  auto* a = original->AddComponent<TweenAnimation>();
  a->animationType = TweenAnimationType::LocalMove;
  a->endValueV3 = Vector3(0, 3, 0);
  a->duration = 0.5f;
  a->easeType = Ease::InQuad;
  a->loops = 2;
  a->loopType = engine::LoopType::Yoyo;
  a->delay = 0.25f;
  a->hasOnComplete = true;
  a->id = "fly";
  // The call is bound to the original itself, so the copy shows whether references inside the
  // copied object are redirected to the copy. Without hasOnComplete the call would not be raised
  // at the end.
  a->onComplete.AddBoundCall(engine::Ref<engine::Object>(original), "SetActive", engine::Value(false));
  engine::GameObject* copy = engine::Instantiate(original);
  auto* c = copy->GetComponent<TweenAnimation>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->animationType, TweenAnimationType::LocalMove);
  EXPECT_EQ(c->endValueV3, Vector3(0, 3, 0));
  EXPECT_FLOAT_EQ(c->duration, 0.5f);
  EXPECT_EQ(c->easeType, Ease::InQuad);
  EXPECT_EQ(c->loops, 2);
  EXPECT_EQ(c->loopType, engine::LoopType::Yoyo);
  EXPECT_FLOAT_EQ(c->delay, 0.25f);
  EXPECT_TRUE(c->hasOnComplete);
  EXPECT_EQ(c->id, "fly");
  ASSERT_EQ(c->onComplete.boundCallCount(), 1);
  EXPECT_TRUE(c->onComplete.boundCalls()[0].target == copy);

  // Designer data names enumerations by name.
  EXPECT_TRUE(engine::TypeRegistry::SetMember(c, "easeType", engine::Value(std::string("OutBounce"))).ok);
  EXPECT_EQ(c->easeType, Ease::OutBounce);
  EXPECT_TRUE(engine::TypeRegistry::SetMember(c, "animationType", engine::Value(std::string("Fade"))).ok);
  EXPECT_EQ(c->animationType, TweenAnimationType::Fade);

  // Played to its end, the bound call deactivates the copy.
  c->animationType = TweenAnimationType::LocalMove;
  // Two seconds cover the whole run: 0.25 s of delay plus two loops of 0.5 s make 1.25 s.
  StepFrames(8, 0.25f);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(engine::Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenAnimationTest, DestroyingTheComponentKillsItsTween) {
  engine::GameObject* other = Make("Other");
  anim->target = engine::Ref<engine::Component>(other->transform());
  anim->Restart();
  engine::Destroy(anim);
  StepFrames(2, 0.25f);
  EXPECT_FALSE(engine::Tweens::IsTweeningTarget(other->transform()));
  // The first quarter second still moves the target by 1, since the destruction takes effect after
  // that frame's tween step. The second frame adds nothing; a surviving tween would have reached
  // 2.
  EXPECT_FLOAT_EQ(other->transform()->position().x, 1.0f);
}

}  // namespace
