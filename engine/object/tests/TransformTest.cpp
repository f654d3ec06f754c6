// Transforms: world and local poses through the hierarchy, reparenting, directions.
#include <gtest/gtest.h>

#include <functional>

#include "engine/object/Destroy.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Exercises parent-child transforms through the fixture, which supplies `Make` for building
// objects and `log` for counting messages. A typical test sets a pose on one transform and reads
// the result from a relative, so the expected vectors are hand-computed compositions of parent and
// child. The later tests turn to change tracking, where moving a transform must also mark its
// descendants.
class TransformTest : public engine::testing::EngineTest {};

// Compares per component with a 1e-4 tolerance, since quaternion rotation leaves rounding residue
// that exact equality would reject.
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, ChildWorldPoseComposesParentTranslationRotationAndScale) {
  auto* p = Make("P")->transform();
  auto* c = Make("C", p)->transform();
  p->set_position(Vector3(1, 0, 0));
  p->set_rotation(Quaternion::Euler(0, 90, 0));
  p->set_localScale(Vector3(2, 2, 2));
  c->set_localPosition(Vector3(0, 0, 1));
  // +Z turned by 90° about +Y is +X (left-handed), scaled by 2.
  ExpectNear(c->position(), Vector3(3, 0, 0));
  ExpectNear(c->forward(), Vector3(1, 0, 0));
  ExpectNear(c->lossyScale(), Vector3(2, 2, 2));
  // The inverse undoes all three parts: (3, 0, 0) minus (1, 0, 0), turned back and halved, gives
  // (0, 0, 1).
  ExpectNear(p->InverseTransformPoint(c->position()), Vector3(0, 0, 1));
  // Directions ignore scale, so the result has length 1 despite the parent's factor of 2.
  ExpectNear(p->TransformDirection(Vector3(0, 0, 1)), Vector3(1, 0, 0));
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPoseAsAsked) {
  auto* p = Make("P")->transform();
  p->set_position(Vector3(5, 0, 0));
  auto* a = Make("A")->transform();
  a->set_position(Vector3(1, 2, 3));
  // Keeping the world pose rewrites the local one: x becomes 1 - 5 = -4.
  a->SetParent(p, true);
  ExpectNear(a->position(), Vector3(1, 2, 3));
  ExpectNear(a->localPosition(), Vector3(-4, 2, 3));
  auto* b = Make("B")->transform();
  b->set_position(Vector3(1, 2, 3));
  // Here the local pose (1, 2, 3) stays and the world pose shifts: x becomes 5 + 1 = 6.
  b->SetParent(p, false);
  ExpectNear(b->position(), Vector3(6, 2, 3));
  // Without the flag the world pose is kept, so x remains 6 after detaching.
  b->SetParent(nullptr);
  ExpectNear(b->position(), Vector3(6, 2, 3));
  EXPECT_EQ(p->childCount(), 1);
}

TEST_F(TransformTest, ReparentingUnderOwnDescendantIsRefused) {
  auto* p = Make("P")->transform();
  auto* c = Make("C", p)->transform();
  // Accepting this would close a loop in the hierarchy; the refusal leaves P a root and logs one
  // error.
  p->SetParent(c);
  EXPECT_EQ(p->parent(), nullptr);
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 1);
}

TEST_F(TransformTest, MovingUnderAnInactiveParentDeactivates) {
  auto* hidden = Make("Hidden");
  hidden->SetActive(false);
  auto* a = Make("A");
  a->transform()->SetParent(hidden->transform());
  // The object's own flag is untouched; only the state derived from its ancestors changes, so
  // detaching restores it.
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(a->activeInHierarchy());
  a->transform()->SetParent(nullptr);
  EXPECT_TRUE(a->activeInHierarchy());
}

TEST_F(TransformTest, LookAtAndSiblingOrder) {
  auto* a = Make("A")->transform();
  a->LookAt(Vector3(0, 0, -5));
  ExpectNear(a->forward(), Vector3(0, 0, -1));
  auto* p = Make("P")->transform();
  auto* c1 = Make("C1", p)->transform();
  auto* c2 = Make("C2", p)->transform();
  c2->SetAsFirstSibling();
  EXPECT_EQ(p->GetChild(0), c2);
  EXPECT_EQ(c1->GetSiblingIndex(), 1);
  // An index past the last child yields null.
  EXPECT_EQ(p->GetChild(5), nullptr);
}

TEST_F(TransformTest, ChangesMarkTheSubtree) {
  auto* p = Make("P")->transform();
  auto* c = Make("C", p)->transform();
  auto stamp = c->changeStamp();
  // Cleared first so that the later true can only come from the parent's move.
  c->hasChanged = false;
  p->set_localPosition(Vector3(1, 0, 0));
  EXPECT_TRUE(c->hasChanged);
  EXPECT_GT(c->changeStamp(), stamp);
}

// Caches of world positions skip their own checks while the stamp of every transform holds, so each way a
// world placement can change, or a transform come or go, must move it, and reading must not.
TEST_F(TransformTest, AnyChangeStampMovesOnEveryPlacementChangeOnly) {
  auto* p = Make("P")->transform();
  auto* c = Make("C", p)->transform();
  auto* other = Make("O")->transform();
  // Destroyed on its own: `other` holds C once the reparenting case has run.
  engine::GameObject* doomed = Make("D");
  struct Case {
    const char* name;
    std::function<void()> act;
    bool moves;
  };
  // Cases run in order on shared objects, so each one starts from the poses and parents left by
  // those before it.
  const Case cases[] = {
      {"reads", [&] { (void)c->position(), (void)c->rotation(), (void)c->up(), (void)c->lossyScale(); },
       false},
      {"leaf moved", [&] { c->set_position(Vector3(1, 2, 3)); }, true},
      {"leaf turned", [&] { c->set_localRotation(Quaternion::Euler(0, 30, 0)); }, true},
      {"parent scaled", [&] { p->set_localScale(Vector3(2, 2, 2)); }, true},
      {"reparented", [&] { c->SetParent(other, false); }, true},
      {"object made", [&] { Make("N"); }, true},
      {"object destroyed", [&] { engine::DestroyImmediate(doomed); }, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Read afresh for each case, so a move by an earlier case cannot count for this one.
    const std::uint64_t before = engine::Transform::anyChangeStamp();
    k.act();
    EXPECT_EQ(engine::Transform::anyChangeStamp() != before, k.moves);
  }
  // A moved leaf and a moved parent both mark what lies below them.
  auto* g = Make("G", c)->transform();
  const auto stamp = g->changeStamp();
  g->hasChanged = false;
  c->set_localPosition(Vector3(0, 1, 0));
  EXPECT_TRUE(g->hasChanged);
  EXPECT_GT(g->changeStamp(), stamp);
  const auto own = g->changeStamp();
  g->set_localPosition(Vector3(0, 0, 1));
  EXPECT_GT(g->changeStamp(), own);
}

}  // namespace
