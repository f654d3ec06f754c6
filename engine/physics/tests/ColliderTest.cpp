// Colliders: world bounds, closest points, single-collider rays, geometry and scale changes
// seen by the world at once, enabling, and designer fields surviving a template copy.
#include <gtest/gtest.h>

#include "engine/physics/tests/PhysicsTestKit.h"

namespace engine::testing {
namespace {

// Checks collider geometry through the public component API, with expected numbers that can be
// worked out by hand. Some tests ask a collider directly for bounds, closest points or a ray hit;
// others query the whole world straight after a change, with no simulation step between. The last
// two cover a rejected setting and the copying of component fields from a template.
class ColliderTest : public PhysicsTest {};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Each shape shows a different rule. A unit box turned 45 degrees reaches 2 * 0.5 * 0.70711 =
// 0.70711 along x and z. The ball's radius 0.5 takes the largest scale, 2, while its centre moves
// up by the unscaled y of 1, from 2 to 3. The capsule lies along x, so its height of 4 gives an
// extent of 2 there.
TEST_F(ColliderTest, BoundsCoverTheShapeInWorldSpace) {
  GameObject* turned = Box("Turned", {1, 0, 0});
  turned->transform()->set_rotation(Quaternion::Euler(0, 45, 0));
  GameObject* ball = Ball("Ball", {0, 2, 0});
  ball->transform()->set_localScale({2, 1, 1});
  ball->GetComponent<SphereCollider>()->set_center({0, 1, 0});
  GameObject* pill = Make("Pill");
  auto* capsule = pill->AddComponent<CapsuleCollider>();
  capsule->set_direction(0);
  capsule->set_height(4);
  Bounds b = turned->GetComponent<BoxCollider>()->bounds();
  ExpectNear(b.center, {1, 0, 0});
  ExpectNear(b.extents, {0.70711f, 0.5f, 0.70711f});
  b = ball->GetComponent<SphereCollider>()->bounds();
  ExpectNear(b.center, {0, 3, 0});
  ExpectNear(b.extents, {1, 1, 1});
  b = capsule->bounds();
  ExpectNear(b.extents, {2, 0.5f, 0.5f});
}

// An outside point is pulled to the surface and an inside point comes back unchanged. For the
// capsule, (22, 0.2, 0) is nearest to the core at (20, 0.2, 0), and adding the radius 0.5 gives x
// = 20.5. Above the cap the core ends at y = 0.5, so the surface is at 1.
TEST_F(ColliderTest, ClosestPointOnEachPrimitive) {
  struct Case {
    const char* name;
    Collider* collider;
    Vector3 query;
    Vector3 expected;
  };
  auto* box = Box("Box", {0, 0, 0}, {2, 2, 2})->GetComponent<BoxCollider>();
  auto* ball = Ball("Ball", {10, 0, 0}, 1)->GetComponent<SphereCollider>();
  GameObject* pill = Make("Pill");
  pill->transform()->set_position({20, 0, 0});
  auto* capsule = pill->AddComponent<CapsuleCollider>();  // radius 0.5, core from y −0.5 to 0.5
  const Case cases[] = {
      {"box, outside a face", box, {3, 0.5f, 0}, {1, 0.5f, 0}},
      {"box, outside a corner", box, {3, 3, 3}, {1, 1, 1}},
      {"box, inside", box, {0.2f, 0.3f, 0}, {0.2f, 0.3f, 0}},
      {"sphere, outside", ball, {13, 0, 0}, {11, 0, 0}},
      {"sphere, inside", ball, {10.5f, 0, 0}, {10.5f, 0, 0}},
      {"capsule, beside the core", capsule, {22, 0.2f, 0}, {20.5f, 0.2f, 0}},
      {"capsule, above the cap", capsule, {20, 5, 0}, {20, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(c.collider->ClosestPoint(c.query), c.expected);
  }
  // The bounds of this unturned box are the box itself, so the point drops from y = 5 to the top
  // face at 1.
  ExpectNear(box->ClosestPointOnBounds({0, 5, 0}), {0, 1, 0});
}

TEST_F(ColliderTest, RaycastOnOneColliderIgnoresLayersAndTheSwitch) {
  GameObject* go = Box("Box", {0, 0, 5});
  go->set_layer(2);
  auto* box = go->GetComponent<BoxCollider>();
  box->set_enabled(false);
  RaycastHit hit;
  // The box spans z from 4.5 to 5.5, so a ray of length 10 hits at 4.5, while the length of 4
  // below stops short.
  ASSERT_TRUE(box->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 10));
  EXPECT_NEAR(hit.distance(), 4.5f, 1e-4f);
  EXPECT_EQ(hit.collider(), box);
  EXPECT_FALSE(box->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 4));
  EXPECT_FALSE(box->Raycast(Ray({0, 3, 0}, {0, 0, 1}), hit, 10));
  // Searching all layers rules out the layer as the reason for the miss, leaving the disabled
  // switch.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, Mathf::Infinity, Physics::AllLayers))
      << "disabled: not in the world";
}

// The front face starts at 5 - 0.5 = 4.5. Depth 3 moves it to 5 - 1.5 = 3.5, and a centre at -1 to
// 4 - 0.5 = 3.5. Scale 4 gives 5 - 2 = 3. Scaling the parent by 2 also moves the box to z = 10
// with half depth 1, hence 9.
TEST_F(ColliderTest, GeometryAndScaleChangesReachTheWorldAtOnce) {
  struct Case {
    const char* name;
    void (*change)(GameObject*);
    float distance;  // of a ray from the origin along +Z
  };
  const Case cases[] = {
      {"size",
       [](GameObject* go) {
         go->GetComponent<BoxCollider>()->set_size({1, 1, 3});
       },
       3.5f},
      {"centre",
       [](GameObject* go) {
         go->GetComponent<BoxCollider>()->set_center({0, 0, -1});
       },
       3.5f},
      {"scale",
       [](GameObject* go) {
         go->transform()->set_localScale({1, 1, 4});
       },
       3.0f},
      {"parent scale",
       [](GameObject* go) {
         go->transform()->parent()->set_localScale({1, 1, 2});
       },
       9.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* holder = Make("Holder");
    GameObject* go = Box("Box", {0, 0, 5}, {1, 1, 1}, false, holder->transform());
    RaycastHit hit;
    // This first ray makes the world take in the unchanged box, so the second one has to notice
    // the change.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance(), 4.5f, 1e-4f);
    c.change(go);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance(), c.distance, 1e-3f);
    // Removes this case's box at once, so the next case's ray cannot hit it.
    DestroyImmediate(holder);
  }
}

TEST_F(ColliderTest, CapsuleRefusesAnUnknownAxis) {
  auto* capsule = Make("Pill")->AddComponent<CapsuleCollider>();
  // Axes run from 0 to 2. The setter must keep the previous value, 1, and report a problem that
  // mentions the direction.
  capsule->set_direction(3);
  EXPECT_EQ(capsule->direction(), 1);
  EXPECT_NE(Problems().find("direction"), std::string::npos);
}

// After copying, the box covers y from 1 - 1.5 = -0.5 to 2.5, while the ball ends at 1.5 and the
// capsule along z at 0.5. The probe at y = 2.45 therefore meets the box alone, and a count of one
// also shows that the template added no second box.
TEST_F(ColliderTest, InstantiateCopiesDesignerFields) {
  GameObject* tpl = CreateTemplate("Crate");
  auto* box = tpl->AddComponent<BoxCollider>();
  box->set_size({2, 3, 4});
  box->set_center({0, 1, 0});
  box->set_isTrigger(true);
  auto* rb = tpl->AddComponent<Rigidbody>();
  rb->set_mass(7);
  rb->set_isKinematic(true);
  rb->set_drag(0.5f);
  rb->set_constraints(RigidbodyConstraints::FreezeRotation);
  rb->set_interpolation(RigidbodyInterpolation::Interpolate);
  auto* ball = tpl->AddComponent<SphereCollider>();
  ball->set_radius(1.5f);
  auto* pill = tpl->AddComponent<CapsuleCollider>();
  pill->set_height(5);
  pill->set_direction(2);

  GameObject* copy = Instantiate(tpl);
  auto* cb = copy->GetComponent<BoxCollider>();
  EXPECT_EQ(cb->size(), Vector3(2, 3, 4));
  EXPECT_EQ(cb->center(), Vector3(0, 1, 0));
  EXPECT_TRUE(cb->isTrigger());
  auto* crb = copy->GetComponent<Rigidbody>();
  EXPECT_EQ(crb->mass(), 7);
  EXPECT_TRUE(crb->isKinematic());
  EXPECT_EQ(crb->drag(), 0.5f);
  EXPECT_EQ(crb->constraints(), RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(crb->interpolation(), RigidbodyInterpolation::Interpolate);
  EXPECT_EQ(copy->GetComponent<SphereCollider>()->radius(), 1.5f);
  EXPECT_EQ(copy->GetComponent<CapsuleCollider>()->height(), 5);
  EXPECT_EQ(copy->GetComponent<CapsuleCollider>()->direction(), 2);
  // The copy is in the world with its copied geometry; the template is not.
  EXPECT_EQ(Physics::OverlapSphere({0, 2.45f, 0}, 0.02f).size(), 1u);
  // The link must lead to the copy's own body, not to the template's.
  EXPECT_EQ(cb->attachedRigidbody(), crb);
}

}  // namespace
}  // namespace engine::testing
