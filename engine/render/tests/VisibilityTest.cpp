// Visibility in the rendering step: renderers' world bounds, the frustum test against every
// enabled camera, and the became-visible / became-invisible callbacks.
#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Bounds;
using engine::GameObject;
using engine::Vector3;
using engine::testing::Trace;
using engine::testing::TraceText;

// Steps frames with cameras and renderers in place and checks which visibility callbacks arrive
// and in what order, then compares the world bounds of several renderer kinds. Watcher components
// write their object's name and the event to a trace, which the tests read as text. Moves and
// camera changes count from the next rendering step, so the tests call Step before reading the
// trace. The fixture supplies one camera at the origin and a shared mesh.
class Watcher : public engine::Behaviour {
 public:
  void OnBecameVisible() override { Trace(name() + ".visible"); }
  void OnBecameInvisible() override { Trace(name() + ".invisible"); }
};

// Throws from the callback, to show that one failing component does not keep the others on its
// object from being called.
class ThrowingWatcher : public engine::Behaviour {
 public:
  void OnBecameVisible() override { throw std::runtime_error("boom"); }
};

class VisibilityTest : public engine::testing::EngineTest {
 protected:
  VisibilityTest() {
    cameraObject = Make("Camera");
    camera = cameraObject->AddComponent<engine::Camera>();
    cube = engine::Mesh::Create("cube");
    // Two opposite corners are enough to give the mesh bounds from -0.5 to 0.5 on every axis; the
    // third vertex only completes a triangle.
    cube->set_vertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}});
    cube->set_triangles({0, 1, 2});
  }
  // Builds a visible object whose Watcher sits beside the renderer, so the trace shows that
  // renderer's callbacks under the given name.
  GameObject* MeshObject(const std::string& name, Vector3 at) {
    GameObject* go = Make(name);
    go->transform()->set_position(at);
    go->AddComponent<engine::MeshFilter>()->set_sharedMesh(cube);
    go->AddComponent<engine::MeshRenderer>();
    go->AddComponent<Watcher>();
    return go;
  }
  GameObject* cameraObject;
  engine::Camera* camera;
  engine::Mesh* cube;
};

TEST_F(VisibilityTest, CallbacksFollowTheObjectOutOfAndBackIntoView) {
  GameObject* box = MeshObject("box", {0, 0, 10});
  auto* renderer = box->GetComponent<engine::MeshRenderer>();
  EXPECT_FALSE(renderer->isVisible());  // until the first rendering step
  Step();
  EXPECT_TRUE(renderer->isVisible());
  box->transform()->set_position({0, 0, -10});  // behind the camera
  Step();
  box->transform()->set_position({300, 0, 10});  // far to the side
  Step();
  box->transform()->set_position({0, 0, 2000});  // beyond the far plane
  Step();
  box->transform()->set_position({0, 0, 50});
  Step();
  Step();
  // Three positions out of view in a row report a single change, and the second step in view
  // reports nothing new. Callbacks mark transitions, not states.
  EXPECT_EQ(TraceText(), "box.visible box.invisible box.visible");
}

TEST_F(VisibilityTest, VisibleToAnyEnabledCamera) {
  GameObject* box = MeshObject("box", {0, 0, -10});
  GameObject* back = Make("BackCamera");
  // Half a turn about y makes this camera look along negative z, towards the box that lies behind
  // the main camera.
  back->transform()->set_eulerAngles({0, 180, 0});
  auto* backCamera = back->AddComponent<engine::Camera>();
  Step();
  // Passing true also empties the trace, so the next check sees only what came later.
  EXPECT_EQ(TraceText(true), "box.visible");
  backCamera->set_enabled(false);
  Step();
  EXPECT_EQ(TraceText(true), "box.invisible");
  box->transform()->set_position({0, 0, 10});
  back->SetActive(true);
  backCamera->set_enabled(true);
  // The box is now in front of the main camera, which is off, and behind the one that is on.
  camera->set_enabled(false);
  Step();
  EXPECT_EQ(TraceText(), "");  // the remaining camera does not see it
}

TEST_F(VisibilityTest, CullingMaskHidesLayers) {
  GameObject* box = MeshObject("box", {0, 0, 10});
  box->set_layer(5);
  // Sets every bit except 5, the box's layer. The -1 used later sets them all.
  camera->set_cullingMask(~(1 << 5));
  Step();
  EXPECT_EQ(TraceText(true), "");
  camera->set_cullingMask(-1);
  Step();
  EXPECT_EQ(TraceText(), "box.visible");
}

TEST_F(VisibilityTest, DisablingTheRendererReportsInvisibleButDeactivationDoesNot) {
  GameObject* box = MeshObject("box", {0, 0, 10});
  auto* renderer = box->GetComponent<engine::MeshRenderer>();
  Step();
  renderer->set_enabled(false);
  // The flag drops at once, without waiting for a rendering step.
  EXPECT_FALSE(renderer->isVisible());
  Step();
  renderer->set_enabled(true);
  Step();
  EXPECT_EQ(TraceText(true), "box.visible box.invisible box.visible");
  box->SetActive(false);
  Step();
  box->SetActive(true);
  Step();
  // No invisible event comes from the deactivation, yet reactivating reports visible again. The
  // visible state is therefore forgotten silently.
  EXPECT_EQ(TraceText(), "box.visible");
}

TEST_F(VisibilityTest, NothingToDrawIsNeverVisible) {
  GameObject* empty = Make("empty");
  empty->transform()->set_position({0, 0, 10});
  // There is no MeshFilter and so no mesh, even though the object stands in front of the camera.
  empty->AddComponent<engine::MeshRenderer>();
  empty->AddComponent<Watcher>();
  Step();
  EXPECT_EQ(TraceText(), "");
}

TEST_F(VisibilityTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
  GameObject* box = MeshObject("box", {0, 0, 10});
  box->AddComponent<ThrowingWatcher>();
  box->AddComponent<Watcher>();
  Step();
  // The throwing component was added between two watchers, and both of them still report.
  EXPECT_EQ(TraceText(), "box.visible box.visible");
  EXPECT_EQ(log->Count(engine::LogLevel::Exception), 1u);
}

TEST_F(VisibilityTest, WorldBoundsOfEachRendererKind) {
  GameObject* m = MeshObject("mesh", {1, 2, 3});
  m->transform()->set_localScale({2, 2, 2});
  // A half size of 0.5 doubled by the scale is 1, so the box reaches 1 either side of (1, 2, 3).
  EXPECT_EQ(m->GetComponent<engine::MeshRenderer>()->bounds().min(), Vector3(0, 1, 2));
  EXPECT_EQ(m->GetComponent<engine::MeshRenderer>()->bounds().max(), Vector3(2, 3, 4));

  auto* texture = engine::Texture2D::Create(64, 32);
  // 64 by 32 pixels at 32 pixels per unit make 2 by 1 units. The pivot at (0, 0) puts the corner
  // on the object's position, and flipping mirrors around that pivot, so x then starts at -2.
  auto* sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 64, 32), {0, 0}, 32);
  auto* sr = Make("sprite")->AddComponent<engine::SpriteRenderer>();
  sr->set_sprite(sprite);
  EXPECT_EQ(sr->bounds().min(), Vector3(0, 0, 0));
  EXPECT_EQ(sr->bounds().max(), Vector3(2, 1, 0));
  sr->set_flipX(true);
  EXPECT_EQ(sr->bounds().min(), Vector3(-2, 0, 0));

  auto* line = Make("line")->AddComponent<engine::LineRenderer>();
  line->set_positionCount(2);
  line->SetPosition(0, {0, 0, 0});
  line->SetPosition(1, {4, 0, 0});
  line->set_startWidth(0.5f);
  line->set_endWidth(1.0f);
  // The box around the points grows on every axis by half the largest width: 1.0 / 2 = 0.5, which
  // takes x from -0.5 to 4.5.
  EXPECT_EQ(line->bounds().min(), Vector3(-0.5f, -0.5f, -0.5f));
  EXPECT_EQ(line->bounds().max(), Vector3(4.5f, 0.5f, 0.5f));

  auto* skin = Make("skin")->AddComponent<engine::SkinnedMeshRenderer>();
  skin->set_sharedMesh(cube);
  // The second argument is the full size, so the maximum is 2. It also shows that these bounds win
  // over the mesh's own 0.5.
  skin->set_localBounds(Bounds({0, 0, 0}, {4, 4, 4}));
  EXPECT_EQ(skin->bounds().max(), Vector3(2, 2, 2));
}

}  // namespace

ENGINE_REGISTER_TYPE(Watcher) { type.Base<engine::Behaviour>(); }
ENGINE_REGISTER_TYPE(ThrowingWatcher) { type.Base<engine::Behaviour>(); }
