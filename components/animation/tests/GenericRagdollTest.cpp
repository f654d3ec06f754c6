// Ragdolls: the death switch with and without the living body, collider and animation, layers at
// death, the mass tools, and the mirrored twin copying the pose.
#include "components/animation/GenericRagdoll.h"

#include <gtest/gtest.h>

#include "components/animation/GenericRagdollSyncController.h"
#include "components/animation/SimpleAnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/log/LogCapture.h"
#include "engine/object/Destroy.h"
#include "engine/physics/tests/PhysicsTestKit.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

// Builds small box-body characters and takes them through death, layer changes, mass scaling and
// pose mirroring. Character creates the hierarchy, caches the bodies and enables the ragdoll again
// so that they start kinematic; the tests then call Die or the mass tools and read the results
// from the bodies. The sync fixture extends this one with a controller per character and lets one
// ragdoll's local pose drive the other's. Where a test removes objects half way, it uses immediate
// destruction so that the cached references are empty at once.
class GenericRagdollTest : public engine::testing::PhysicsTest {
 protected:
  /// A character at `at`: scale parent > root (hidden) > `bones` bodies in a column.
  GenericRagdoll* Character(const std::string& name, Vector3 at, int bones = 3) {
    GameObject* character = Make(name);
    character->transform()->set_position(at);
    GameObject* scale = Make(name + ".Scale", character->transform());
    GameObject* root = Make(name + ".Root", scale->transform());
    root->transform()->set_localPosition({0, 0, 0});
    for (int i = 0; i < bones; ++i) {
      GameObject* bone = Box(name + ".Bone" + std::to_string(i), at + Vector3(0, 1.0f + i, 0),
                             {0.5f, 0.5f, 0.5f}, false, root->transform());
      Body(bone, false, false);
    }
    // The root is hidden before the ragdoll component is added, so the active root seen after Die
    // must come from Die.
    root->SetActive(false);
    auto* ragdoll = character->AddComponent<GenericRagdoll>();
    ragdoll->RagdollRootObject = engine::Ref<GameObject>(root);
    // The root reference has to be set before this call, and the call has to come before OnEnable,
    // which would otherwise find no cached bodies to make kinematic.
    ragdoll->CacheRagdollColliders();
    ragdoll->OnEnable();  // the cached bodies join the kinematic rule the way content would have them
    return ragdoll;
  }
  static bool AllKinematic(const GenericRagdoll* r, bool value) {
    // Entries whose body has been destroyed are skipped, so an empty list passes for either value.
    for (const auto& b : r->RagdollRigidbodies)
      if (b && b->isKinematic() != value) return false;
    return true;
  }
};

TEST_F(GenericRagdollTest, DieWithAndWithoutBodyColliderAndAnimation) {
  struct Case {
    const char* name;
    bool body, collider, animation;
  };
  const Case cases[] = {
      {"everything", true, true, true},   {"no living body", false, true, true},
      {"no collider", true, false, true}, {"no animation", true, true, false},
      {"nothing", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GenericRagdoll* r = Character("Hero", {5, 0, 0});
    GameObject* go = r->gameObject();
    go->transform()->set_position({5, 0, 0});
    Rigidbody* own = nullptr;
    engine::Collider* main = nullptr;
    engine::Animator* animator = nullptr;
    if (c.collider) main = go->AddComponent<engine::BoxCollider>();
    if (c.body) {
      own = Body(go, false, false);
      // Frozen rotation and interpolation are switched on here so that the checks after death can
      // see both being switched off.
      own->set_freezeRotation(true);
      own->set_interpolation(engine::RigidbodyInterpolation::Interpolate);
      // The body is put 2 units above the object's transform, so the reported position shows which
      // of the two was used: (5, 2, 0) with a living body, (5, 0, 0) without.
      own->set_position({5, 2, 0});
      r->MyRigidbody = engine::Ref<Rigidbody>(own);
    }
    if (c.animation) {
      animator = go->AddComponent<engine::Animator>();
      auto* ac = go->AddComponent<SimpleAnimationController>();
      ac->Animator = engine::Ref<engine::Animator>(animator);
      r->AC = engine::Ref<SimpleAnimationController>(ac);
    }
    r->MainCollider = engine::Ref<engine::Collider>(main);
    // Checking the starting state makes the later change to non-kinematic count as the work of
    // Die.
    ASSERT_TRUE(AllKinematic(r, true));
    std::vector<Vector3> positions;
    // The listener holds a reference to a local vector, which is fine because the character is
    // destroyed at the end of the same loop pass.
    r->OnDiePosition.AddListener([&positions](Vector3 p) { positions.push_back(p); });
    r->Die();
    r->Die();  // once only
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions[0], c.body ? Vector3(5, 2, 0) : Vector3(5, 0, 0));
    EXPECT_TRUE(r->IsDead());
    EXPECT_TRUE(AllKinematic(r, false));
    EXPECT_TRUE(r->RagdollRootObject->activeSelf());
    if (main) {
      EXPECT_FALSE(main->enabled());
    }
    if (animator) {
      EXPECT_FALSE(animator->enabled());
      EXPECT_EQ(animator->speed(), 0);
    }
    if (own) {
      EXPECT_FALSE(own->freezeRotation());
      EXPECT_EQ(own->interpolation(), engine::RigidbodyInterpolation::None);
    }
    // The living body is removed at the end of the frame, so its absence can be checked only after
    // a step.
    Step();
    EXPECT_EQ(go->GetComponent<Rigidbody>(), nullptr);  // the living body is gone after the frame
    r->set_enabled(false);
    r->set_enabled(true);  // enabled again: kinematic again
    EXPECT_TRUE(AllKinematic(r, true));
    // Immediate removal keeps this character's colliders and bodies out of the next case, which
    // builds at the same place.
    engine::DestroyImmediate(go);
  }
}

TEST_F(GenericRagdollTest, LayersAtDeath) {
  struct Case {
    const char* name;
    const char* layer;
    bool all;
    int bodies, character;  // expected layers
    std::size_t errors;
  };
  const Case cases[] = {
      {"bodies only", "Water", false, 4, 0, 0},
      {"every object below", "Water", true, 4, 4, 0},
      {"undefined layer", "NoSuchLayer", true, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->Clear();
    GenericRagdoll* r = Character("Hero", {0, 0, 0});
    r->ChangePhysicsLayerOnDie = true;
    r->PhysicsLayerName = c.layer;
    r->ChangeLayerOfAllSubobjects = c.all;
    // Entry 1 is now an empty reference in the middle of the list; bodies 0 and 2 around it must
    // still get their layer.
    engine::DestroyImmediate(r->RagdollRigidbodies[1]->gameObject());  // destroyed since caching
    r->Die();
    EXPECT_EQ(r->RagdollRigidbodies[0]->gameObject()->layer(), c.bodies);
    EXPECT_EQ(r->RagdollRigidbodies[2]->gameObject()->layer(), c.bodies);
    // The character object isn't one of the cached bodies, so its layer changes just in the case
    // that covers all objects below.
    EXPECT_EQ(r->gameObject()->layer(), c.character);
    // The root has no body either. With the undefined layer the expected value is 0 as well, since
    // nothing is moved to another layer.
    EXPECT_EQ(r->RagdollRootObject->layer(), c.all ? c.bodies : 0);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), c.errors);
    engine::DestroyImmediate(r->gameObject());
  }
  log->Clear();
}

TEST_F(GenericRagdollTest, MassScaleWorksFromTheRecordedMasses) {
  GenericRagdoll* r = Character("Hero", {0, 0, 0});
  r->RagdollRigidbodies[0]->set_mass(1);
  r->RagdollRigidbodies[1]->set_mass(2);
  r->RagdollRigidbodies[2]->set_mass(3);
  r->CacheRigidbodiesMass();
  ASSERT_EQ(r->RigidbodyMassDataList.size(), 3u);
  r->RigidbodyMassScale = 2;
  r->ApplyRigidbodyMassScale();
  // The masses 1, 2 and 3 add up to 6, so the total is 12 at scale 2; scaling the current masses a
  // second time would give 24.
  r->ApplyRigidbodyMassScale();  // twice is still twice the recorded masses
  r->SumRigidbodyMass();
  EXPECT_FLOAT_EQ(r->TotalRigidbodyMass, 12);
  EXPECT_FLOAT_EQ(r->RagdollRigidbodies[2]->mass(), 6);
  // This body weighs 1 × 2 = 2 after scaling, so the next total is 12 − 2 = 10.
  engine::DestroyImmediate(r->RagdollRigidbodies[0]->gameObject());
  r->SumRigidbodyMass();  // a destroyed body is skipped
  EXPECT_FLOAT_EQ(r->TotalRigidbodyMass, 10);
}

class GenericRagdollSyncTest : public GenericRagdollTest {
 protected:
  GenericRagdollSyncController* Sync(GenericRagdoll* r) {
    auto* s = r->gameObject()->AddComponent<GenericRagdollSyncController>();
    // Reset is called by hand because the test reads the references it fills, and OtherSync is
    // still left for the test to set.
    s->Reset();  // finds the ragdoll and its scale transform, as when placed
    return s;
  }
};

TEST_F(GenericRagdollSyncTest, MirroredTwinCopiesThePose) {
  GenericRagdoll* a = Character("A", {0, 0, 0});
  GenericRagdoll* b = Character("B", {10, 0, 0});
  auto* sa = Sync(a);
  auto* sb = Sync(b);
  ASSERT_EQ(sa->MyRagdoll.get(), a);
  ASSERT_EQ(sb->ScaleTransform.get(), b->RagdollRootObject->transform()->parent());
  // The link is set on one side, so A is the source and B the copy.
  sa->OtherSync = engine::Ref<GenericRagdollSyncController>(sb);
  // Both ragdolls die first, which leaves B's bodies non-kinematic; the switch to kinematic seen
  // after the step is therefore the work of syncing.
  a->Die();
  b->Die();
  sa->SetIsSyncing(true);
  EXPECT_FALSE(b->RagdollRigidbodies[0]->isKinematic());  // the twin turns puppet a frame later
  Step();
  for (const auto& body : b->RagdollRigidbodies) {
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(body->GetComponent<engine::Collider>()->enabled());
  }
  // The mirroring comes from the negative x scale above the bones, which is why the local
  // positions and rotations below are expected to be equal and not negated.
  EXPECT_EQ(sb->ScaleTransform->localScale().x, -1);
  a->SetRagdollKinematic(true);  // hold the source still so the copy can be compared exactly
  a->RagdollRigidbodies[1]->transform()->set_localPosition({0.5f, 3, 0.25f});
  a->RagdollRigidbodies[1]->transform()->set_localRotation(engine::Quaternion::Euler(0, 0, 30));
  Steps(2);
  EXPECT_EQ(b->RagdollRigidbodies[1]->transform()->localPosition(),
            a->RagdollRigidbodies[1]->transform()->localPosition());
  EXPECT_EQ(b->RagdollRigidbodies[1]->transform()->localRotation(),
            a->RagdollRigidbodies[1]->transform()->localRotation());

  sa->SetIsSyncing(true);  // again: the pairs are rebuilt, not appended
  EXPECT_EQ(sa->MyTransformsList.size(), 3u);
  EXPECT_EQ(sa->OtherTransformsList.size(), 3u);
  sa->SetIsSyncing(false);
  // B's pose is recorded after syncing stops and the source is then moved far away, so any copying
  // that went on would show as a changed position.
  const Vector3 held = b->RagdollRigidbodies[1]->transform()->localPosition();
  a->RagdollRigidbodies[1]->transform()->set_localPosition({0, 9, 0});
  Steps(2);
  EXPECT_EQ(b->RagdollRigidbodies[1]->transform()->localPosition(), held);
}

TEST_F(GenericRagdollSyncTest, TwinWithFewerBodiesPairsUpToTheSmallerCount) {
  GenericRagdoll* a = Character("A", {0, 0, 0}, 3);
  GenericRagdoll* b = Character("B", {10, 0, 0}, 2);
  auto* sa = Sync(a);
  sa->OtherSync = engine::Ref<GenericRagdollSyncController>(Sync(b));
  sa->SetIsSyncing(true);
  // Three bodies against two give two pairs; the third body of A has no partner and is reported in
  // a single warning.
  EXPECT_EQ(sa->MyTransformsList.size(), 2u);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u);
  // These steps run the copying itself with unequal bodies, beyond the building of the pairs.
  Steps(2);
  log->Clear();
}

}  // namespace
