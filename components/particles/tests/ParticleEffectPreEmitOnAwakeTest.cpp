// Pre-emission when the object wakes: the burst goes off behind the camera, the system stops and
// its object returns.
#include "components/particles/ParticleEffectPreEmitOnAwake.h"

#include <gtest/gtest.h>

#include "components/particles/tests/EmitterTest.h"
#include "engine/math/Quaternion.h"

namespace {

using engine::Vector3;

// Checks that activating an object with ParticleEffectPreEmitOnAwake fires one burst far behind
// the camera and puts the effect back where it stood. The fixture builds a camera, a playing
// effect with a child system, and an inactive holder whose component is already wired. A test
// adjusts the fields first and activates the holder last, because activation triggers the work.
// The missing-reference cases use fresh objects and leave the holder asleep.
class ParticleEffectPreEmitOnAwakeTest : public EmitterTest {
 protected:
  ParticleEffectPreEmitOnAwakeTest() {
    camera = Make("Camera");
    // A yaw of 90 degrees turns forward from +z to +x, so backing off 1000 units from (0, 5, -10)
    // gives (-1000, 5, -10).
    camera->transform()->SetPositionAndRotation(Vector3(0, 5, -10), engine::Quaternion::Euler(0, 90, 0));
    effect = Make("Effect");
    effect->transform()->set_position(Vector3(2, 0, 0));
    ps = AddQuietSystem(effect);
    child = AddQuietSystem(Make("Child", effect->transform()));
    ps->Play();
    holder = Make("PreEmit");
    // Inactive before the component is added, so waking waits until the references below are set;
    // on an active object it would run while they are still empty.
    holder->SetActive(false);
    pre = holder->AddComponent<ParticleEffectPreEmitOnAwake>();
    pre->PS = ps;
    pre->PSTransform = effect->transform();
    pre->CameraTransform = camera->transform();
  }
  engine::GameObject* camera;
  engine::GameObject* effect;
  engine::GameObject* holder;
  engine::ParticleSystem* ps;
  engine::ParticleSystem* child;
  ParticleEffectPreEmitOnAwake* pre;
};

TEST_F(ParticleEffectPreEmitOnAwakeTest, EmitsBehindTheCameraStopsAndMovesBack) {
  EXPECT_EQ(pre->EmitCount, 400);
  EXPECT_EQ(pre->BackDistance, 1000.0f);
  pre->EmitCount = 30;
  ASSERT_TRUE(child->isPlaying());
  holder->SetActive(true);
  // The camera looks along +x: 1000 units behind it is x = −1000.
  ASSERT_EQ(ps->particleCount(), 30);
  const Vector3 p = ps->particles().back().position;
  EXPECT_NEAR(p.x, -1000.0f, 1e-3f);
  EXPECT_NEAR(p.y, 5.0f, 1e-3f);
  EXPECT_NEAR(p.z, -10.0f, 1e-3f);
  EXPECT_EQ(effect->transform()->position(), Vector3(2, 0, 0));
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  // Emitted particles live on after the stop.
  Step();
  EXPECT_EQ(ps->particleCount(), 30);
  EXPECT_EQ(Problems(), "");
}

TEST_F(ParticleEffectPreEmitOnAwakeTest, MissingReferencesLogAndLeaveTheSystemAlone) {
  struct Case {
    const char* name;
    bool clearPS;
    bool clearCamera;
    const char* error;
  };
  const Case cases[] = {
      {"no PS", true, false, "ParticleEffectPreEmitOnAwake - PS is not set; nothing is pre-emitted\n"},
      {"no camera", false, true,
       "ParticleEffectPreEmitOnAwake - CameraTransform is not set; nothing is pre-emitted\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->Clear();
    // Waking happens once per component, so each case needs its own object.
    engine::GameObject* go = Make("PreEmit");
    go->SetActive(false);
    auto* p = go->AddComponent<ParticleEffectPreEmitOnAwake>();
    if (!c.clearPS) p->PS = ps;
    // PSTransform stays unset in both cases, and the exact log comparison shows that this adds no
    // message.
    if (!c.clearCamera) p->CameraTransform = camera->transform();
    go->SetActive(true);
    EXPECT_EQ(Problems(), c.error);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
  }
}

TEST_F(ParticleEffectPreEmitOnAwakeTest, WithoutPSTransformTheSystemsOwnObjectMoves) {
  pre->PSTransform = nullptr;
  pre->EmitCount = 1;
  holder->SetActive(true);
  ASSERT_EQ(ps->particleCount(), 1);
  EXPECT_NEAR(ps->particles().back().position.x, -1000.0f, 1e-3f);
  EXPECT_EQ(effect->transform()->position(), Vector3(2, 0, 0));
}

}  // namespace
