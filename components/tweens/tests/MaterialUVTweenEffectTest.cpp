// The material offset step: curves written straight into the offset while the tiling stays, the two
// completion flags, a property the material never stored, and a missing material.
#include "components/tweens/MaterialUVTweenEffect.h"

#include <gtest/gtest.h>

#include <string>

#include "components/tweens/tests/TweenEffectTestSupport.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"

namespace {

using engine::Material;
using engine::Vector4;

// Scrolls a material by writing the z and w parts of its tiling-and-offset vector and checks the
// vector after each frame. The constructor places the step in a sequence and gives it a fresh
// material, while duration and curves keep their defaults unless a test sets them. The first two
// numbers are the tiling, which must stay as found; the last two are the offset, which the curves
// replace. Later tests cover when the step reports its end, and what happens to a material that is
// lost or has to be restored.
class MaterialUVTweenEffectTest : public TweenEffectTest {
 protected:
  MaterialUVTweenEffectTest() {
    effect = InSequence<MaterialUVTweenEffect>(seq);
    material = Material::Create(nullptr, "Scroll");
    effect->_material = engine::Ref<Material>(material);
  }

  /// "_MainTex_ST" as "x,y,z,w".
  std::string ST() const {
    const Vector4 v = material->GetVector("_MainTex_ST");
    return Num(v.x) + "," + Num(v.y) + "," + Num(v.z) + "," + Num(v.w);
  }

  CompositeEffect* seq = nullptr;
  MaterialUVTweenEffect* effect = nullptr;
  Material* material = nullptr;
};

TEST_F(MaterialUVTweenEffectTest, TheDefaultCurvesSlideTheOffsetXAndZeroTheOffsetYWhileTheTilingStays) {
  // The offset starts at values the curves do not produce, so the first sample of 0.00 shows that
  // it is replaced, not added to.
  material->SetVector("_MainTex_ST", Vector4(2, 3, 0.7f, 0.9f));
  // The x values follow an eased curve, 3t^2 - 2t^3: a quarter of the time gives 0.1875 - 0.03125
  // = 0.156, shown as 0.16. The extra frame shows that the offset stays at 1 after the end.
  EXPECT_EQ(Frames([this] { seq->Execute(); }, [this] { return ST(); }, 5),
            "2.00,3.00,0.00,0.00 | 2.00,3.00,0.16,0.00 | 2.00,3.00,0.50,0.00 | 2.00,3.00,0.84,0.00 | "
            "2.00,3.00,1.00,0.00 T.done After> | 2.00,3.00,1.00,0.00");
  EXPECT_EQ(Problems(), "");
}

TEST_F(MaterialUVTweenEffectTest, TheFlagsChooseTheCompletionRule) {
  struct Case {
    const char* name;
    bool immediately;
    bool duration;
    float length;
    int frames;
    const char* offsets;
  };
  // Completion and movement are separate. At once, the next step starts inside Execute() while the
  // offset goes on to 1.00. After the delay, it starts on the second frame whatever the length, so
  // a tween of zero length still waits for it.
  const Case cases[] = {
      {"at once wins over the duration flag", true, true, 0.5f, 4,
       "0.00 T.done After> | 0.16 | 0.50 | 0.84 | 1.00"},
      {"with the tween", false, true, 0.5f, 4, "0.00 | 0.16 | 0.50 | 0.84 | 1.00 T.done After>"},
      {"after the delay", false, false, 0.5f, 4, "0.00 | 0.16 | 0.50 T.done After> | 0.84 | 1.00"},
      {"zero length ends inside Execute", false, true, 0.0f, 1, "1.00 T.done After> | 1.00"},
      {"zero length, at once", true, false, 0.0f, 1, "1.00 T.done After> | 1.00"},
      {"zero length, delay", false, false, 0.0f, 2, "1.00 | 1.00 | 1.00 T.done After>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    effect->_executeImmediately = c.immediately;
    effect->_useDurationToExecute = c.duration;
    effect->_duration = c.length;
    seq->ResetToFirstStep();
    EXPECT_EQ(Frames([this] { seq->Execute(); }, [this] { return Num(material->GetVector("_MainTex_ST").z); },
                     c.frames),
              c.offsets);
    // A case may report its end early, so these frames let its tween and delay run out. Dropping
    // the trace keeps the cases apart.
    StepFrames(4, kFrame);
    Took();
  }
}

TEST_F(MaterialUVTweenEffectTest, ATextureTransformNeverStoredStartsFromTheIdentityTiling) {
  effect->_duration = 0.0f;
  seq->Execute();
  // The vector starts as (1,1,0,0) and the curves then set the offset to (1,0). Starting from all
  // zeros would leave a tiling of 0.
  EXPECT_EQ(ST(), "1.00,1.00,1.00,0.00");
  EXPECT_EQ(material->mainTextureScale(), engine::Vector2(1, 1));
}

TEST_F(MaterialUVTweenEffectTest, AnyVectorPropertyCanBeDriven) {
  material->SetVector("_Wave", Vector4(5, 6, 7, 8));
  effect->_uvID = "_Wave";
  effect->_duration = 0.0f;
  // At zero length both curves are read at their end, giving 1 for z and 0.5 for w, while 5 and 6
  // stay untouched.
  effect->_curveY = engine::AnimationCurve::Linear(0, 0, 1, 0.5f);
  seq->Execute();
  EXPECT_EQ(material->GetVector("_Wave"), Vector4(5, 6, 1, 0.5f));
}

TEST_F(MaterialUVTweenEffectTest, AMissingOrDestroyedMaterialIsNotWrittenAndTheSequenceGoesOn) {
  // An empty reference at the start is reported once, and the step still takes its four frames.
  effect->_material = {};
  EXPECT_EQ(Frames([this] { seq->Execute(); }, [] { return std::string("-"); }, 4),
            "- | - | - | - | - T.done After>");
  EXPECT_EQ(
      Problems(),
      "MaterialUVTweenEffect - _material is not set on \"T\"; the tween keeps its time and completes but "
      "changes no material\n");

  log->Clear();
  effect->_material = engine::Ref<Material>(material);
  seq->ResetToFirstStep();
  seq->Execute();
  Step(kFrame);
  // The material goes away after one frame of the run. The remaining three frames finish on time
  // and log nothing, as the reference was valid at the start.
  engine::DestroyImmediate(material);
  EXPECT_EQ(Frames([] {}, [] { return std::string("-"); }, 3), "- | - | - | - T.done After>");
  EXPECT_EQ(Problems(), "");
}

}  // namespace

namespace {

// The shared material is drawn by every object that uses it, so what the effect changed is put back.
TEST_F(MaterialUVTweenEffectTest, TheSharedMaterialGetsBackTheVectorItHadWhenDisabledOrDestroyed) {
  struct Case {
    const char* name;
    bool stored;  // the material held the vector before the first run
    bool destroy;
    const char* restored;
  };
  const Case cases[] = {
      {"disabled mid-run", true, false, "2.00,3.00,0.70,0.90"},
      {"destroyed mid-run", true, true, "2.00,3.00,0.70,0.90"},
      {"never stored: the identity transform comes back", false, false, "1.00,1.00,0.00,0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Material* shared = Material::Create(nullptr, "Shared");
    // The last case skips this, so the effect has to restore the identity transform (1,1,0,0) and
    // not a vector it had found.
    if (c.stored) shared->SetVector("_MainTex_ST", Vector4(2, 3, 0.7f, 0.9f));
    auto* fx = Make("Fx")->AddComponent<MaterialUVTweenEffect>();
    fx->_material = engine::Ref<Material>(shared);
    fx->Execute();
    StepFrames(2, kFrame);
    // By now the offset x is 0.50. Taking a new snapshot on this run would bring back 0.50 at the
    // end instead of the original 0.70.
    fx->Execute();  // a second run starts from the moved vector; the first one found is what comes back
    StepFrames(1, kFrame);
    if (c.destroy)
      engine::DestroyImmediate(fx->gameObject());
    else
      fx->set_enabled(false);
    // These frames outlast the run, so a routine that survived the shutdown would overwrite the
    // restored vector and be seen.
    StepFrames(8, kFrame);
    const Vector4 v = shared->GetVector("_MainTex_ST");
    EXPECT_EQ(Num(v.x) + "," + Num(v.y) + "," + Num(v.z) + "," + Num(v.w), c.restored);
    // In the destroy cases fx already points to a dead component, so it may be touched here only
    // if it was merely disabled.
    if (!c.destroy) engine::DestroyImmediate(fx->gameObject());
  }
  EXPECT_EQ(Problems(), "");
}

}  // namespace
