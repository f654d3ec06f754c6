// Screen shake: the preset value function, the direction rule per axis choice, summed shakes that
// end exactly at rest, time scale 0, the registry by ID, preset lookup errors and a manager
// deactivated in the middle of a shake.
#include <gtest/gtest.h>

#include <cmath>

#include "components/procedural/ShakeInvoker.h"
#include "components/procedural/ShakeManager.h"
#include "components/procedural/ShakePresetData.h"
#include "components/procedural/ShakeRuntimeManager.h"
#include "engine/data/Asset.h"
#include "engine/log/LogCapture.h"
#include "engine/math/Random.h"
#include "engine/object/Destroy.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Shakes managers built at a known rest position and measures the offset of the local position
// from that rest. The helpers make managers, preset values, preset assets and the scene's preset
// list; the tests then start shakes directly, by manager ID or by preset ID, and step frames.
// `ShakeWith` applies the first frame at once, so some state is checked before any step. Failures
// are read from the log, which is cleared between cases so that each error count belongs to one
// call.
class ShakeTest : public engine::testing::EngineTest {
 protected:
  ShakeManager* Manager(const std::string& id, Vector3 rest = {1, 2, 3}) {
    GameObject* go = Make("Cam" + id);
    go->transform()->set_localPosition(rest);
    // Kept inactive until the ID and pool flag are set, because the manager registers itself on
    // being enabled.
    go->SetActive(false);
    auto* m = go->AddComponent<ShakeManager>();
    m->RegisterToPool = true;
    m->ID = id;
    go->SetActive(true);
    return m;
  }
  static ShakePresetData Preset(float duration, Vector3 axes = {1, 0, 0}) {
    ShakePresetData p;
    p.Duration = duration;
    p.Axes = axes;
    return p;
  }
  ShakePresetDataSO* Asset(const std::string& id, float duration) {
    auto* a = engine::CreateAsset<ShakePresetDataSO>(id);
    a->ShakeData = Preset(duration);
    a->ShakeData.ID = id;
    return a;
  }
  // The order of the list matters: with two assets of the same ID, the first is used.
  ShakeRuntimeManager* Presets(std::initializer_list<ShakePresetDataSO*> assets) {
    auto* list = engine::CreateAsset<ShakePresetDataManagerSO>("Presets");
    for (auto* a : assets) list->ShakePresetDataSOList.emplace_back(a);
    auto* rm = Make("ShakeRuntime")->AddComponent<ShakeRuntimeManager>();
    rm->DataManager = engine::Ref<ShakePresetDataManagerSO>(list);
    return rm;
  }
  static Vector3 Offset(ShakeManager* m) { return m->transform()->localPosition() - m->InitialLocalPosition; }
  std::size_t Errors() const { return log->Count(engine::LogLevel::Error); }
};

TEST_F(ShakeTest, ValueFunctionFollowsBothEnvelopes) {
  ShakePresetData p;
  p.AmplitudeScale = 2;
  // A flat amplitude of 1 and a phase rising from 0 to 1 leave a plain sine of height 2, one cycle
  // per duration.
  p.AmplitudeCurve = engine::AnimationCurve::Constant(0, 1, 1);
  p.FrequencyCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  struct Case {
    float duration, time, expected;
  };
  // The phase is time over duration: 0.5 / 2 = 0.25 gives sin(π/2) × 2 = 2, and 1.5 / 2 = 0.75
  // gives −2. With duration 0 it is 0.0025 / 0.01 = 0.25, the peak again.
  const Case cases[] = {
      {2, 0.5f, 2},     // a quarter cycle: the peak
      {2, 1.5f, -2},    // three quarters: the opposite peak
      {-2, 0.5f, 2},    // a negative duration counts by its size
      {0, 0.0025f, 2},  // a zero duration is taken as 0.01 s
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    p.Duration = c.duration;
    EXPECT_NEAR(p.GetValueForTime(c.time), c.expected, 1e-4f);
  }
  ShakePresetData defaults;  // a default shake starts and ends at offset 0
  EXPECT_NEAR(defaults.GetValueForTime(0), 0, 1e-4f);
  EXPECT_NEAR(defaults.GetValueForTime(1), 0, 1e-4f);
  // The vector form scales each given component by the same scalar value.
  EXPECT_NEAR(defaults.GetCustomVectorValueForTime(0.25f, {0, 3, 0}).y, 3 * defaults.GetValueForTime(0.25f),
              1e-5f);
}

TEST_F(ShakeTest, AxesChooseLinePlaneOrSphere) {
  struct Case {
    Vector3 axes;
    Vector3 still;  // 1 where the offset must stay exactly 0
  };
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 1}}, {{1, 0, 1}, {0, 1, 0}},
      {{0, 1, 1}, {1, 0, 0}}, {{1, 1, 0}, {0, 0, 1}},  // x with y shakes in the x-y plane
      {{1, 1, 1}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Reads as the three axis digits, so the x-z case is traced as 101.
    SCOPED_TRACE(c.axes.x * 100 + c.axes.y * 10 + c.axes.z);
    ShakeManager* m = Manager("Cam");
    ShakePresetData p = Preset(0.5f, c.axes);
    p.AmplitudeScale = 1.5f;
    // Scripted values replace the random direction, so the run repeats exactly and no shaken axis
    // happens to stay near zero.
    engine::Random::source().Script({0.9f, 0.1f, 0.8f});
    m->ShakeWith(p);
    Vector3 moved;
    bool positive = false, negative = false;
    // The frame limit ends the loop even if the shake never does.
    for (int i = 0; i < 40 && m->IsShaking; ++i) {
      const Vector3 o = Offset(m);
      if (c.still.x) {
        EXPECT_EQ(o.x, 0);
      }
      if (c.still.y) {
        EXPECT_EQ(o.y, 0);
      }
      if (c.still.z) {
        EXPECT_EQ(o.z, 0);
      }
      // The bound is on the length of the whole offset, so shaking on two or three axes must not
      // be stronger than on one.
      EXPECT_LE(o.magnitude(), 1.5f + 1e-4f);
      moved = Vector3(std::max(moved.x, std::fabs(o.x)), std::max(moved.y, std::fabs(o.y)),
                      std::max(moved.z, std::fabs(o.z)));
      // Follows x where it shakes, else z, which serves the y-z case.
      const float along = c.axes.x ? o.x : o.z;
      positive |= along > 1e-3f;
      negative |= along < -1e-3f;
      Step();
    }
    if (!c.still.x) {
      EXPECT_GT(moved.x, 0.01f);
    }
    if (!c.still.y) {
      EXPECT_GT(moved.y, 0.01f);
    }
    if (!c.still.z) {
      EXPECT_GT(moved.z, 0.01f);
    }
    EXPECT_TRUE(positive && negative);  // the sign alternates as the phase passes whole cycles
    engine::Random::source().ClearScript();
    // Destroyed at once, because the next case makes a manager with the same ID.
    engine::DestroyImmediate(m->gameObject());
  }
}

TEST_F(ShakeTest, TwoShakesAddAndEndExactlyAtRest) {
  ShakeManager* m = Manager("Cam");
  ShakePresetData shortShake = Preset(0.1f), longShake = Preset(0.3f, {0, 1, 0});
  m->ShakeWith(shortShake);
  m->ShakeWith(longShake);  // joins on the next frame
  EXPECT_EQ(m->ShakeRuntimeDataList.size(), 2u);
  Step();
  const Vector3 both = Offset(m);
  EXPECT_NE(both.x, 0);
  // Each shake drives one axis, x or y, so both being nonzero shows that they add up.
  EXPECT_NE(both.y, 0);
  StepSeconds(0.12f);
  ASSERT_EQ(m->ShakeRuntimeDataList.size(), 1u);  // the shorter ended, the longer goes on alone
  // Exactly 0, though the other shake goes on: the ended shake must leave nothing behind on its
  // axis.
  EXPECT_EQ(Offset(m).x, 0);
  EXPECT_TRUE(m->IsShaking);
  StepSeconds(0.3f);
  EXPECT_FALSE(m->IsShaking);
  EXPECT_EQ(m->transform()->localPosition(), Vector3(1, 2, 3));
}

TEST_F(ShakeTest, ZeroDurationEndsAfterItsFirstFrameAndTimeScaleZeroHolds) {
  ShakeManager* m = Manager("Cam");
  m->ShakeWith(Preset(0));
  // Checked without a step, so the shake has started and ended inside `ShakeWith`.
  EXPECT_FALSE(m->IsShaking);
  EXPECT_TRUE(m->ShakeRuntimeDataList.empty());

  ShakePresetData p = Preset(1);
  // The flat amplitude keeps the offset clearly away from rest at the moment when time stops.
  p.AmplitudeCurve = engine::AnimationCurve::Constant(0, 1, 1);
  p.FrequencyCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  m->ShakeWith(p);
  StepFrames(5);
  engine::Time::set_timeScale(0);
  Step();  // this frame shows the offset at the time already reached, then time stands
  const Vector3 held = Offset(m);
  // Compared below along with the offset, so that a clock running on behind a still picture is
  // also caught.
  const float elapsed = m->ShakeRuntimeDataList.at(0).CurrentDuration;
  ASSERT_NE(held.x, 0);
  StepFrames(30);
  EXPECT_EQ(Offset(m), held);
  EXPECT_EQ(m->ShakeRuntimeDataList.at(0).CurrentDuration, elapsed);
  engine::Time::set_timeScale(1);
  StepFrames(3);
  EXPECT_NE(Offset(m), held);
}

TEST_F(ShakeTest, RegistryByIDAndTheInvoker) {
  ShakeManager* a = Manager("Cam");
  ShakeManager* b = Manager("Cam", {0, 0, 0});  // the first manager keeps the ID
  EXPECT_EQ(ShakeManager::Registered("Cam"), a);
  b->set_enabled(false);  // not the registered one: the entry stays
  EXPECT_EQ(ShakeManager::Registered("Cam"), a);

  // Neither call may log or fail, with a preset given or without one.
  ShakeManager::Shake("Nobody", Preset(1));
  ShakeManager::Shake("Nobody");
  EXPECT_EQ(log->ExpectNothingUnexpected(), "");  // an unregistered ID is silent

  auto* invoker = Make("Invoker")->AddComponent<ShakeInvoker>();
  invoker->ManagerID = "Cam";
  invoker->ShakePresetDataSO = engine::Ref<ShakePresetDataSO>(Asset("Hit", 0.2f));
  invoker->Execute();
  EXPECT_TRUE(a->IsShaking);
  EXPECT_EQ(ShakeManager::LastUsed(), a);

  // Disabling the registered manager frees the ID; `b` does not take it over.
  a->set_enabled(false);
  EXPECT_EQ(ShakeManager::Registered("Cam"), nullptr);
}

TEST_F(ShakeTest, MissingPresetsAreOneErrorNamingTheIDInEveryForm) {
  ShakeManager* m = Manager("Cam");
  m->ShakePresetDataID = "Boom";
  m->Shake();  // no ShakeRuntimeManager in the scene
  EXPECT_EQ(Errors(), 1u);
  EXPECT_NE(log->entries().back().text.find("\"Boom\""), std::string::npos);
  // Neither asset is named "Boom", so the lookups below still fail, now with a preset list
  // present.
  Presets({Asset("Small", 0.2f), Asset("Small", 5)});
  log->Clear();
  struct Case {
    const char* name;
    // `std::function` and not a plain pointer, since the first case captures `m`.
    std::function<void()> call;
  };
  const Case cases[] = {
      {"own preset by ID", [m] { m->Shake(); }},
      {"class-wide by preset ID", [] { ShakeManager::ShakeByPresetID("Cam", "Boom"); }},
      {"class-wide by preset ID, unknown manager", [] { ShakeManager::ShakeByPresetID("Nobody", "Boom"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.call();
    EXPECT_EQ(Errors(), 1u);
    EXPECT_NE(log->entries().back().text.find("\"Boom\""), std::string::npos);
    EXPECT_FALSE(m->IsShaking);
    log->Clear();
  }
  // The cast picks the overload that takes an asset pointer; a null asset is one error as well.
  ShakeManager::Shake("Cam", static_cast<const ShakePresetDataSO*>(nullptr));
  EXPECT_EQ(Errors(), 1u);
  log->Clear();
  ShakeManager::ShakeByPresetID("Cam", "Small");  // the first asset with an ID wins
  ASSERT_TRUE(m->IsShaking);
  // 0.2 and not 5 shows which of the two "Small" assets was used.
  EXPECT_FLOAT_EQ(m->ShakeRuntimeDataList.at(0).Data.Duration, 0.2f);
}

TEST_F(ShakeTest, DeactivatedMidShakeStopsAtRestAndShakesAgainLater) {
  ShakeManager* m = Manager("Cam");
  m->ShakeWith(Preset(1));
  StepFrames(10);
  // The shake must be away from rest here, or the return to rest below would prove nothing.
  ASSERT_NE(Offset(m), Vector3());
  m->gameObject()->SetActive(false);
  EXPECT_FALSE(m->IsShaking);
  EXPECT_TRUE(m->ShakeRuntimeDataList.empty());
  // Deactivating restores the rest position by itself, with no further step.
  EXPECT_EQ(m->transform()->localPosition(), Vector3(1, 2, 3));
  m->ShakeWith(Preset(1));  // while inactive: nothing is queued that no routine would drain
  EXPECT_TRUE(m->ShakeRuntimeDataList.empty());
  m->gameObject()->SetActive(true);
  // The same manager must start afresh after the interruption, with no leftover state blocking it.
  m->ShakeWith(Preset(1));
  StepFrames(10);
  EXPECT_TRUE(m->IsShaking);
  EXPECT_NE(Offset(m), Vector3());
}

TEST_F(ShakeTest, LastManagerFallsBackToTheSceneAndToleratesNone) {
  ShakePresetDataSO* asset = Asset("Hit", 0.5f);
  // Passes by not failing: there is no manager to fall back to.
  ShakeManager::ShakeLastManager(asset);  // no manager at all: nothing
  ShakeManager* a = Manager("A");
  ShakeManager* b = Manager("B", {0, 0, 0});
  // Makes `b` the last one used, so that destroying it leaves the class-wide record without a live
  // manager.
  b->ShakeWith(Preset(0.5f));
  engine::DestroyImmediate(b->gameObject());
  ShakeManager::ShakeLastManager(asset);
  // `a` has not shaken before, so it can only have been found in the scene, and it then becomes
  // the last used.
  EXPECT_TRUE(a->IsShaking);
  EXPECT_EQ(ShakeManager::LastUsed(), a);
}

}  // namespace
