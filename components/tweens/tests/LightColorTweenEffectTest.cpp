// The light colour step: the light found by ID at every run, gradient or colour pair, and a light that
// cannot be found.
#include "components/tweens/LightColorTweenEffect.h"

#include <gtest/gtest.h>

#include <string>

#include "components/tweens/tests/TweenEffectTestSupport.h"
#include "core/registries/IDRegistries.h"
#include "engine/render/Light.h"

namespace {

using engine::Color;
using engine::Light;

// Runs the light step inside a sequence and reads the light's colour after the start and after
// each frame. The constructor sets a black-to-red gradient and a straight curve over 0.5 s, so the
// red channel equals the progress and rises by 0.25 a frame. In the expected texts, T.done marks
// the end of the step under test and After> the start of the one behind it. Lights found by ID
// need a LightIDController in the scene, which each test adds for itself.
class LightColorTweenEffectTest : public TweenEffectTest {
 protected:
  LightColorTweenEffectTest() {
    // InSequence also fills seq, which the tests use to start and rewind the whole sequence.
    effect = InSequence<LightColorTweenEffect>(seq);
    effect->_duration = 0.5f;
    effect->_curve = Linear();
    effect->_gradient = engine::Gradient::Create(
        {engine::GradientColorKey(Color::black(), 0.0f), engine::GradientColorKey(Color::red(), 1.0f)},
        {engine::GradientAlphaKey(1.0f, 0.0f), engine::GradientAlphaKey(1.0f, 1.0f)});
  }

  /// A light tagged `id`, registered with the scene's registry.
  Light* TaggedLight(const std::string& name, const std::string& id) {
    engine::GameObject* go = Make(name);
    // The tag gets its ID and light while the object is inactive, so both are in place when
    // activation registers it.
    go->SetActive(false);
    auto* light = go->AddComponent<Light>();
    light->set_color(Color::black());
    auto* tag = go->AddComponent<LightID>();
    tag->_id = id;
    tag->_light = engine::Ref<Light>(light);
    go->SetActive(true);
    return light;
  }
  static std::string Red(const Light* l) { return Num(l->color().r); }

  CompositeEffect* seq = nullptr;
  LightColorTweenEffect* effect = nullptr;
};

TEST_F(LightColorTweenEffectTest, TheDefaultsFindTheMainLightByIDAndKeepItWhite) {
  const auto* defaults = Make("Defaults")->AddComponent<LightColorTweenEffect>();
  EXPECT_EQ(defaults->_duration, 1.0f);
  EXPECT_TRUE(defaults->_useLightID);
  EXPECT_EQ(defaults->_lightID, "MainDirectionalLight");
  EXPECT_TRUE(defaults->_useGradient);
  // The ends and the middle are sampled, since a gradient could be white at its keys and differ
  // between them.
  for (float t : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(defaults->_gradient->Evaluate(t), Color::white());
}

TEST_F(LightColorTweenEffectTest, TheLightComesFromTheRegistryAndTheColourFromTheGradient) {
  // The registry is created before the tagged light, so there is something to register with when
  // the light wakes.
  Make("Lights")->AddComponent<LightIDController>();
  Light* sun = TaggedLight("Sun", "MainDirectionalLight");
  EXPECT_EQ(Frames([this] { seq->Execute(); }, [sun] { return Red(sun); }, 4),
            "0.00 | 0.25 | 0.50 | 0.75 | 1.00 T.done After>");
  EXPECT_EQ(effect->_cachedLight.get(), sun);
  EXPECT_EQ(Problems(), "");
}

TEST_F(LightColorTweenEffectTest, WithoutTheGradientTheTwoColoursAreBlended) {
  Light* lamp = Make("Lamp")->AddComponent<Light>();
  // With the ID lookup off, the step takes the light from _light, and no registry exists in this
  // scene.
  effect->_useLightID = false;
  effect->_light = engine::Ref<Light>(lamp);
  effect->_useGradient = false;
  effect->_startColor = Color(0, 0, 1, 1);
  effect->_endColor = Color(1, 0, 0, 1);
  // Red rises as blue falls, so one wrongly blended channel cannot hide behind the other.
  EXPECT_EQ(Frames([this] { seq->Execute(); },
                   [lamp] { return Num(lamp->color().r) + "/" + Num(lamp->color().b); }, 4),
            "0.00/1.00 | 0.25/0.75 | 0.50/0.50 | 0.75/0.25 | 1.00/0.00 T.done After>");
}

TEST_F(LightColorTweenEffectTest, EveryRunLooksTheLightUpAgain) {
  auto* registry = Make("Lights")->AddComponent<LightIDController>();
  Light* first = TaggedLight("First", "MainDirectionalLight");
  // With zero length the final colour is written inside Execute(), so no frames are needed.
  effect->_duration = 0.0f;
  seq->Execute();
  EXPECT_EQ(Red(first), "1.00");

  // Back to black, so that any later write to the first light would show as red.
  first->set_color(Color::black());
  // The first tag has to go before the second light registers, so that the ID belongs to one light
  // at a time.
  first->gameObject()->SetActive(false);  // its tag leaves the registry
  Light* second = TaggedLight("Second", "MainDirectionalLight");
  seq->ResetToFirstStep();
  seq->Execute();
  // The second light turns red and the first stays black, which shows that the light cached by the
  // first run is not used again.
  EXPECT_EQ(Red(second), "1.00");
  EXPECT_EQ(Red(first), "0.00");
  EXPECT_TRUE(registry->GetLightID("MainDirectionalLight"));
}

TEST_F(LightColorTweenEffectTest, ALightThatCannotBeFoundIsReportedAndTheSequenceGoesOn) {
  struct Case {
    const char* name;
    bool registry;
    const char* why;
  };
  const Case cases[] = {
      {"no registry", false, "the scene has no LightIDController"},
      {"unknown ID", true, "no LightID is registered under it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* lights = c.registry ? Make("Lights") : nullptr;
    if (lights) lights->AddComponent<LightIDController>();
    // A light under another ID is present in both cases; it must stay black, as the step may not
    // fall back to whatever light it can find.
    Light* other = TaggedLight("Other", "Moon");
    // Clears what the set-up may have logged, so the check below sees the messages of the run
    // alone.
    log->Clear();
    // Completion still comes on the fourth frame, the same as with a light, so the timing of the
    // sequence does not depend on the lookup.
    EXPECT_EQ(Frames([this] { seq->Execute(); }, [other] { return Red(other); }, 4),
              "0.00 | 0.00 | 0.00 | 0.00 | 0.00 T.done After>");
    EXPECT_EQ(
        Problems(),
        std::string("LightColorTweenEffect - no light for _lightID \"MainDirectionalLight\" on \"T\" (") +
            c.why + "); the tween keeps its time and completes but changes no light\n");
    // The light and the registry are removed and a frame is stepped before the next case, which
    // needs a scene of its own. The result of Took() is dropped so that no leftover trace enters
    // that case.
    engine::Destroy(other->gameObject());
    if (lights) engine::Destroy(lights);
    seq->ResetToFirstStep();
    Step(kFrame);
    Took();
  }
}

}  // namespace
