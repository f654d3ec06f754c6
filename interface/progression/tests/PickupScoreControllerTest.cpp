// The pickup score: a stream of one-point pop-ups or one pop-up for the amount, each adding when
// it lands; contacts switched off, untagged colliders, no registered root, time scale 0, and
// pop-ups still adding after their collector is gone.
#include "interface/progression/PickupScoreController.h"

#include <gtest/gtest.h>

#include "core/registries/TransformCacheElement.h"
#include "core/singletons/CameraManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "interface/progression/PickupScoreComponent.h"
#include "interface/progression/ScoreManager.h"
#include "interface/progression/tests/ProgressionTestSupport.h"
#include "interface/texts/FloatingTextUI.h"
#include "interface/texts/tests/PopUpTestSupport.h"

namespace {

using namespace progression_testing;

/// Camera at the origin looking along +z, an overlay canvas with the score target at (900, 1800)
/// registered as "ScoreFloatingTextRoot", the score, the pop-up service, a collector at the origin
/// and a gem worth 10 in contact with it. Pop-ups take 0.25 s.
class PickupScoreControllerTest : public PopUpTest {
 public:
  engine::RectTransform* canvas = nullptr;
  ScoreManager* score = nullptr;
  PickupScoreController* collector = nullptr;
  engine::BoxCollider* gem = nullptr;
  TransformCacheController* registry = nullptr;

  // Passing false leaves the registry in the scene but without the target's entry, so a lookup of
  // the root's name finds nothing. Tests change the collector's settings after this call, because
  // the collector does not exist before it.
  void Build(bool registerRoot = true) {
    engine::GameObject* cam = Make("Main Camera");
    cam->set_tag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->AddComponent<CameraManager>();
    canvas = MakeCanvas();
    Step();
    engine::RectTransform* target = MakeRect("ScoreTarget", canvas, {900.0f, 1800.0f, 0.0f});
    registry = Make("Registry")->AddComponent<TransformCacheController>();
    if (registerRoot) registry->Register("ScoreFloatingTextRoot", target);
    score = Make("Score")->AddComponent<ScoreManager>();
    score->IsScoringAllowed = false;  // the pickup adds bypass the gate
    auto* service = Make("FloatingTextUI")->AddComponent<FloatingTextUI>();
    service->FloatingTextWordPrefab = engine::Ref<engine::GameObject>(MakeWordTemplate("Word"));
    engine::GameObject* player = Make("Player");
    player->transform()->set_position({0.0f, 0.0f, 10.0f});
    player->AddComponent<engine::BoxCollider>();
    // The kinematic body lets the player take part in trigger contacts while gravity and
    // collisions leave it in place, so the gem stays in touch for the whole test.
    player->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    collector = player->AddComponent<PickupScoreController>();
    collector->PickupTweenTargetTransform = engine::Ref<engine::RectTransform>(canvas);
    collector->PickupPrefab = engine::Ref<engine::GameObject>(MakeWordTemplate("Point"));
    collector->UseCollisionScreenPoint = true;
    engine::GameObject* g = Make("Gem");
    g->transform()->set_position({0.0f, 0.5f, 10.0f});
    gem = g->AddComponent<engine::BoxCollider>();
    gem->set_isTrigger(true);
    g->AddComponent<PickupScoreComponent>();
    // This listener makes a positioned add visible in the trace; an empty trace after a pickup
    // therefore shows that the points were added without a screen position.
    score->OnScoreAddedAtPosition.AddListener([](int, engine::Vector2) { Trace("Positioned"); }, Key(1));
  }
  /// Labels of the live pop-ups under the canvas ("-" for an empty one).
  std::string PopUps() const {
    std::string out;
    for (int i = 0; i < canvas->childCount(); ++i) {
      engine::GameObject* go = canvas->GetChild(i)->gameObject();
      // The canvas also holds the score target, so children without a FloatingText are skipped
      // here and in Count.
      if (!go->GetComponent<FloatingText>()) continue;
      const std::string text = LabelOf(go);
      out += (out.empty() ? "" : " ") + (text.empty() ? std::string("-") : text);
    }
    return out;
  }
  int Count() const {
    int n = 0;
    for (int i = 0; i < canvas->childCount(); ++i)
      if (canvas->GetChild(i)->gameObject()->GetComponent<FloatingText>()) ++n;
    return n;
  }
  /// "pop-ups/score/display" after each of `frames` frames of `dt`.
  std::string Stream(int frames, float dt) {
    std::string out;
    for (int i = 0; i < frames; ++i) {
      // The frame runs before the sample is taken, so the first entry describes the state after
      // one frame and not the state at the touch.
      Step(dt);
      out += (out.empty() ? "" : " ") + std::to_string(Count()) + "/" + std::to_string(score->CurrentScore) +
             "/" + std::to_string(score->DisplayScore);
    }
    return out;
  }
};

// Frames of 0.05 s: one pop-up a frame, each landing 0.25 s (five frames) after it started.
TEST_F(PickupScoreControllerTest, TouchWorthTenStreamsTenEmptyPopUpsEachAddingOne) {
  Build();
  collector->ProcessCollider(gem);
  EXPECT_EQ(PopUps(), "-");
  // The touch itself starts the first pop-up, so the first frame already shows two. That first one
  // lands in frame 5 (6/1/1); the tenth starts in frame 9 and lands in frame 14 (10/10/10). The
  // first number stays at 10 because a landed pop-up remains under the canvas and is still
  // counted.
  EXPECT_EQ(
      Stream(15, 0.05f),
      "2/0/0 3/0/0 4/0/0 5/0/0 6/1/1 7/2/2 8/3/3 9/4/4 10/5/5 10/6/6 10/7/7 10/8/8 10/9/9 10/10/10 10/10/10");
  EXPECT_EQ(TraceText(), "");  // no positioned add: the view's pop-ups do not appear
  EXPECT_EQ(Problems(), "");
}

TEST_F(PickupScoreControllerTest, OnePopUpForTheWholeAmount) {
  Build();
  collector->UseSingleScorePickup = false;
  collector->ProcessCollider(gem);
  EXPECT_EQ(PopUps(), "10");
  // One pop-up carries all ten points, so the score stays at 0 for four frames and jumps to 10 in
  // the fifth, when the 0.25 s are over.
  EXPECT_EQ(Stream(6, 0.05f), "1/0/0 1/0/0 1/0/0 1/0/0 1/10/10 1/10/10");
}

struct ContactCase {
  const char* name;
  bool useOnTriggerEnter;
  int expected;
};
void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }
class PickupScoreContacts : public PickupScoreControllerTest,
                            public ::testing::WithParamInterface<ContactCase> {};

TEST_P(PickupScoreContacts, OwnContactsScoreOnlyWhenSwitchedOn) {
  // No test code calls ProcessCollider here, so points can come only from the physics contact
  // between player and gem. The exact 10 also shows that a contact lasting many frames scores
  // once.
  Build();
  collector->UseOnTriggerEnter = GetParam().useOnTriggerEnter;
  StepFrames(20);  // the stream takes 0.5 s, its last pop-up 0.25 s more
  EXPECT_EQ(score->CurrentScore, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PickupScoreContacts,
                         ::testing::Values(ContactCase{"On", true, 10}, ContactCase{"Off", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickupScoreControllerTest, CallerStillScoresWithContactsOff) {
  Build();
  // The switch keeps its default, and the gem touches the player all the while. If that contact
  // scored as well, the result would be 20 and not 10.
  collector->ProcessCollider(gem);
  StepFrames(20);
  EXPECT_EQ(score->CurrentScore, 10);
}

TEST_F(PickupScoreControllerTest, ColliderWithoutComponentOnItOrItsParentsCreatesNothing) {
  Build();
  engine::GameObject* wall = Make("Wall");
  // The brick is a child of the wall and neither carries a PickupScoreComponent, so the search up
  // the parents ends without a result.
  auto* box = Make("Brick", wall->transform())->AddComponent<engine::BoxCollider>();
  collector->ProcessCollider(box);
  EXPECT_EQ(PopUps(), "");
  engine::GameObject* parent = Make("Crate");
  parent->AddComponent<PickupScoreComponent>()->ScoreAmount = 2;
  // Streamed pop-ups have empty labels; a single one shows the amount, which proves that the 2 was
  // read from the crate although the lid was the collider passed in.
  collector->UseSingleScorePickup = false;
  collector->ProcessCollider(Make("Lid", parent->transform())->AddComponent<engine::BoxCollider>());
  EXPECT_EQ(PopUps(), "2");
}

TEST_F(PickupScoreControllerTest, WithoutRegisteredRootThePointsAreAddedAtOnceWithOneError) {
  Build(false);
  // No frame is stepped after this call, so the score of 10 must have been added inside it. The
  // stream is the active mode, and still one error covers all ten points.
  collector->ProcessCollider(gem);
  EXPECT_EQ(PopUps(), "");
  EXPECT_EQ(score->CurrentScore, 10);
  EXPECT_EQ(score->DisplayScore, 10);
  EXPECT_EQ(Problems(),
            "PickupScoreController - nothing is registered as \"ScoreFloatingTextRoot\"; 10 point(s) added "
            "at once\n");
}

TEST_F(PickupScoreControllerTest, WithoutScoreManagerNothingIsAdded) {
  Build();
  engine::DestroyImmediate(score->gameObject());
  // With one pop-up for the whole amount there is one landing, and so one message for the missing
  // manager. It comes from the landing, which is why frames are stepped before the check.
  collector->UseSingleScorePickup = false;
  collector->ProcessCollider(gem);
  StepFrames(8);
  EXPECT_EQ(Problems(), "No ScoreManager in the scene; adding pickup score skipped\n");
}

TEST_F(PickupScoreControllerTest, StreamPausesAtTimeScaleZero) {
  Build();
  collector->ProcessCollider(gem);
  // The first pop-up already exists when time stops. The constant 1/0/0 shows that both the
  // spacing of the stream and the flight run on scaled time; after the scale returns to 1 all ten
  // points still arrive.
  engine::Time::set_timeScale(0.0f);
  EXPECT_EQ(Stream(5, 0.05f), "1/0/0 1/0/0 1/0/0 1/0/0 1/0/0");
  engine::Time::set_timeScale(1.0f);
  StepFrames(20, 0.05f);
  EXPECT_EQ(score->CurrentScore, 10);
}

TEST_F(PickupScoreControllerTest, FlyingPopUpsStillAddAfterTheCollectorIsDeactivated) {
  Build();
  collector->ProcessCollider(gem);
  // One pop-up starts at the touch and one more in each of the two frames, which makes the three
  // in flight. None has landed after 0.1 s, so the final 3 comes entirely from landings after the
  // collector was switched off.
  StepFrames(2, 0.05f);
  collector->gameObject()->SetActive(false);  // the stream stops; three pop-ups are flying
  StepFrames(10, 0.05f);
  EXPECT_EQ(score->CurrentScore, 3);
}

TEST_F(PickupScoreControllerTest, SingleScoreHandlerRemovesItselfAndAddsOne) {
  Build();
  // The pop-up comes straight from the service, so the handler attached below is the one link to
  // the collector. It has to unhook itself when the pop-up completes; a listener left behind would
  // add the point again on a later completion.
  engine::GameObject* go = FloatingTextUI::Instance()->SpawnScreenSpaceFloatingText("", canvas);
  auto* popUp = go->GetComponent<FloatingText>();
  popUp->OnCompletedSafe.AddListener(collector, &PickupScoreController::OnCompletedAddSingleScore);
  StepFrames(8);
  EXPECT_EQ(popUp->OnCompletedSafe.GetListenerCount(), 0);
  EXPECT_EQ(score->CurrentScore, 1);
  EXPECT_EQ(score->DisplayScore, 1);
}

TEST_F(PickupScoreControllerTest, StartComesFromTheReference) {
  Build();
  engine::GameObject* reference = Make("Reference");
  reference->transform()->set_position({200.0f, 300.0f, 0.0f});
  collector->UseCollisionScreenPoint = false;
  collector->SpawnReferenceTransform = engine::Ref<engine::Transform>(reference->transform());
  // The reference's (200, 300) is taken as a screen point as it stands, without a projection
  // through the camera.
  collector->IsSpawnReferenceTransformScreenPoint = true;
  collector->FloatingTextStartOffset = {1.0f, 2.0f, 0.0f};
  collector->UseSingleScorePickup = false;
  collector->ProcessCollider(gem);
  // A new pop-up is appended to the canvas, so the last child is the one just made. Its end is the
  // registered target, unmoved by the start offset of (1, 2, 0).
  engine::GameObject* go = canvas->GetChild(canvas->childCount() - 1)->gameObject();
  EXPECT_EQ(Vec(go->GetComponent<FloatingText>()->OverrideEndPosition), "(900,1800,0)");
  // Without a reference there is no start point, so the second touch skips the pop-up and adds its
  // points directly. The error text covers both touches, which means the first one reported
  // nothing.
  collector->SpawnReferenceTransform = {};
  collector->ProcessCollider(gem);
  EXPECT_EQ(Problems(),
            "PickupScoreController - SpawnReferenceTransform is not set; 10 point(s) added at once\n");
}

}  // namespace
