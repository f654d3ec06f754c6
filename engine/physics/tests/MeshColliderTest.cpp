// Mesh colliders: triangle index and texture coordinate of hits, convex hulls, re-assigning
// the mesh, meshes on kinematic bodies, and the hull fallback on dynamic bodies.
#include "engine/physics/MeshCollider.h"

#include <gtest/gtest.h>

#include "engine/physics/tests/PhysicsTestKit.h"
#include "engine/render/Mesh.h"

namespace engine::testing {
namespace {

// Casts rays and drops bodies against two small meshes to pin down how a mesh collider behaves as
// triangles and as a convex hull. Quad gives hits whose triangle and uv can be worked out by hand,
// Cube gives a closed shape that can rest on the ground, and Surface places either one in the
// scene. Triangle meshes report an index from 0 up, hulls report -1, and the tests use that number
// to tell which form is in use.
class MeshColliderTest : public PhysicsTest {
 protected:
  // A 2 × 2 quad in the XY plane facing −Z, uv from (0, 0) at the bottom left to (1, 1).
  Mesh* Quad() {
    Mesh* m = Mesh::Create("Quad");
    m->set_vertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    m->set_uv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // The two triangles share the diagonal from bottom left to top right. Triangle 0 is the lower
    // right half and triangle 1 the upper left, and the expected indices in the tests depend on
    // this order.
    m->set_triangles({0, 2, 1, 0, 3, 2});
    return m;
  }
  // A unit cube's eight corners (as a point cloud for a hull).
  Mesh* Cube() {
    Mesh* m = Mesh::Create("Cube");
    std::vector<Vector3> v;
    // Bits 0, 1 and 2 of i choose the sign of x, y and z. For example i = 5 (binary 101) gives
    // (0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i)
      v.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    m->set_vertices(v);
    // Twelve triangles, two for each face. A hull needs only the corners, but the kinematic case
    // further down hits these triangles.
    m->set_triangles({0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7, 0, 4, 1, 1, 4, 5,
                      2, 3, 6, 3, 7, 6, 0, 2, 4, 2, 6, 4, 1, 5, 3, 3, 5, 7});
    return m;
  }
  MeshCollider* Surface(const std::string& name, Mesh* mesh, Vector3 position, bool convex = false) {
    GameObject* go = Make(name);
    go->transform()->set_position(position);
    auto* mc = go->AddComponent<MeshCollider>();
    // The convex flag is set first, so the mesh is assigned with the wanted form already chosen.
    mc->set_convex(convex);
    mc->set_sharedMesh(mesh);
    return mc;
  }
};

TEST_F(MeshColliderTest, HitsReportTriangleAndTextureCoordinate) {
  Surface("Wall", Quad(), {0, 0, 5});
  struct Case {
    Vector3 origin;
    int triangle;
    Vector2 uv;
  };
  // The quad spans -1 to 1, so u = (x + 1) / 2 and v = (y + 1) / 2. The point (0.5, -0.5) gives
  // (0.75, 0.25) and lies below the diagonal, hence triangle 0; (-0.8, 0.2) gives (0.1, 0.6) above
  // it, hence triangle 1.
  const Case cases[] = {
      {{0.5f, -0.5f, 0}, 0, {0.75f, 0.25f}},
      {{-0.5f, 0.5f, 0}, 1, {0.25f, 0.75f}},
      {{-0.8f, 0.2f, 0}, 1, {0.1f, 0.6f}},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.origin, {0, 0, 1}, hit));
    EXPECT_EQ(hit.triangleIndex(), c.triangle);
    EXPECT_NEAR(hit.textureCoord().x, c.uv.x, 1e-4f);
    EXPECT_NEAR(hit.textureCoord().y, c.uv.y, 1e-4f);
    EXPECT_NEAR(hit.distance(), 5.0f, 1e-4f);
    EXPECT_NEAR(hit.normal().z, -1.0f, 1e-4f) << "faces the ray";
  }
  // From behind, the normal faces the ray too.
  RaycastHit back;
  // The quad is hit from both sides. Only the normal turns round; the triangle index stays the
  // same as from the front.
  ASSERT_TRUE(Physics::Raycast({0.5f, -0.5f, 10}, {0, 0, -1}, back));
  EXPECT_NEAR(back.normal().z, 1.0f, 1e-4f);
  EXPECT_EQ(back.triangleIndex(), 0);
}

TEST_F(MeshColliderTest, ConvexHullCollidesAndReportsNoTriangle) {
  MeshCollider* floor = Surface("Floor", Cube(), {0, -0.5f, 0}, true);
  // The scale is applied after the mesh was assigned. Unscaled, the cube ends at x 0.5, so the ray
  // at x 3 hits only if the shape follows the scale. The top face lies at -0.5 + 0.5 = 0.
  floor->transform()->set_localScale({10, 1, 10});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point().y, 0.0f, 0.01f);
  EXPECT_EQ(hit.triangleIndex(), -1);
  EXPECT_NEAR(floor->ClosestPoint({0, 3, 0}).y, 0.0f, 0.01f);
  // A ball of radius 0.5 on a surface at y 0 comes to rest with its centre at 0.5.
  Rigidbody* ball = Body(Ball("Ball", {0, 2, 0}));
  Steps(100);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(MeshColliderTest, AssigningAMeshRebuildsTheShape) {
  MeshCollider* mc = Surface("Wall", Quad(), {0, 0, 5});
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  // The quad ends at x 1, so a ray at x 3 passes beside it until a wider mesh is assigned.
  EXPECT_FALSE(Physics::Raycast({3, 0, 0}, {0, 0, 1}));
  // This is a second mesh that the collider does not know yet. Its vertices reach x 4, so the ray
  // at x 3 starts to hit once it is handed over.
  Mesh* wide = Quad();
  wide->set_vertices({{-4, -1, 0}, {4, -1, 0}, {4, 1, 0}, {-4, 1, 0}});
  EXPECT_FALSE(Physics::Raycast({3, 0, 0}, {0, 0, 1})) << "edits wait for the mesh to be assigned";
  mc->set_sharedMesh(wide);
  EXPECT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}));
  // A null mesh leaves the collider without a shape, so even the ray through the middle finds
  // nothing.
  mc->set_sharedMesh(nullptr);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(MeshColliderTest, MeshOnAKinematicBodyMovesWithIt) {
  MeshCollider* mc = Surface("Door", Quad(), {0, 0, 5});
  Rigidbody* rb = Body(mc->gameObject(), true);
  // The move takes effect in the step that follows. Afterwards world x 10.5 is local x 0.5, the
  // lower right half again, which explains triangle 0 below.
  rb->MovePosition({10, 0, 5});
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({10.5f, -0.5f, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.triangleIndex(), 0);
  EXPECT_EQ(hit.rigidbody(), rb);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(MeshColliderTest, NonConvexMeshOnADynamicBodyFallsBackToItsHull) {
  Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  MeshCollider* mc = Surface("Rock", Cube(), {0, 3, 0});
  Rigidbody* rb = Body(mc->gameObject());
  // The message is already there when the body has been added, before any step runs.
  EXPECT_NE(Problems().find("convex hull"), std::string::npos);
  Steps(100);
  EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.05f);
  // Triangles become usable again once the body is no longer dynamic, and no mesh has to be
  // assigned a second time.
  rb->set_isKinematic(true);
  RaycastHit hit;
  // The ray is kept off the diagonal of the cube's top face (x + z = 0), so it does not land on an
  // edge shared by two triangles.
  ASSERT_TRUE(Physics::Raycast({0.2f, 5, 0.1f}, {0, -1, 0}, hit));
  EXPECT_GE(hit.triangleIndex(), 0) << "a kinematic body keeps the triangles";
}

TEST_F(MeshColliderTest, InstantiatedCopyCollidesWithTheSharedMesh) {
  GameObject* tpl = CreateTemplate("Wall");
  tpl->AddComponent<MeshCollider>()->set_sharedMesh(Quad());
  GameObject* copy = Instantiate(tpl, Vector3(0, 0, 5), Quaternion::identity());
  // The pointers are compared: the copy refers to the same Mesh object and does not get a
  // duplicate.
  EXPECT_EQ(copy->GetComponent<MeshCollider>()->sharedMesh(),
            tpl->GetComponent<MeshCollider>()->sharedMesh());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.5f, -0.5f, 0}, {0, 0, 1}, hit));
  // The hit has to name the copy's collider and not the template's, although both use one mesh.
  EXPECT_EQ(hit.collider(), copy->GetComponent<MeshCollider>());
}

}  // namespace
}  // namespace engine::testing
