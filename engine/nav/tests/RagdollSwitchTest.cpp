// The ragdoll switch flips bodies, colliders and the animator together, both ways, and finds
// them in its subtree when none are listed.
#include "engine/nav/RagdollSwitch.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Animator;
using engine::BoxCollider;
using engine::RagdollSwitch;
using engine::Rigidbody;
using engine::SphereCollider;

// Builds a small character, an animator on the root with a hips object and a head below it, both
// carrying a body and a collider, and drives a ragdoll switch over it. One shared check reads all
// five parts together: on means simulated bodies, enabled colliders and a disabled animator, off
// means the reverse. The first test leaves the switch's lists empty so that it has to search,
// while the second fills them before the switch wakes.
class RagdollSwitchTest : public engine::testing::EngineTest {
 protected:
  RagdollSwitchTest() {
    character = Make("Character");
    animator = character->AddComponent<Animator>();
    engine::GameObject* hips = Make("Hips", character->transform());
    hipsBody = hips->AddComponent<Rigidbody>();
    hipsCollider = hips->AddComponent<BoxCollider>();
    engine::GameObject* head = Make("Head", hips->transform());
    head->transform()->set_localPosition({0, 0.6f, 0});
    headBody = head->AddComponent<Rigidbody>();
    headCollider = head->AddComponent<SphereCollider>();
  }
  void ExpectRagdoll(bool on) {
    for (Rigidbody* b : {hipsBody, headBody}) EXPECT_EQ(b->isKinematic(), !on) << b->name();
    // The casts give the braced list one element type; a box and a sphere collider pointer would
    // not deduce to a common one.
    for (engine::Collider* c :
         {static_cast<engine::Collider*>(hipsCollider), static_cast<engine::Collider*>(headCollider)})
      EXPECT_EQ(c->enabled(), on) << c->name();
    EXPECT_EQ(animator->enabled(), !on);
  }
  engine::GameObject* character;
  Animator* animator;
  Rigidbody *hipsBody, *headBody;
  BoxCollider* hipsCollider;
  SphereCollider* headCollider;
};

TEST_F(RagdollSwitchTest, SwitchesBodiesCollidersAndAnimatorBothWays) {
  auto* rs = character->AddComponent<RagdollSwitch>();
  // Found in the subtree and switched off when it wakes.
  EXPECT_EQ(rs->bodies.size(), 2u);
  EXPECT_EQ(rs->colliders.size(), 2u);
  ExpectRagdoll(false);
  rs->set_ragdoll(true);
  EXPECT_TRUE(rs->ragdoll());
  ExpectRagdoll(true);
  // On, the bodies simulate: the head falls.
  const float y = headBody->transform()->position().y;
  StepSeconds(0.5f);
  EXPECT_LT(headBody->transform()->position().y, y - 0.3f);
  rs->DisableRagdoll();
  ExpectRagdoll(false);
  // Taken after the switch went off, so any speed left over from the fall would show up as
  // movement during the next half second.
  const engine::Vector3 held = headBody->transform()->position();
  StepSeconds(0.5f);
  EXPECT_EQ(headBody->transform()->position(), held) << "kinematic bodies stay";
  rs->EnableRagdoll();
  ExpectRagdoll(true);
}

TEST_F(RagdollSwitchTest, ListedPartsAloneAreSwitchedAndDeadOnesSkipped) {
  // On an active object the switch would wake inside AddComponent, before its lists are filled.
  // Deactivating first delays that until the SetActive(true) below.
  character->SetActive(false);
  auto* rs = character->AddComponent<RagdollSwitch>();
  rs->bodies.emplace_back(headBody);
  rs->colliders.emplace_back(headCollider);
  rs->animator = engine::Ref<Animator>(animator);
  character->SetActive(true);
  EXPECT_TRUE(headBody->isKinematic());
  EXPECT_FALSE(hipsBody->isKinematic()) << "not listed, not touched";
  EXPECT_TRUE(hipsCollider->enabled());
  // The head's body and collider die with their object, which leaves one dead entry in both lists
  // when the switch is flipped next.
  engine::DestroyImmediate(headCollider->gameObject());
  rs->set_ragdoll(true);
  EXPECT_FALSE(animator->enabled());
  EXPECT_EQ(Problems(), "");
}

}  // namespace
