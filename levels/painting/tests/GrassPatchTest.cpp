// The trodden grass patch: entry, replacement, exit, the box check, and a body walking through a
// patch that bends and ends its blades and paints its trail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/particles/ParticleSystemPeriodicProximityKillController.h"
#include "components/particles/ParticleSystemPeriodicRotationController.h"
#include "engine/object/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "levels/painting/GenericGrassPatchController.h"
#include "levels/painting/UVPaintingInputControllers.h"
#include "levels/painting/tests/PaintingTest.h"

namespace {

using engine::Vector3;

// Drives a grass patch with moving bodies and checks what it hands to its kill, bending and trail
// controllers. MakePatch wires these three to one patch together with sixteen blades and a small
// paint target; Walker makes the bodies, which start outside the trigger. The tests move a body by
// setting its position and then call Steps, so that the physics step reports entries and exits
// before the checks.
class GrassPatchTest : public PaintingTest {
 protected:
  struct Patch {
    GenericGrassPatchController* patch;
    ParticleSystemPeriodicProximityKillController* kill;
    ParticleSystemPeriodicRotationController* bend;
    WorldSpaceUVPaintingController* trail;
    UVPaintingController* painter;
    engine::ParticleSystem* grass;
  };
  // A 4 × 4 patch at the origin: a trigger, a grass system with one blade per unit cell, its kill and
  // bending controllers and a trail painter on an 8 × 8 target.
  Patch MakePatch() {
    Patch p{};
    engine::GameObject* root = Box("Patch", Vector3::zero(), Vector3(4, 2, 4), true);
    p.patch = root->AddComponent<GenericGrassPatchController>();
    engine::GameObject* grass = Make("Grass", root->transform());
    p.grass = grass->AddComponent<engine::ParticleSystem>();
    p.grass->main().playOnAwake = false;
    // Neither playing on awake nor emitting, the system holds just the blades set below.
    p.grass->emission().enabled = false;
    p.kill = grass->AddComponent<ParticleSystemPeriodicProximityKillController>();
    p.kill->PS = p.grass;
    p.kill->MyTransform = grass->transform();
    // Rows are 1 apart, so a body on one row reaches that row but not its neighbours.
    p.kill->TargetRadius = 0.6f;
    p.bend = grass->AddComponent<ParticleSystemPeriodicRotationController>();
    p.bend->PS = p.grass;
    p.bend->MyTransform = grass->transform();
    // Reaches the neighbouring rows at distance 1, but not those at distance 2.
    p.bend->TargetRadius = 1.5f;
    p.painter = Painter(StampMaterial());
    p.painter->BrushUVSizeX = p.painter->BrushUVSizeY = 0.2f;
    p.painter->PaintColor = engine::Color(0, 0, 0, 1);
    p.painter->ClearOnStart = true;
    p.trail = root->AddComponent<WorldSpaceUVPaintingController>();
    p.trail->MyTransform = root->transform();
    p.trail->PaintingController = p.painter;
    // Matches the 4 × 4 trigger, so the patch spans uv 0 to 1 and one texel of the 8 × 8 target
    // covers 0.5 units.
    p.trail->Size = Vector3(4, 0, 4);
    p.patch->_proximityKillController = p.kill;
    p.patch->_rotationController = p.bend;
    p.patch->_paintingController = p.trail;
    std::vector<engine::Particle> blades;
    for (int x = 0; x < 4; ++x)
      for (int z = 0; z < 4; ++z) {
        engine::Particle b;
        // The cell centres are -1.5, -0.5, 0.5 and 1.5 on both axes.
        b.position = Vector3(-1.5f + static_cast<float>(x), 0, -1.5f + static_cast<float>(z));
        // Long enough that no blade dies of age during a test.
        b.startLifetime = b.remainingLifetime = 1000.0f;
        blades.push_back(b);
      }
    p.grass->SetParticles(blades);
    return p;
  }
  engine::GameObject* Walker(const std::string& name, Vector3 at, int layer = 0) {
    engine::GameObject* w = Ball(name, at, 0.25f);
    w->set_layer(layer);
    Body(w, true, false);
    return w;
  }
};

TEST_F(GrassPatchTest, EntryTracksReplacementTakesOverAndAnyTrackedExitClears) {
  Patch p = MakePatch();
  // Mask 1 holds layer 0 only; the ghost's layer 3 would need the bit of value 8.
  p.patch->_trackedLayerRigidbody = engine::LayerMask(1 << 0);
  int entries = 0;
  p.patch->OnEnter.AddListener([&entries] { ++entries; });
  engine::GameObject* a = Walker("A", Vector3(20, 0, 0));
  engine::GameObject* b = Walker("B", Vector3(-20, 0, 0));
  engine::GameObject* ghost = Walker("Ghost", Vector3(0, 0, 20), 3);
  Steps(1);
  EXPECT_FALSE(p.kill->enabled());

  a->transform()->set_position(Vector3(1, 0, 0));
  Steps(1);
  EXPECT_TRUE(p.patch->HasTransform());
  EXPECT_EQ(p.kill->TargetTransform.get(), a->transform());
  EXPECT_EQ(p.bend->TargetTransform.get(), a->transform());
  EXPECT_EQ(p.trail->TargetTransform.get(), a->transform());
  EXPECT_EQ(GenericGrassPatchController::_set.count(p.patch), 1u);

  ghost->transform()->set_position(Vector3(0, 0, 1));
  Steps(1);
  EXPECT_EQ(p.kill->TargetTransform.get(), a->transform()) << "an untracked layer is ignored";

  b->transform()->set_position(Vector3(-1, 0, 0));
  Steps(1);
  EXPECT_EQ(p.kill->TargetTransform.get(), b->transform()) << "the newcomer replaces the first";
  EXPECT_EQ(entries, 2);

  // B stays inside at x = -1, which shows that the exit is not matched against the current target.
  a->transform()->set_position(Vector3(20, 0, 0));
  Steps(1);
  EXPECT_FALSE(p.patch->HasTransform()) << "any tracked body leaving clears the patch";
  EXPECT_FALSE(p.kill->enabled());
  EXPECT_FALSE(p.bend->enabled());
  EXPECT_FALSE(p.trail->enabled());
  EXPECT_EQ(GenericGrassPatchController::_set.count(p.patch), 0u);
}

TEST_F(GrassPatchTest, BoxCheckKeepsTheBodyUntilTheBoxIsEmptyAndStaysOn) {
  Patch p = MakePatch();
  p.patch->_canUseBoxOverlap = true;
  p.patch->_boxSize = Vector3(8, 2, 8);
  engine::GameObject* a = Walker("A", Vector3(20, 0, 0));
  Steps(1);
  a->transform()->set_position(Vector3(1, 0, 0));
  Steps(1);
  EXPECT_TRUE(p.patch->_isUsingBoxOverlap);
  // The ball spans 2.75 to 3.25, past the trigger's edge at 2, so only the box check can keep the
  // body.
  a->transform()->set_position(Vector3(3, 0, 0));  // out of the trigger, inside the box
  Steps(2);
  EXPECT_TRUE(p.patch->HasTransform());
  a->transform()->set_position(Vector3(20, 0, 0));
  Steps(2);
  EXPECT_FALSE(p.patch->HasTransform());
  EXPECT_TRUE(p.patch->_isUsingBoxOverlap) << "the box check stays on once set";
}

TEST_F(GrassPatchTest, WalkThrough) {
  Patch p = MakePatch();
  engine::GameObject* a = Walker("A", Vector3(-6, 0, -0.5f));
  Steps(1);
  // Walk along z = -0.5 at 2.5 units a second, one physics step per frame.
  for (int i = 0; i <= 100; ++i) {
    // Runs from -2.5 to 2.5; 0.05 a frame at 2.5 units a second means frames of 0.02 seconds.
    const float x = -2.5f + 0.05f * static_cast<float>(i);
    a->transform()->set_position(Vector3(x, 0, -0.5f));
    Steps(1);
    // Kept clear of the edges, where the exact frame of entry or exit would matter.
    if (x > -1.0f && x < 1.0f) {
      EXPECT_TRUE(p.patch->HasTransform());
    }
  }
  // Blades in the walked row are gone; the far rows stand.
  int standing = 0, walkedRow = 0;
  for (const engine::Particle& b : p.grass->particles()) {
    ++standing;
    // Exact comparison works because -0.5 has an exact float form and the blades were placed with
    // that value.
    if (b.position.z == -0.5f) ++walkedRow;
  }
  EXPECT_EQ(walkedRow, 0);
  // Sixteen blades less the four of the walked row.
  EXPECT_EQ(standing, 12);
  bool bent = false;
  for (const engine::Particle& b : p.grass->particles())
    if (b.rotation3D != Vector3::zero()) bent = true;
  EXPECT_TRUE(bent) << "the neighbouring rows lean";
  // The trail: the painted texels lie on the walked row (v = 0.375 → rows 2 and 3 of 8).
  const std::string picture = Picture(p.painter->RT.get());
  // A picture line is 8 characters and a line break, top row first, so the first 36 characters are
  // rows 7 to 4.
  const std::string upper = picture.substr(0, 9 * 4), lower = picture.substr(9 * 4);
  EXPECT_EQ(upper.find('#'), std::string::npos) << "nothing painted away from the trail\n" << picture;
  // The trail paints about every 0.1 seconds, or 0.25 units of walk, which is half a texel, so the
  // stamps leave no gap in the row.
  EXPECT_NE(lower.find("########"), std::string::npos) << "the trail crosses the patch\n" << picture;
  a->transform()->set_position(Vector3(6, 0, -0.5f));
  Steps(1);
  EXPECT_FALSE(p.patch->HasTransform());
}

}  // namespace
