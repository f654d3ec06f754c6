// The praise spawners: a shuffled bag that shows every word once per cycle, words in turn or at
// random, a pop-up above a scene object, and empty lists or absent services.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/singletons/CameraManager.h"
#include "engine/render/Camera.h"
#include "interface/texts/FloatingTextUI.h"
#include "interface/texts/SpawnCustomFloatingTextsController.h"
#include "interface/texts/SpawnFloatingTextEffect.h"
#include "interface/texts/tests/PopUpTestSupport.h"

namespace {

using engine::Vector3;

// Runs the two praise spawners against a FloatingTextUI and reads their choices back from the
// labels of the pop-ups they leave in the scene. Spawn() picks a word and hands it to the service,
// which parents the copy to a root. Shown() can therefore reconstruct the sequence from the root's
// children, which works because the service does not destroy its copies. The middle root is the
// service's fallback, and the side root is given explicitly by the effect tests.
class PraiseTest : public PopUpTest {
 protected:
  engine::RectTransform* canvas = nullptr;
  engine::RectTransform* middle = nullptr;
  engine::RectTransform* side = nullptr;

  void SetUp() override {
    canvas = MakeCanvas();
    Step();
    middle = MakeRect("Middle", canvas, {540.0f, 960.0f, 0.0f});
    side = MakeRect("Side", canvas, {100.0f, 960.0f, 0.0f});
    auto* service = Make("FloatingTextUI")->AddComponent<FloatingTextUI>();
    service->FloatingTextWordPrefab = engine::Ref<engine::GameObject>(MakeWordTemplate("Word"));
    service->FloatingTextScreenMiddleRoot = engine::Ref<engine::RectTransform>(middle);
  }
  // The labels of the pop-ups under `root`, oldest first.
  static std::vector<std::string> Shown(engine::Transform* root) {
    std::vector<std::string> out;
    // New children are appended last, so child order is the order of spawning.
    for (int i = 0; i < root->childCount(); ++i) out.push_back(LabelOf(root->GetChild(i)->gameObject()));
    return out;
  }
  static std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
  }
};

class SpawnCustomFloatingTextsControllerTest : public PraiseTest {};

TEST_F(SpawnCustomFloatingTextsControllerTest, EveryWordOnceBeforeANewShuffledCycle) {
  auto* spawner = Make("Praise")->AddComponent<SpawnCustomFloatingTextsController>();
  for (int i = 0; i < 5; ++i) spawner->Spawn();
  std::vector<std::string> cycle = Shown(middle);
  ASSERT_EQ(cycle.size(), 5u);
  std::vector<std::string> sorted = cycle;
  // The draw order is random, so both lists are compared sorted. Equality then means that no word
  // was repeated or left out.
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::string> expected = spawner->TextList;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sorted, expected);
  // The bag is refilled when the next word is needed, not when the last one is drawn, so it stands
  // empty between cycles.
  EXPECT_TRUE(spawner->_texts.empty());
  spawner->Spawn();
  EXPECT_EQ(spawner->_texts.size(), 4u);  // refilled with all five, one drawn
  EXPECT_EQ(Problems(), "");
}

TEST_F(SpawnCustomFloatingTextsControllerTest, AnEmptyListShowsNothing) {
  auto* spawner = Make("Praise")->AddComponent<SpawnCustomFloatingTextsController>();
  spawner->TextList.clear();
  spawner->Spawn();
  EXPECT_EQ(middle->childCount(), 0);
  // The message names the object that carries the component, so the empty list can be found in the
  // scene.
  EXPECT_EQ(Problems(), "SpawnCustomFloatingTextsController - TextList is empty on Praise; nothing shown\n");
}

class SpawnFloatingTextEffectTest : public PraiseTest {
 protected:
  SpawnFloatingTextEffect* MakeEffect() {
    auto* effect = Make("Praise")->AddComponent<SpawnFloatingTextEffect>();
    // An explicit root keeps these pop-ups away from the service's middle root.
    effect->RootTransform = engine::Ref<engine::RectTransform>(side);
    return effect;
  }
};

TEST_F(SpawnFloatingTextEffectTest, InTurnStartsWithTheSecondWordAndWrapsAround) {
  SpawnFloatingTextEffect* effect = MakeEffect();
  for (int i = 0; i < 5; ++i) effect->Spawn();
  // The counter starts at 0 and is advanced before it is used, so the indices are 1, 2, 3, 0, 1 in
  // a list of four. "Nice!" is the first entry, yet it appears fourth.
  EXPECT_EQ(Joined(Shown(side)), "Cool! Great! Awesome! Nice! Cool!");
}

// A negative counter from data would index before the list; it is taken modulo the list's length.
TEST_F(SpawnFloatingTextEffectTest, ACounterFromDataOutsideTheListStaysInsideIt) {
  SpawnFloatingTextEffect* effect = MakeEffect();
  // The step gives −5, and −5 modulo 4 is 3, "Awesome!". The % operator of C++ would yield −1
  // here, so the remainder has to be brought back into range.
  effect->_currentIndex = -6;
  effect->Spawn();
  // The largest int: one more would overflow, which is undefined for signed numbers. The expected
  // result is 2147483648 modulo 4 = 0, "Nice!".
  effect->_currentIndex = 2147483647;
  effect->Spawn();
  EXPECT_EQ(Joined(Shown(side)), "Awesome! Nice!");
}

TEST_F(SpawnFloatingTextEffectTest, RandomSamplingDrawsFromTheList) {
  SpawnFloatingTextEffect* effect = MakeEffect();
  effect->UseRandomSampling = true;
  for (int i = 0; i < 12; ++i) effect->Spawn();
  const std::set<std::string> allowed(effect->TextList.begin(), effect->TextList.end());
  std::set<std::string> seen;
  for (const auto& w : Shown(side)) {
    EXPECT_TRUE(allowed.count(w)) << w;
    seen.insert(w);
  }
  // Guards against a draw stuck on one word. With four equally likely words, twelve equal draws
  // would happen about once in four million runs.
  EXPECT_GT(seen.size(), 1u);
  // Random draws leave the counter alone, so switching back to words in turn resumes where that
  // sequence stood.
  EXPECT_EQ(effect->_currentIndex, 0);
}

TEST_F(SpawnFloatingTextEffectTest, AboveASceneObjectAtItsScreenPoint) {
  engine::GameObject* cam = Make("Main Camera");
  cam->set_tag("MainCamera");
  auto* camera = cam->AddComponent<engine::Camera>();
  // Ten units back from the hero's plane, so the hero is at a distance from the camera and has a
  // usable screen point.
  cam->transform()->set_position({0.0f, 0.0f, -10.0f});
  Make("Cameras")->AddComponent<CameraManager>();
  engine::Transform* hero = Make("Hero")->transform();
  hero->set_position({1.0f, 2.0f, 0.0f});
  SpawnFloatingTextEffect* effect = MakeEffect();
  // Setting this transform is what makes Spawn() place the pop-up by screen point instead of at
  // the root's origin.
  effect->WorldToScreenTransform = engine::Ref<engine::Transform>(hero);
  effect->Spawn();
  ASSERT_EQ(side->childCount(), 1);
  const Vector3 expected = camera->WorldToScreenPoint(hero->position());
  const Vector3 shown = side->GetChild(0)->position();
  // z is left out: for a screen point it is the depth from the camera, while the pop-up's first
  // step has set its own local z to 0.
  EXPECT_EQ(Vec({shown.x, shown.y, 0.0f}), Vec({expected.x, expected.y, 0.0f}));
  EXPECT_EQ(Problems(), "");
}

TEST_F(SpawnFloatingTextEffectTest, AnEmptyListShowsNothing) {
  SpawnFloatingTextEffect* effect = MakeEffect();
  effect->TextList.clear();
  effect->Spawn();
  EXPECT_EQ(side->childCount(), 0);
  EXPECT_EQ(Problems(), "SpawnFloatingTextEffect - TextList is empty on Praise; nothing shown\n");
}

// Each caller reports an absent service once, however often it is called, and skips the request.
class PraiseWithoutServicesTest : public PopUpTest {};

TEST_F(PraiseWithoutServicesTest, EachCallerReportsTheMissingServiceOnce) {
  auto* bag = Make("Bag")->AddComponent<SpawnCustomFloatingTextsController>();
  auto* turn = Make("Turn")->AddComponent<SpawnFloatingTextEffect>();
  auto* above = Make("Above")->AddComponent<SpawnFloatingTextEffect>();
  above->WorldToScreenTransform = engine::Ref<engine::Transform>(Make("Hero")->transform());
  // Nine calls in total, from which three messages are expected, one per caller.
  for (int i = 0; i < 3; ++i) {
    bag->Spawn();
    turn->Spawn();
    above->Spawn();
  }
  // The service is looked up before the bag is filled, so a skipped request uses up no word.
  EXPECT_EQ(bag->_texts.size(), 0u);  // nothing drawn while the service is absent
  EXPECT_TRUE(engine::FindObjectsOfType<FloatingText>().empty());
  // The third caller also lacks a CameraManager, but the missing service is found first and ends
  // the request, so the camera is not mentioned.
  EXPECT_EQ(Problems(),
            "No FloatingTextUI in the scene; SpawnCustomFloatingTextsController.Spawn skipped\n"
            "No FloatingTextUI in the scene; SpawnFloatingTextEffect.Spawn skipped\n"
            "No FloatingTextUI in the scene; SpawnFloatingTextEffect.SpawnOnReferenceWorldToScreenPosition "
            "skipped\n");
}

// PraiseTest supplies the service, so the request passes that check and stops at the camera.
// Without a camera there is no screen point, and the pop-up is dropped instead of being shown at a
// default place.
TEST_F(PraiseTest, AbovePopUpWithoutCameraManagerIsSkipped) {
  auto* effect = Make("Above")->AddComponent<SpawnFloatingTextEffect>();
  effect->WorldToScreenTransform = engine::Ref<engine::Transform>(Make("Hero")->transform());
  effect->Spawn();
  EXPECT_TRUE(engine::FindObjectsOfType<FloatingText>().empty());
  EXPECT_EQ(Problems(),
            "No CameraManager in the scene; SpawnFloatingTextEffect.SpawnOnReferenceWorldToScreenPosition "
            "skipped\n");
}

}  // namespace
