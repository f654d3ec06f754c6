// Material animation on shared assets: alpha pulses, scrolling and stepped offsets, the sine-driven
// float, random texture jumps, timed material swaps, the colour tween, and trail blinking and pulsing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "components/materials/MaterialAlphaTween.h"
#include "components/materials/MaterialChangeTimedController.h"
#include "components/materials/MaterialColorPropertyTween.h"
#include "components/materials/MaterialDiscretePan.h"
#include "components/materials/MaterialFloatSine.h"
#include "components/materials/MaterialPan.h"
#include "components/materials/MaterialPanCustomTexture.h"
#include "components/materials/MaterialPanCustomVector.h"
#include "components/materials/MaterialRandomUVOffset.h"
#include "components/materials/TrailEmissionController.h"
#include "components/materials/TrailGradientColorController.h"
#include "engine/data/DataFile.h"
#include "engine/math/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Color;
using engine::LogLevel;
using engine::Vector2;
using engine::Vector4;

// Compares offsets as text with six decimals, which hides the rounding left by adding frame times:
// 0.1f added three times reads the same as 0.3f.
std::string Text(Vector2 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

// Base for the tests on shared assets. The components write straight into `shared`, so the tests
// check both the animated value and what is left in the asset afterwards.
class MaterialAnimationTest : public engine::testing::EngineTest {
 protected:
  /// A component on a new inactive object, so fields can be set before it wakes; `Activate` wakes it.
  template <class T>
  T* Add(const char* name = "Animated") {
    engine::GameObject* go = Make(name);
    go->SetActive(false);
    return go->AddComponent<T>();
  }
  static void Activate(engine::Behaviour* c) { c->gameObject()->SetActive(true); }

  // Created anew for each test, since the test framework builds a fresh fixture every time.
  engine::Material* shared = engine::Material::Create(nullptr, "Shared");
};

// ---- Pulsing alpha ----

struct PulseCase {
  const char* name;
  float period;
  float firstStep, secondStep;  // seconds of the two frames after the start frame
  float alphaAtStart, alphaAfterFirst, alphaAfterSecond;
  // The period read back after running. It differs from `period` where the component raises a
  // value that is too small.
  float storedPeriod;
};

class MaterialAnimationPulseTest : public MaterialAnimationTest,
                                   public ::testing::WithParamInterface<PulseCase> {};

// Each row steps to half a period and then to a full one, where the cosine gives the lowest and
// again the highest alpha.
TEST_P(MaterialAnimationPulseTest, AlphaFollowsTheCosineFromOpaqueAndTheColourIsRestored) {
  const PulseCase& c = GetParam();
  // The asset's alpha of 0.5 is neither end of the pulse, so the restoring at the end cannot be
  // mistaken for a value the pulse left behind.
  shared->SetColor("_TintColor", Color(0.2f, 0.4f, 0.6f, 0.5f));
  auto* tween = Add<MaterialAlphaTween>();
  tween->Material = shared;
  tween->SinePeriod = c.period;
  Activate(tween);
  Step(0.0f);  // starts, and t stays 0
  EXPECT_NEAR(shared->GetColor("_TintColor").a, c.alphaAtStart, 1e-4f);
  // With period 3, t = 1.5 gives cos π = −1 and alpha 0, and t = 3 gives 1 again. The row with
  // period 0 does the same at 0.005 and 0.01 seconds, because its period is raised to 0.01.
  Step(c.firstStep);
  EXPECT_NEAR(shared->GetColor("_TintColor").a, c.alphaAfterFirst, 1e-4f);
  Step(c.secondStep);
  EXPECT_NEAR(shared->GetColor("_TintColor").a, c.alphaAfterSecond, 1e-4f);
  EXPECT_FLOAT_EQ(tween->SinePeriod, c.storedPeriod);
  const Color c1 = shared->GetColor("_TintColor");
  // The alpha is replaced by a fixed 0.5 on both sides, so this compares red, green and blue alone
  // while the pulse is still running.
  EXPECT_EQ(Color(c1.r, c1.g, c1.b, 0.5f), Color(0.2f, 0.4f, 0.6f, 0.5f));
  engine::Destroy(tween);
  // The destroyed component goes with this frame, and the asset must have its first colour back
  // afterwards.
  Step();
  EXPECT_EQ(shared->GetColor("_TintColor"), Color(0.2f, 0.4f, 0.6f, 0.5f));
}

INSTANTIATE_TEST_SUITE_P(
    MaterialAnimation, MaterialAnimationPulseTest,
    ::testing::Values(PulseCase{"Period3", 3.0f, 1.5f, 1.5f, 1.0f, 0.0f, 1.0f, 3.0f},
                      PulseCase{"Period0ActsAsAHundredth", 0.0f, 0.005f, 0.005f, 1.0f, 0.0f, 1.0f, 0.01f}),
    [](const ::testing::TestParamInfo<PulseCase>& info) { return std::string(info.param.name); });

TEST_F(MaterialAnimationTest, AlphaPulseRangeIsClampedAndRestartsOnEnable) {
  auto* tween = Add<MaterialAlphaTween>();
  tween->Material = shared;
  // The range reaches beyond both ends of [0, 1], so both clamps are used: −1 becomes 0 and 2
  // becomes 1.
  tween->AlphaRange = Vector2(-1.0f, 2.0f);
  Activate(tween);
  Step(0.75f);  // a quarter period: the middle of the range, 0.5
  EXPECT_NEAR(shared->GetColor("_TintColor").a, 0.5f, 1e-4f);
  Step(0.75f);  // the low end, −1, clamped
  EXPECT_FLOAT_EQ(shared->GetColor("_TintColor").a, 0.0f);
  // Switching off and on again restarts the time. The step of 0 seconds then shows the high end, 2
  // clamped to 1, not the low end reached before.
  tween->set_enabled(false);
  tween->set_enabled(true);
  Step(0.0f);
  EXPECT_FLOAT_EQ(shared->GetColor("_TintColor").a, 1.0f);
}

TEST_F(MaterialAnimationTest, TrailPulseKeepsTheStartColoursHueAndStartsOpaque) {
  engine::GameObject* go = Make("Trail");
  go->SetActive(false);
  // The trail is added before the controller, which looks for it on the object at the moment it is
  // added.
  auto* trail = go->AddComponent<engine::TrailRenderer>();
  trail->set_startColor(Color(1.0f, 0.5f, 0.0f, 0.2f));
  auto* pulse = go->AddComponent<TrailGradientColorController>();
  EXPECT_EQ(pulse->Trail.get(), trail);
  // Below the least period, so the first `Update` must raise it to 0.01.
  pulse->SinePeriod = 0.001f;
  go->SetActive(true);
  Step(0.0f);
  EXPECT_EQ(trail->startColor(), Color(1.0f, 0.5f, 0.0f, 1.0f));
  // Half of the raised period, so the alpha is at its low end. With an unraised 0.001 this would
  // be five whole cycles and the alpha would be 1, so the value also shows that the raised period
  // is the one in use.
  Step(0.005f);
  EXPECT_NEAR(trail->startColor().a, 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(pulse->SinePeriod, 0.01f);
}

// ---- Scrolling ----

struct PanCase {
  const char* name;
  // Adds the component scrolling `m`, with speed (1, 2) and factor 0.5.
  engine::Behaviour* (*add)(engine::GameObject* go, engine::Material* m);
  // The scrolled value as a 2D offset (the vector's x and y).
  Vector2 (*read)(const engine::Material* m);
  // Sets the starting value. The vector row puts 7 into z and w, which makes a lost component
  // visible after restoring.
  void (*write)(engine::Material* m, Vector2 v);
};

// One row per scrolling component. The reader and writer functions hide where the offset is kept,
// so one test body serves them all.
const PanCase kPans[] = {
    {"MainTexture",
     [](engine::GameObject* go, engine::Material* m) -> engine::Behaviour* {
       auto* c = go->AddComponent<MaterialPan>();
       c->MaterialToPan = m;
       c->PanSpeed = Vector2(1, 2);
       c->SpeedFactor = 0.5f;
       return c;
     },
     [](const engine::Material* m) { return m->mainTextureOffset(); },
     [](engine::Material* m, Vector2 v) { m->set_mainTextureOffset(v); }},
    {"NamedTexture",
     [](engine::GameObject* go, engine::Material* m) -> engine::Behaviour* {
       auto* c = go->AddComponent<MaterialPanCustomTexture>();
       c->MaterialToPan = m;
       c->TextureIDToPan = "_DetailTex";
       c->PanSpeed = Vector2(1, 2);
       c->SpeedFactor = 0.5f;
       return c;
     },
     [](const engine::Material* m) { return m->GetTextureOffset("_DetailTex"); },
     [](engine::Material* m, Vector2 v) { m->SetTextureOffset("_DetailTex", v); }},
    {"Vector",
     [](engine::GameObject* go, engine::Material* m) -> engine::Behaviour* {
       auto* c = go->AddComponent<MaterialPanCustomVector>();
       c->MaterialToPan = m;
       c->VectorIDToPan = "_Wind";
       // The speed is 0 in z and w, so just x and y scroll, as in the two texture rows.
       c->PanSpeed = Vector4(1, 2, 0, 0);
       c->SpeedFactor = 0.5f;
       return c;
     },
     [](const engine::Material* m) {
       const Vector4 v = m->GetVector("_Wind");
       return Vector2(v.x, v.y);
     },
     [](engine::Material* m, Vector2 v) { m->SetVector("_Wind", Vector4(v.x, v.y, 7, 7)); }},
};

class MaterialAnimationPanTest : public MaterialAnimationTest,
                                 public ::testing::WithParamInterface<PanCase> {};

TEST_P(MaterialAnimationPanTest, ScrollsWithoutWrappingAndRestoresTheSharedValueOnDestroy) {
  const PanCase& c = GetParam();
  // A start other than zero tells scrolling from the asset's own value apart from scrolling from
  // zero.
  c.write(shared, Vector2(0.25f, 0.5f));
  engine::GameObject* go = Make("Pan");
  engine::Behaviour* pan = c.add(go, shared);
  for (int i = 0; i < 4; ++i) Step(0.5f);  // start frame included: 2 s of scrolling at (0.5, 1) per second
  // Two seconds at (0.5, 1) per second add (1, 2) to the start (0.25, 0.5). The result stays above
  // 1, which shows that the offset is not wrapped.
  EXPECT_EQ(Text(c.read(shared)), Text(Vector2(1.25f, 2.5f)));
  engine::Destroy(pan);
  Step();
  EXPECT_EQ(Text(c.read(shared)), Text(Vector2(0.25f, 0.5f)));
  // Just the vector row has a z to check. It is read after the restore, so it must be the 7
  // written at the start.
  if (std::string(c.name) == "Vector") {
    EXPECT_EQ(shared->GetVector("_Wind").z, 7.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(MaterialAnimation, MaterialAnimationPanTest, ::testing::ValuesIn(kPans),
                         [](const ::testing::TestParamInfo<PanCase>& info) {
                           return std::string(info.param.name);
                         });

// The steps come at 0.3, 0.6 and, after the pause, 0.9 seconds of enabled time. These times rest
// on the component's default delay, as the test sets none.
TEST_F(MaterialAnimationTest, DiscretePanStepsFromZeroRestoresOnDisableAndContinuesAfterEnable) {
  shared->set_mainTextureOffset(Vector2(0.5f, 0.5f));
  auto* pan = Add<MaterialDiscretePan>();
  pan->Material = shared;
  pan->Offset = Vector2(0.1f, 0.0f);
  Activate(pan);
  // Shorter than the delay, so the asset still shows its own offset.
  Step(0.2f);
  EXPECT_EQ(Text(shared->mainTextureOffset()), Text(Vector2(0.5f, 0.5f)));
  Step(0.1f);
  // The first step sets the offset to `Offset` itself, not to the material's offset plus it.
  EXPECT_EQ(Text(shared->mainTextureOffset()), Text(Vector2(0.1f, 0.0f)));
  // The second step adds `Offset` to the stepped value: 0.1 + 0.1 = 0.2.
  Step(0.3f);
  EXPECT_EQ(Text(shared->mainTextureOffset()), Text(Vector2(0.2f, 0.0f)));
  pan->set_enabled(false);
  EXPECT_EQ(Text(shared->mainTextureOffset()), Text(Vector2(0.5f, 0.5f)));
  // A second spent disabled must neither move the asset nor count towards the next step.
  Step(1.0f);
  EXPECT_EQ(Text(shared->mainTextureOffset()), Text(Vector2(0.5f, 0.5f)));
  pan->set_enabled(true);
  Step(0.3f);
  // The third step gives 0.3 and not 0.1, so the stepped value survives disabling although the
  // asset was restored in between.
  EXPECT_EQ(Text(shared->mainTextureOffset()), Text(Vector2(0.3f, 0.0f)));
}

// ---- Sine-driven float ----

TEST_F(MaterialAnimationTest, FloatSineWritesNothingUntilItMayUpdate) {
  // The parameters give 1 + 2 × sin(3t + 0.5). All four numbers differ, so exchanging two of them
  // would change the result.
  auto* sine = Add<MaterialFloatSine>();
  sine->Material = shared;
  sine->ParamName = "_Glow";
  sine->Offset = 1.0f;
  sine->Amplitude = 2.0f;
  sine->TimeScale = 3.0f;
  sine->TimeOffset = 0.5f;
  Activate(sine);
  StepFrames(3, 0.1f);
  // The property must not even exist yet: three frames have passed without a single write.
  EXPECT_FALSE(shared->HasProperty("_Glow"));
  sine->CanUpdate = true;
  Step(0.1f);
  // Read after the step, when the clock still shows the time of the frame in which the value was
  // written.
  const float t = engine::Time::time();
  EXPECT_NEAR(shared->GetFloat("_Glow"), 1.0f + 2.0f * std::sin(t * 3.0f + 0.5f), 1e-5f);
  sine->UseOstrelTime = false;
  // With its own time of 2 the sine's argument is 2 × 3 + 0.5 = 6.5, whatever the engine's clock
  // shows.
  sine->CustomTime = 2.0f;
  Step(0.1f);
  EXPECT_NEAR(shared->GetFloat("_Glow"), 1.0f + 2.0f * std::sin(6.5f), 1e-5f);
  EXPECT_TRUE(sine->CanExecute());
  // The playing state belongs to the whole application, so it is set back at the end of the test
  // for those that follow.
  engine::Application::set_isPlaying(false);
  sine->ExecuteInEditMode = false;
  EXPECT_FALSE(sine->CanExecute());
  engine::Application::set_isPlaying(true);
}

// ---- Random texture jumps ----

TEST_F(MaterialAnimationTest, RandomUVOffsetJumpsByTheSharedGeneratorAndResets) {
  shared->SetTextureOffset("_MainTex", Vector2(0.5f, 0.5f));
  auto* jumps = Add<MaterialRandomUVOffset>();
  jumps->Material = shared;
  jumps->IDOfTextureToOffset = "_MainTex";
  jumps->OffsetXRange = Vector2(0.0f, 2.0f);
  jumps->TimeBetweenOffsetsRange = Vector2(0.2f, 0.6f);
  jumps->TimeBetweenOffsetsFactor = 0.5f;
  // x, y, then the wait (0.5 × 0.4 = 0.2 s), then the next x and y.
  engine::Random::source().Script({0.25f, 0.75f, 0.5f, 1.0f, 0.0f});
  Activate(jumps);
  EXPECT_EQ(Text(shared->mainTextureOffset()), Text(Vector2(0.5f, 0.75f)));
  // After 0.1 s the wait of 0.2 s is not over; the next step takes the total to 0.25 s and lets
  // the second jump happen.
  Step(0.1f);
  EXPECT_EQ(Text(shared->mainTextureOffset()), Text(Vector2(0.5f, 0.75f)));
  Step(0.15f);
  EXPECT_EQ(Text(shared->mainTextureOffset()), Text(Vector2(2.0f, 0.0f)));
  jumps->set_enabled(false);
  EXPECT_EQ(Text(shared->mainTextureOffset()), Text(Vector2(0.5f, 0.5f)));
  jumps->set_enabled(true);
  // Enabling has started new jumps. Stopping and destroying the component must still leave the
  // asset with its first offset.
  jumps->Stop();
  engine::Destroy(jumps);
  Step();
  EXPECT_EQ(Text(shared->mainTextureOffset()), Text(Vector2(0.5f, 0.5f)));
}

TEST_F(MaterialAnimationTest, RandomUVOffsetWithoutAFactorJumpsEveryFrame) {
  auto* jumps = Add<MaterialRandomUVOffset>();
  jumps->Material = shared;
  jumps->IDOfTextureToOffset = "_MainTex";
  jumps->TimeBetweenOffsetsFactor = 0.0f;
  // The numbers are used in pairs of x and y, the first pair on activation. With factor 0 no
  // number goes to a wait: if one did, the pairs would shift and the expected offsets would not
  // appear.
  engine::Random::source().Script({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f});
  Activate(jumps);
  Step();
  EXPECT_EQ(Text(shared->mainTextureOffset()), Text(Vector2(0.3f, 0.4f)));
  Step();
  EXPECT_EQ(Text(shared->mainTextureOffset()), Text(Vector2(0.5f, 0.6f)));
}

// ---- Timed swaps ----

TEST_F(MaterialAnimationTest, TimedSwapsCycleThroughTheListAndRestoreOnDisable) {
  engine::Material* own = engine::Material::Create(nullptr, "Own");
  engine::Material* other = engine::Material::Create(nullptr, "Other");
  engine::Material* m[3] = {engine::Material::Create(nullptr, "A"), engine::Material::Create(nullptr, "B"),
                            engine::Material::Create(nullptr, "C")};
  auto* first = Make("First")->AddComponent<engine::MeshRenderer>();
  first->set_sharedMaterial(own);
  auto* second = Make("Second")->AddComponent<engine::MeshRenderer>();
  second->set_sharedMaterial(other);
  auto* swaps = Add<MaterialChangeTimedController>();
  // The group is copied into the list on `push_back`, so the running index has to be read from
  // `swaps->DataList` and not from this variable.
  MaterialChangeTimedController::Data data;
  data.RendererList = {engine::Ref<engine::Renderer>(first), engine::Ref<engine::Renderer>(second)};
  data.MaterialList = {engine::Ref<engine::Material>(m[0]), engine::Ref<engine::Material>(m[1]),
                       engine::Ref<engine::Material>(m[2])};
  swaps->DataList.push_back(data);
  // A group without materials, whose renderer also belongs to the first group. It must be reported
  // once and must not disturb the swaps of that other group.
  MaterialChangeTimedController::Data empty;
  empty.RendererList = {engine::Ref<engine::Renderer>(second)};
  swaps->DataList.push_back(empty);
  Activate(swaps);
  std::string seen;
  for (int i = 0; i < 3; ++i) {
    Step(0.5f);
    seen += first->sharedMaterial()->name() + second->sharedMaterial()->name();
  }
  // Each step makes one swap, and both renderers add a letter. The index goes from 0 to 1, 2 and
  // back to 0, so the first material shown is B and A comes last.
  EXPECT_EQ(seen, "BBCCAA");
  swaps->set_enabled(false);
  EXPECT_EQ(first->sharedMaterial(), own);
  EXPECT_EQ(second->sharedMaterial(), other);
  EXPECT_EQ(swaps->DataList[0].CurrentIndex, 0);
  // Time passing while disabled must not swap anything; the renderer keeps the material it had
  // before the component woke.
  Step(1.0f);
  EXPECT_EQ(first->sharedMaterial(), own);
  EXPECT_EQ(
      log->Texts(LogLevel::Warning),
      std::vector<std::string>{
          "MaterialChangeTimedController - DataList[1] has no materials; its renderers are not swapped"});
}

TEST_F(MaterialAnimationTest, TimedSwapsWrapANegativeStoredIndexIntoTheList) {
  engine::Material* m[3] = {engine::Material::Create(nullptr, "A"), engine::Material::Create(nullptr, "B"),
                            engine::Material::Create(nullptr, "C")};
  auto* r = Make("Piece")->AddComponent<engine::MeshRenderer>();
  auto* swaps = Add<MaterialChangeTimedController>();
  MaterialChangeTimedController::Data data;
  data.RendererList = {engine::Ref<engine::Renderer>(r)};
  data.MaterialList = {engine::Ref<engine::Material>(m[0]), engine::Ref<engine::Material>(m[1]),
                       engine::Ref<engine::Material>(m[2])};
  // −5 lies at position 1 in a cycle of three, so the next swap must reach index 2 and material C.
  // The C++ remainder of a negative number is negative or zero, so −4 % 3 is −1 and could not be
  // used as an index.
  data.CurrentIndex = -5;
  swaps->DataList.push_back(data);
  Activate(swaps);
  Step(0.5f);
  EXPECT_EQ(swaps->DataList[0].CurrentIndex, 2);
  EXPECT_EQ(r->sharedMaterial(), m[2]);
}

TEST_F(MaterialAnimationTest, TemplateTextConfiguresTheSwapGroupsAndTheTween) {
  // In the text, the string "mesh" in `RendererList` and `Renderer` refers to the component with
  // that id, and the rest sets fields by their names.
  engine::GameObject* tpl = engine::DataFile::LoadTemplateText(R"({"objects": [
    {"id": "root", "name": "Sign", "components": [
      {"id": "mesh", "type": "MeshRenderer"},
      {"type": "MaterialChangeTimedController", "fields": {"SwitchDelay": 0.25,
        "DataList": [{"RendererList": ["mesh"], "CurrentIndex": 1}]}},
      {"type": "MaterialColorPropertyTween", "fields": {"StartOnEnable": false, "Renderer": "mesh",
        "ColorPropertyName": "_Color", "StartColor": [1, 0, 0, 1], "EndColor": [0, 0, 1, 1], "AnimationTime": 2,
        "LoopTime": true}}]}]})",
                                                               "sign.json");
  ASSERT_NE(tpl, nullptr);
  EXPECT_EQ(Problems(), "");
  engine::GameObject* sign = engine::Instantiate(tpl);
  auto* swaps = sign->GetComponent<MaterialChangeTimedController>();
  // An assertion that ends the test here, since the lines below read the first entry.
  ASSERT_EQ(swaps->DataList.size(), 1u);
  EXPECT_EQ(swaps->SwitchDelay, 0.25f);
  // The reference must lead to the mesh renderer of the new object, not to the one in the template
  // it was made from.
  EXPECT_EQ(swaps->DataList[0].RendererList[0].get(), sign->GetComponent<engine::MeshRenderer>());
  EXPECT_EQ(swaps->DataList[0].CurrentIndex, 1);
  auto* tween = sign->GetComponent<MaterialColorPropertyTween>();
  EXPECT_EQ(tween->Renderer.get(), sign->GetComponent<engine::MeshRenderer>());
  EXPECT_EQ(tween->EndColor, Color(0, 0, 1, 1));
  EXPECT_TRUE(tween->LoopTime);
  // The data switches this off, so the tween does not write to anything when the object is made.
  EXPECT_FALSE(tween->StartOnEnable);
}

// ---- Colour tween ----

class MaterialAnimationColorTweenTest : public MaterialAnimationTest {
 protected:
  // Makes an inactive tween from black to white on the shared asset. The curve is linear, so red
  // equals the part of the time that has passed and can be compared with plain numbers.
  MaterialColorPropertyTween* Tween(bool loop, float time = 1.0f) {
    auto* tween = Add<MaterialColorPropertyTween>();
    tween->Material = shared;
    tween->StartColor = Color(0, 0, 0, 1);
    tween->EndColor = Color(1, 1, 1, 1);
    tween->AnimationTime = time;
    tween->LoopTime = loop;
    tween->Curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    return tween;
  }
  float Red() const { return shared->GetColor("_TintColor").r; }
};

TEST_F(MaterialAnimationColorTweenTest, WithoutLoopItEndsExactlyOnTheEndColour) {
  MaterialColorPropertyTween* tween = Tween(false);
  Activate(tween);
  // No copy was asked for, so the material in use is the asset itself.
  EXPECT_EQ(tween->materialInstance(), shared);
  EXPECT_FLOAT_EQ(Red(), 0.0f);
  // Each frame writes the time reached before it: t runs 0, 0.3, 0.6, 0.9, then 1.2 ends the run.
  Step(0.3f);
  Step(0.3f);
  EXPECT_NEAR(Red(), 0.3f, 1e-5f);
  Step(0.3f);
  Step(0.3f);
  EXPECT_NEAR(Red(), 0.9f, 1e-5f);
  Step(0.3f);
  EXPECT_EQ(shared->GetColor("_TintColor"), Color(1, 1, 1, 1));
  // The routine has ended: nothing writes any more.
  shared->SetColor("_TintColor", Color::red());
  Step(0.3f);
  EXPECT_EQ(shared->GetColor("_TintColor"), Color::red());
  // The run is over by now, yet disabling still writes the start colour over the red.
  tween->set_enabled(false);
  EXPECT_EQ(shared->GetColor("_TintColor"), Color(0, 0, 0, 1));
}

TEST_F(MaterialAnimationColorTweenTest, WithLoopItWrapsAndNeverEnds) {
  Activate(Tween(true));
  StepFrames(6, 0.25f);  // the sixth frame writes t = 1.25
  // The time 1.25 wraps to 0.25 in a tween of length 1. The later check allows a larger
  // difference, because 40 more frames of added time have gone by.
  EXPECT_NEAR(Red(), 0.25f, 1e-5f);
  StepFrames(40, 0.25f);  // t = 11.25
  EXPECT_NEAR(Red(), 0.25f, 1e-4f);
}

struct NoLengthCase {
  const char* name;
  float time;
  bool loop;
};

// Covers lengths that leave no time to run through. The looping rows matter most, since wrapping
// needs a length above 0.
class MaterialAnimationNoLengthTest : public MaterialAnimationColorTweenTest,
                                      public ::testing::WithParamInterface<NoLengthCase> {};

TEST_P(MaterialAnimationNoLengthTest, ATweenWithoutLengthEndsOnTheEndColourAtOnce) {
  MaterialColorPropertyTween* tween = Tween(GetParam().loop, GetParam().time);
  Activate(tween);
  // No frame has passed, so the end colour has to be written during activation.
  EXPECT_EQ(shared->GetColor("_TintColor"), Color(1, 1, 1, 1));
  // Red marks the asset: were a routine still running, one of the next three frames would
  // overwrite it.
  shared->SetColor("_TintColor", Color::red());
  StepFrames(3);
  EXPECT_EQ(shared->GetColor("_TintColor"), Color::red());
}

INSTANTIATE_TEST_SUITE_P(MaterialAnimation, MaterialAnimationNoLengthTest,
                         ::testing::Values(NoLengthCase{"ZeroLooping", 0.0f, true},
                                           NoLengthCase{"ZeroOnce", 0.0f, false},
                                           NoLengthCase{"NegativeLooping", -1.0f, true}),
                         [](const ::testing::TestParamInfo<NoLengthCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(MaterialAnimationColorTweenTest, ASecondExecuteRunsASecondRoutineBesideTheFirst) {
  MaterialColorPropertyTween* tween = Tween(false);
  Activate(tween);
  StepFrames(2, 0.25f);
  // The first run has reached 0.25 by now and goes on with 0.5, 0.75 and 1.0, while the new run
  // starts at 0.
  tween->Execute();
  std::string seen;
  for (int i = 0; i < 4; ++i) {
    Step(0.25f);
    // Red is read after both runs have written, so the text shows the later writer. Four
    // characters are enough to tell steps of 0.25 apart.
    seen += std::to_string(Red()).substr(0, 4) + " ";
  }
  // The second run resumes after the first each frame; when the first ends on 1.0, the second is at 0.75.
  EXPECT_EQ(seen, "0.25 0.50 0.75 1.00 ");
}

TEST_F(MaterialAnimationColorTweenTest, StartOnEnableOffWaitsForExecute) {
  MaterialColorPropertyTween* tween = Tween(false);
  tween->SetStartOnEnable(false);
  shared->SetColor("_TintColor", Color::red());
  Activate(tween);
  Step();
  // The tween picks its material when it runs, so there is none before the first `Execute`.
  EXPECT_EQ(tween->materialInstance(), nullptr);
  tween->SetToEnd();  // no material picked yet: nothing to set
  EXPECT_EQ(shared->GetColor("_TintColor"), Color::red());
  tween->Execute();
  EXPECT_FLOAT_EQ(Red(), 0.0f);
}

// ---- Trails ----

TEST_F(MaterialAnimationTest, TrailBlinksOnAndOffAddingAPointAtEachSwitchOff) {
  engine::GameObject* go = Make("Trail");
  go->SetActive(false);
  auto* trail = go->AddComponent<engine::TrailRenderer>();
  // Emitting starts off, so the first "on" below must come from the routine, which runs up to its
  // first wait during activation.
  trail->set_emitting(false);
  trail->set_minVertexDistance(1000.0f);  // only the blinker adds points
  auto* blink = go->AddComponent<TrailEmissionController>();
  EXPECT_EQ(blink->Trail.get(), trail);
  blink->TimeEnabled = 0.5f;
  blink->TimeDisabled = 0.25f;
  go->SetActive(true);
  std::string seen = trail->emitting() ? "on" : "off";
  std::vector<int> points;
  for (int i = 0; i < 4; ++i) {
    // Counted before each step, so `points[1]` is the number before the switch-off at 0.5 s and
    // `points[2]` the number after it.
    points.push_back(trail->positionCount());
    Step(0.25f);
    seen += trail->emitting() ? " on" : " off";
  }
  // On from the start, off at 0.5 s and on again at 0.75 s; with steps of 0.25 s one entry in five
  // is "off".
  EXPECT_EQ(seen, "on on off on on");
  // The switch-off frame adds exactly the blinker's point (nothing is sampled while off).
  EXPECT_EQ(points[2] - points[1], 1);
  blink->set_enabled(false);
  // A routine still running would switch off at 1.25 s, on at 1.5 s and off again at 2 s, where
  // these steps end. Finding the trail emitting therefore shows that it was stopped.
  StepFrames(4, 0.25f);
  EXPECT_TRUE(trail->emitting());
}

}  // namespace

namespace {

// ---- Missing materials ----

struct MissingCase {
  const char* name;
  void (*add)(engine::GameObject* go);
  const char* warning;
};

// Each row adds a component and sets no field, so the material or trail is missing. The trail row
// relies on its object having no trail renderer that could be picked up.
const MissingCase kMissing[] = {
    {"AlphaTween", [](engine::GameObject* go) { go->AddComponent<MaterialAlphaTween>(); },
     "MaterialAlphaTween - Material is not set; nothing pulses"},
    {"Pan", [](engine::GameObject* go) { go->AddComponent<MaterialPan>(); },
     "MaterialPan - MaterialToPan is not set; nothing scrolls"},
    {"PanTexture", [](engine::GameObject* go) { go->AddComponent<MaterialPanCustomTexture>(); },
     "MaterialPanCustomTexture - MaterialToPan is not set; nothing scrolls"},
    {"PanVector", [](engine::GameObject* go) { go->AddComponent<MaterialPanCustomVector>(); },
     "MaterialPanCustomVector - MaterialToPan is not set; nothing scrolls"},
    {"DiscretePan", [](engine::GameObject* go) { go->AddComponent<MaterialDiscretePan>(); },
     "MaterialDiscretePan - Material is not set; nothing steps"},
    {"RandomUV", [](engine::GameObject* go) { go->AddComponent<MaterialRandomUVOffset>(); },
     "MaterialRandomUVOffset - Material is not set; nothing jumps"},
    {"TrailBlink", [](engine::GameObject* go) { go->AddComponent<TrailEmissionController>(); },
     "TrailEmissionController - Trail is not set; nothing blinks"},
};

class MaterialAnimationMissingTest : public engine::testing::EngineTest,
                                     public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MaterialAnimationMissingTest, IsOneWarningAndTheComponentIdles) {
  engine::GameObject* go = Make("Bare");
  // The object is active, so the component wakes at once, before a field could be set.
  GetParam().add(go);
  // Five frames over 2.5 seconds would reveal a warning repeated per frame or after a delay.
  StepFrames(5, 0.5f);
  // Destroying is part of the check, as the clean-up also runs without a material or trail and
  // must log nothing more.
  engine::Destroy(go);
  Step();
  // The whole list is compared, so a second warning fails the test just as a missing one does.
  EXPECT_EQ(log->Texts(engine::LogLevel::Warning), std::vector<std::string>{GetParam().warning});
  EXPECT_EQ(log->Texts(engine::LogLevel::Error), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(MaterialAnimation, MaterialAnimationMissingTest, ::testing::ValuesIn(kMissing),
                         [](const ::testing::TestParamInfo<MissingCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
