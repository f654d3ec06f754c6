// The keep family: local position and rotation kept every frame or late, their cache moments, world
// coordinates held per axis under a moving parent, the world scale kept against the parent's (and a
// parent flattened to 0), frozen axes, enable-time caching and the unconditional rotation keeper.
#include <gtest/gtest.h>

#include <string>

#include "components/motion/KeepLocalPosition.h"
#include "components/motion/KeepLocalPositionPerAxis.h"
#include "components/motion/KeepLocalRotation.h"
#include "components/motion/KeepLossyScale.h"
#include "components/motion/KeepPosition.h"
#include "components/motion/KeepPositionAxis.h"
#include "components/motion/KeepRotation.h"
#include "engine/device/Format.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

std::string P(Vector3 v) {
  return "(" + engine::FormatNumber(v.x) + "," + engine::FormatNumber(v.y) + "," + engine::FormatNumber(v.z) +
         ")";
}

// Writes a local position and rotation in every frame's update, after the keepers created before it.
class Mover : public engine::Behaviour {
 public:
  Vector3 to;
  Quaternion turn = Quaternion::identity();
  void Update() override {
    transform()->set_localPosition(to);
    transform()->set_localRotation(turn);
  }
};

class KeepComponentsTest : public engine::testing::EngineTest {};

struct KeepLocalCase {
  const char* name;
  bool useUpdate;
  const char* after;  // the local position after a frame in which a later update moves it
};

const KeepLocalCase kKeepLocal[] = {
    {"kept in the update: a later update in the same frame wins until the next frame", true, "(9,9,9)"},
    {"kept late: nothing in the update survives the frame", false, "(1,2,3)"},
};

TEST_F(KeepComponentsTest, KeepLocalPositionAndRotationPutBackTheCachedValue) {
  for (const KeepLocalCase& c : kKeepLocal) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::GameObject* go = Make("Held", Make("Parent")->transform());
    go->transform()->set_localPosition(Vector3(1, 2, 3));
    go->transform()->set_localRotation(Quaternion::Euler(0, 30, 0));
    auto* keepPosition = go->AddComponent<KeepLocalPosition>();
    auto* keepRotation = go->AddComponent<KeepLocalRotation>();
    EXPECT_EQ(keepPosition->MyTransform.get(), go->transform());  // its own when first placed
    EXPECT_EQ(keepRotation->MyTransform.get(), go->transform());
    keepPosition->UseUpdate = keepRotation->UseUpdate = c.useUpdate;
    Step();  // starts: caches
    auto* mover = go->AddComponent<Mover>();
    mover->to = Vector3(9, 9, 9);
    mover->turn = Quaternion::Euler(0, 80, 0);
    Step();
    EXPECT_EQ(P(go->transform()->localPosition()), c.after);
    EXPECT_EQ(go->transform()->localRotation() == Quaternion::Euler(0, 30, 0), !c.useUpdate);
    mover->set_enabled(false);
    Step();
    EXPECT_EQ(P(go->transform()->localPosition()), "(1,2,3)");
    EXPECT_TRUE(go->transform()->localRotation() == Quaternion::Euler(0, 30, 0));
  }
}

TEST_F(KeepComponentsTest, KeepLocalPositionCachesAtEachEnableWhenNotInStart) {
  engine::GameObject* go = Make("Held");
  go->transform()->set_localPosition(Vector3(1, 0, 0));
  auto* keep = go->AddComponent<KeepLocalPosition>();
  keep->CacheInStart = false;
  keep->set_enabled(false);
  keep->set_enabled(true);  // caches (1, 0, 0)
  Step();
  go->transform()->set_localPosition(Vector3(4, 0, 0));
  Step();
  EXPECT_EQ(P(go->transform()->localPosition()), "(1,0,0)");
  keep->set_enabled(false);
  go->transform()->set_localPosition(Vector3(4, 0, 0));
  keep->set_enabled(true);  // caches (4, 0, 0)
  go->transform()->set_localPosition(Vector3(6, 0, 0));
  Step();
  EXPECT_EQ(P(go->transform()->localPosition()), "(4,0,0)");
}

TEST_F(KeepComponentsTest, KeepLocalPositionPerAxisHoldsWorldCoordinatesUnderAMovingParent) {
  engine::Transform* parent = Make("Parent")->transform();
  engine::GameObject* go = Make("Held", parent);
  go->transform()->set_position(Vector3(2, 3, 4));
  go->SetActive(false);
  auto* keep = go->AddComponent<KeepLocalPositionPerAxis>();
  EXPECT_EQ(keep->Transform.get(), go->transform());
  keep->CachePositionInAwake = true;
  keep->FixedY = false;  // y moves with the parent
  go->SetActive(true);   // wakes: caches (2, 3, 4)
  parent->set_position(Vector3(10, 10, 10));
  Step();
  EXPECT_EQ(P(go->transform()->position()), "(2,13,4)");
  EXPECT_EQ(P(go->transform()->localPosition()), "(-8,3,-6)");
}

TEST_F(KeepComponentsTest, KeepLossyScaleDividesByTheParentScaleOnlyWhenItChanges) {
  engine::Transform* parent = Make("Parent")->transform();
  parent->set_localScale(Vector3(2, 2, 2));
  engine::GameObject* go = Make("Held", parent);
  auto* keep = go->AddComponent<KeepLossyScale>();
  EXPECT_EQ(keep->Transform.get(), go->transform());
  Step();
  EXPECT_EQ(P(go->transform()->localScale()), "(0.5,0.5,0.5)");
  go->transform()->set_localScale(Vector3(3, 3, 3));
  Step();  // the parent's scale is unchanged: not recomputed
  EXPECT_EQ(P(go->transform()->localScale()), "(3,3,3)");
  parent->set_localScale(Vector3(4, 0, 0.5f));
  Step();  // a flattened axis keeps its local scale instead of dividing by zero
  EXPECT_EQ(P(go->transform()->localScale()), "(0.25,3,2)");
  EXPECT_EQ(P(go->transform()->lossyScale()), "(1,0,1)");
  EXPECT_EQ(Problems(), "");
}

struct KeepPositionCase {
  const char* name;
  bool isLocal;
  bool custom;
  const char* after;  // the kept position (local or world) after the object was moved to world (7, 8, 9)
};

// The object starts at world (1, 2, 3) under a parent at (10, 0, 0); x and z are frozen.
const KeepPositionCase kKeepPosition[] = {
    {"local: the frozen local axes are put back", true, false, "(-9,8,3)"},
    {"world: the frozen world axes are put back", false, false, "(1,8,3)"},
    {"custom: the custom position's frozen axes", false, true, "(5,8,6)"},
};

TEST_F(KeepComponentsTest, KeepPositionFreezesAxesLateInEveryFrame) {
  for (const KeepPositionCase& c : kKeepPosition) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::Transform* parent = Make("Parent")->transform();
    parent->set_position(Vector3(10, 0, 0));
    engine::GameObject* go = Make("Held", parent);
    go->transform()->set_position(Vector3(1, 2, 3));
    auto* keep = go->AddComponent<KeepPosition>();
    keep->Transform = go->transform();
    keep->IsLocal = c.isLocal;
    keep->UseCustomPosition = c.custom;
    keep->CustomPosition = Vector3(5, 5, 6);
    keep->FreezeY = false;
    auto* mover = go->AddComponent<Mover>();
    mover->to = Vector3(-3, 8, 9);  // world (7, 8, 9)
    Step();
    EXPECT_EQ(P(c.isLocal ? go->transform()->localPosition() : go->transform()->position()), c.after);
  }
}

TEST_F(KeepComponentsTest, KeepPositionAxisCachesEachTimeItIsEnabled) {
  engine::GameObject* go = Make("Held");
  go->transform()->set_position(Vector3(1, 2, 3));
  auto* keep = go->AddComponent<KeepPositionAxis>();
  EXPECT_EQ(keep->TargetTransform.get(), go->transform());
  keep->KeepY = false;
  Step();
  go->transform()->set_position(Vector3(5, 5, 5));
  Step();
  EXPECT_EQ(P(go->transform()->position()), "(1,5,3)");
  keep->set_enabled(false);
  go->transform()->set_position(Vector3(6, 6, 6));
  keep->set_enabled(true);
  go->transform()->set_position(Vector3(7, 7, 7));
  Step();
  EXPECT_EQ(P(go->transform()->position()), "(6,7,6)");
}

TEST_F(KeepComponentsTest, KeepRotationWritesItsRotationBackEveryTime) {
  engine::Transform* parent = Make("Parent")->transform();
  parent->set_rotation(Quaternion::Euler(0, 90, 0));
  engine::GameObject* go = Make("Held", parent);
  go->transform()->set_rotation(Quaternion::Euler(0, 45, 0));
  auto* keepWorld = go->AddComponent<KeepRotation>();
  keepWorld->Transform = go->transform();
  auto* mover = go->AddComponent<Mover>();
  mover->turn = Quaternion::Euler(10, 0, 0);
  Step();
  EXPECT_TRUE(go->transform()->rotation() == Quaternion::Euler(0, 45, 0));

  // A custom rotation, applied to the local rotation in the update.
  engine::GameObject* other = Make("Other", parent);
  auto* keepCustom = other->AddComponent<KeepRotation>();
  keepCustom->Transform = other->transform();
  keepCustom->UseCustomRotation = true;
  keepCustom->UseLocalRotation = true;
  keepCustom->UseLateUpdate = false;
  keepCustom->CustomRotation = Vector3(0, 0, 30);
  Step();
  EXPECT_TRUE(other->transform()->localRotation() == Quaternion::Euler(0, 0, 30));
}

}  // namespace
