// Placement: the ring walk and its scatter, the ball and box samplers, the capsule's draw order and
// uniform radial distance, snapping with halves to even, the group line-up, children alignment and
// sorting children into named cells, plus the refused zero divisors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/testing/EngineTest.h"
#include "levels/spawning/AreaSamplers.h"
#include "levels/spawning/PlacementTools.h"
#include "levels/spawning/PositionController.h"

namespace {

using engine::Random;
using engine::Vector3;

// Checks the placement tools against exact positions by scripting the values that `Random` hands
// out, so a random sample becomes one predictable point. Each test builds its own objects, sets
// the fields of one tool and compares the result through `ExpectNear`. Scripted values wait in a
// shared queue until drawn, so tests clear it or check what remains to prove how many draws a call
// made. Some methods are called by name through the type registry, which also proves that they are
// registered. Refused input is checked by counting logged warnings.
class PlacementTest : public engine::testing::EngineTest {};

// Compares each axis with a small tolerance, since sines, cosines and divisions rarely land on the
// exact float.
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST_F(PlacementTest, RingIndexGivesRingAngleAndScriptedScatter) {
  engine::GameObject* go = Make("Rings");
  go->transform()->set_position({1, 2, 3});
  auto* c = go->AddComponent<CirclePositionController>();
  c->_transform = engine::Ref<engine::Transform>(go->transform());
  struct Case {
    int index;
    int ring;
    int slot;
    float scatterDraw;  // scripted unit value mapped onto [-0.5, 0.5]
  };
  // Picks both ends of the rings. Ring n holds 6 × n positions after the single centre, so ring 1
  // covers 1 to 6, ring 2 covers 7 to 18 and ring 3 starts at 19; index 18 is therefore slot 18 -
  // 7 = 11.
  const Case cases[] = {{0, 0, 0, 0.0f}, {1, 1, 0, 1.0f},    {6, 1, 5, 0.5f},
                        {7, 2, 0, 0.0f}, {18, 2, 11, 0.25f}, {19, 3, 0, 0.75f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.index);
    // Starts at -1, which is neither a ring nor a slot, so an output left unwritten fails the
    // check.
    int ring = -1, slot = -1, count = 0;
    c->RingOf(k.index, ring, slot, count);
    EXPECT_EQ(ring, k.ring);
    EXPECT_EQ(slot, k.slot);
    // The centre case leaves its scripted value unused; without clearing, the next case would draw
    // that one.
    Random::source().ClearScript();
    Random::source().Script(k.scatterDraw);
    const Vector3 p = c->GetPositionForIndex(k.index);
    if (k.ring == 0) {
      EXPECT_EQ(p, Vector3(1, 2, 3)) << "the centre has no scatter";
      EXPECT_EQ(Random::source().scriptedCount(), 1) << "and draws nothing";
      continue;
    }
    // For index 18, slot 11 of 12 is 330 degrees at radius 0.4, and the draw of 0.25 scatters z by
    // -0.25. The expected point is about (1.346, 1.8, 2.75).
    const float a = static_cast<float>(k.slot) * 2.0f * 3.14159265f / static_cast<float>(6 * k.ring);
    const float r = 0.2f * static_cast<float>(k.ring);
    ExpectNear(p, Vector3(1 + std::cos(a) * r, 2 + std::sin(a) * r, 3 + (k.scatterDraw - 0.5f)), "position");
  }
  Random::source().ClearScript();
  // Each call draws a new scatter, so the same index moves along the scatter axis.
  Random::source().Script({0.0f, 1.0f});
  // Draws of 0 and 1 scatter by -0.5 and +0.5, so the two z values lie exactly 1 apart.
  const float low = c->GetPositionForIndex(7).z;
  const float high = c->GetPositionForIndex(7).z;
  EXPECT_NEAR(high - low, 1.0f, 1e-5f);
}

TEST_F(PlacementTest, EllipticRingsAndWorldOriginBase) {
  engine::GameObject* go = Make("Rings");
  go->transform()->set_position({5, 5, 5});
  auto* c = go->AddComponent<CirclePositionController>();
  c->_useRadius2 = true;
  c->_addTransformPosition = false;
  // A zero axis removes the scatter, which leaves exact ring positions to compare.
  c->_randomOffsetAxis = Vector3::zero();
  ExpectNear(c->GetPositionForIndex(0), Vector3::zero(), "centre at the origin");
  // Index 10 is slot 3 of the 12 in ring 2, a quarter turn. That puts x at 0 and y at two steps of
  // the second spacing, 0.25 in all.
  ExpectNear(c->GetPositionForIndex(1 + 6 + 3), Vector3(0, 0.25f, 0),
             "ring 2 a quarter round uses the second spacing");
  c->_countPerRadius = 0;  // a degenerate ring count still ends the walk
  int ring = 0, slot = 0, count = 0;
  // With a ring count of zero the rings hold 1, 2 and 3 positions: index 1, then 2 to 3, then 4 to
  // 6. Index 4 therefore opens ring 3.
  c->RingOf(4, ring, slot, count);  // rings of one, two and three positions
  EXPECT_EQ(ring, 3);
  EXPECT_EQ(slot, 0);
}

TEST_F(PlacementTest, CapsuleDrawsQ1Q2Q3InOrderWithAUniformRadialDistance) {
  engine::GameObject* go = Make("Capsule");
  auto* c = go->AddComponent<CapsulePositionController>();
  EXPECT_EQ(c->_transform.get(), go->transform()) << "its own transform when added";
  // Weights: caps 0.5 × 4/3 = 0.667, cylinder 1; u = 0.9 picks the cylinder.
  Random::source().Script({0.9f, 0.25f, 0.75f, 0.5f});
  const Vector3 p = c->GetRandomPosition();
  // The cap weight is 0.667 of a total of 1.667, about 0.4, so a choice value of 0.9 falls in the
  // cylinder's share.
  EXPECT_NEAR(c->_sphereVolume, 0.5f * 4.0f / 3.0f, 1e-6f);
  EXPECT_NEAR(c->_cylinderVolume, 1.0f, 1e-6f);
  // q1 = 0.25: 90 degrees, so along axis 2; q2 = 0.75: +0.25 along the height; q3 = 0.5: 0.25 out, not √0.5.
  ExpectNear(p, Vector3(0, 0.25f, 0.25f), "cylinder sample");
  // An empty queue proves that the call used all four values: one for the part and three for the
  // point.
  EXPECT_EQ(Random::source().scriptedCount(), 0);

  c->_radius = 1.0f;
  c->_height = 2.0f;
  // Only the choice of part is scripted here. The point inside the cap stays random, so the test
  // checks a bound and not an exact position.
  Random::source().Script(0.0f);  // u = 0: the caps win whenever they have weight
  const Vector3 cap = c->GetRandomPosition();
  EXPECT_NEAR(c->_sphereVolume, 4.0f / 3.0f, 1e-6f) << "weights follow the changed size";
  // Each cap is centred half the height from the middle, at z = 1 or -1 for a height of 2. Taking
  // that centre away leaves the distance that must not exceed the radius.
  const Vector3 local = cap - Vector3(0, 0, cap.z > 0 ? 1.0f : -1.0f);
  EXPECT_LE(local.magnitude(), 1.0f + 1e-4f) << "inside the cap on its side";

  c->_debugSampleCount = 7;
  c->DebugCacheSamples();
  EXPECT_EQ(c->_debugSampleList.size(), 7u);
}

TEST_F(PlacementTest, BallAndBoxSamplersStayInsideAndDrawPerAxis) {
  engine::GameObject* go = Make("Samplers");
  go->transform()->set_position({2, 0, 2});
  auto* ball = go->AddComponent<SpherePositionController>();
  ball->_transform = engine::Ref<engine::Transform>(go->transform());
  ball->_radius = 3.0f;
  for (int i = 0; i < 50; ++i)
    EXPECT_LE(Vector3::Distance(ball->GetPositionForIndex(i), {2, 0, 2}), 3.0f + 1e-4f);
  EXPECT_NE(ball->GetPositionForIndex(4), ball->GetPositionForIndex(4)) << "a new draw on every call";
  auto* box = go->AddComponent<AreaSamplerCube>();
  EXPECT_EQ(box->Transform.get(), go->transform());
  box->Size = {2, 4, 6};
  // One draw per axis in the order x, y, z. Around (2, 0, 2) with half sizes 1, 2 and 3, the
  // values 0, 0.5 and 1 give 2 - 1 = 1, 0 and 2 + 3 = 5.
  Random::source().Script({0.0f, 0.5f, 1.0f});
  ExpectNear(box->GetRandomPosition(), Vector3(1, 0, 5), "x low, y middle, z high");
}

TEST_F(PlacementTest, SnapRoundsHalvesToEvenAndRefusesZero) {
  struct Case {
    float amount;
    float in;
    float out;
  };
  // The ties show the rule: 1.25 / 0.5 = 2.5 goes to 2 and gives 1.0, while 3.5 goes to 4. Away
  // from a tie, 1.3 / 0.5 = 2.6 goes to 3 and gives 1.5.
  const Case cases[] = {{0.5f, 1.3f, 1.5f}, {0.5f, 1.25f, 1.0f},  {1.0f, 2.5f, 2.0f},
                        {1.0f, 3.5f, 4.0f}, {1.0f, -2.5f, -2.0f}, {0.25f, 0.1f, 0.0f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(PositionRoundingSnapHelper::Snap(c.in, c.amount), c.out) << c.in;

  engine::GameObject* go = Make("Snap");
  auto* snap = go->AddComponent<PositionRoundingSnapHelper>();
  engine::GameObject* item = Make("Item");
  item->transform()->set_position({1.3f, 1.25f, 0.7f});
  snap->TransformList.emplace_back(item->transform());
  snap->RoundingAmount = 0.5f;
  // Were z rounded as well, 0.7 would become 0.5, so the unchanged 0.7 below proves that the
  // switch is obeyed.
  snap->RoundZPosition = false;
  EXPECT_TRUE(engine::TypeRegistry::InvokeMethod(snap, "ApplyRounding").ok);
  ExpectNear(item->transform()->position(), Vector3(1.5f, 1.0f, 0.7f), "snapped x and y");
  snap->RoundingAmount = 0.0f;
  snap->ApplyRounding();
  ExpectNear(item->transform()->position(), Vector3(1.5f, 1.0f, 0.7f), "zero amount leaves it");
  EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u);
}

TEST_F(PlacementTest, GroupLineUpSkipsTheInactiveMember) {
  engine::GameObject* parent = Make("Group");
  engine::GameObject* centre = Make("Centre", parent->transform());
  auto* group = parent->AddComponent<LocalSpacePositionGroupController>();
  group->_centerPositionTransform = engine::Ref<engine::Transform>(centre->transform());
  engine::GameObject* m[4];
  for (int i = 0; i < 4; ++i) {
    m[i] = Make("M" + std::to_string(i), parent->transform());
    // A place far from any expected slot, so a member that was not moved is easy to tell from one
    // that was.
    m[i]->transform()->set_localPosition({9, 9, 9});
    group->_transformList.emplace_back(m[i]->transform());
  }
  m[1]->SetActive(false);
  // Three active members share the line, 0.3 apart and centred on zero: -0.3, 0 and 0.3. Counting
  // the inactive one would shift all of them.
  group->Refresh();
  ExpectNear(m[0]->transform()->localPosition(), Vector3(-0.3f, 0, 0), "first");
  ExpectNear(m[1]->transform()->localPosition(), Vector3(9, 9, 9), "inactive keeps its place");
  ExpectNear(m[2]->transform()->localPosition(), Vector3(0, 0, 0), "middle");
  ExpectNear(m[3]->transform()->localPosition(), Vector3(0.3f, 0, 0), "last");
}

TEST_F(PlacementTest, AlignLinesChildrenUpFromTheFirst) {
  engine::GameObject* root = Make("Row");
  auto* helper = root->AddComponent<PositionChildrenHelper>();
  engine::GameObject* only = Make("A", root->transform());
  only->transform()->set_position({1, 1, 1});
  helper->Align();
  ExpectNear(only->transform()->position(), Vector3(1, 1, 1), "one child: nothing");
  engine::GameObject* b = Make("B", root->transform());
  engine::GameObject* c = Make("C", root->transform());
  // Each child sits one more offset away from the first: z runs 1, 1 + 2 = 3, 1 + 4 = 5.
  helper->Offset = {1, 0, 2};
  EXPECT_TRUE(engine::TypeRegistry::InvokeMethod(helper, "Align").ok);
  ExpectNear(b->transform()->position(), Vector3(2, 1, 3), "second");
  ExpectNear(c->transform()->position(), Vector3(3, 1, 5), "third");
}

TEST_F(PlacementTest, ReparentSortsChildrenIntoNamedCells) {
  engine::GameObject* source = Make("Source");
  engine::GameObject* target = Make("Target");
  engine::GameObject* reference = Make("Reference");
  reference->transform()->set_localScale({2, 2, 2});
  auto* sorter = Make("Sorter")->AddComponent<ReparentTransformsPerPosition>();
  sorter->SourceRootList.emplace_back(source->transform());
  sorter->TargetRoot = engine::Ref<engine::Transform>(target->transform());
  sorter->ReferenceTransform = engine::Ref<engine::Transform>(reference->transform());
  // Dividing by the cell size of 2 and rounding gives the cell: 2.9 becomes 1.45 and cell 1, 3.1
  // becomes 1.55 and cell 2, 2.5 becomes 1.25 and cell 1, and -4.2 becomes -2.1 and cell -2. Four
  // children thus fill three cells.
  const Vector3 at[] = {{2.9f, 0, 0}, {3.1f, 0, 0}, {2.5f, 0.5f, 0}, {-2.0f, 0, -4.2f}};
  engine::GameObject* kids[4];
  for (int i = 0; i < 4; ++i) {
    kids[i] = Make("K" + std::to_string(i), source->transform());
    kids[i]->transform()->set_position(at[i]);
  }
  EXPECT_TRUE(engine::TypeRegistry::InvokeMethod(sorter, "Reparent").ok);
  EXPECT_EQ(source->transform()->childCount(), 0);
  ASSERT_EQ(target->transform()->childCount(), 3);
  EXPECT_EQ(kids[0]->transform()->parent()->gameObject()->name(), "(1, 0, 0)");
  EXPECT_EQ(kids[1]->transform()->parent()->gameObject()->name(), "(2, 0, 0)");
  EXPECT_EQ(kids[2]->transform()->parent(), kids[0]->transform()->parent()) << "same cell, same object";
  EXPECT_EQ(kids[3]->transform()->parent()->gameObject()->name(), "(-1, 0, -2)");
  ExpectNear(kids[0]->transform()->parent()->position(), Vector3(2, 0, 0), "cell object at cell × size");
  for (int i = 0; i < 4; ++i) ExpectNear(kids[i]->transform()->position(), at[i], "world position kept");

  sorter->PositionOffset = {0, 1, 0};
  // The former target becomes the source, so the children that get shifted are the cell objects
  // themselves.
  sorter->SourceRootList = {engine::Ref<engine::Transform>(target->transform())};
  sorter->ShiftChildrenPosition();
  ExpectNear(kids[0]->transform()->parent()->position(), Vector3(2, 1, 0), "cell objects shifted");

  // One zero axis is enough for a refusal, because the cell index is found by dividing by the
  // scale.
  reference->transform()->set_localScale({0, 1, 1});
  sorter->Reparent();
  EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u) << "a zero cell size is refused";
}

}  // namespace
