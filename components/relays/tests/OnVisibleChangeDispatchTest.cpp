// The visibility relay in the rendering step: a mesh moved out of and back into a camera's view
// reports to the receiver on its parent, and a relay without receiver switches itself off.
#include "components/relays/OnVisibleChangeDispatch.h"

#include <gtest/gtest.h>

#include "components/relays/tests/RelaysTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace relays_testing {
namespace {

using engine::GameObject;

class OnVisibleChangeDispatchTest : public engine::testing::EngineTest {
 protected:
  OnVisibleChangeDispatchTest() {
    Make("Camera")->AddComponent<engine::Camera>();
    cube = engine::Mesh::Create("cube");
    cube->set_vertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}});
    cube->set_triangles({0, 1, 2});
  }
  GameObject* MeshObject(const std::string& name, engine::Transform* parent) {
    GameObject* go = Make(name, parent);
    go->transform()->set_position({0, 0, 10});
    go->AddComponent<engine::MeshFilter>()->set_sharedMesh(cube);
    go->AddComponent<engine::MeshRenderer>();
    return go;
  }
  engine::Mesh* cube;
};

TEST_F(OnVisibleChangeDispatchTest, ReceiverOnAParentHearsEveryChangeOfView) {
  GameObject* enemy = Make("Enemy");
  enemy->AddComponent<VisibleReceiver>();
  GameObject* body = MeshObject("Body", enemy->transform());
  auto* relay = body->AddComponent<OnVisibleChangeDispatch>();
  EXPECT_TRUE(relay->Receiver);
  Step();
  body->transform()->set_position({0, 0, -10});  // behind the camera
  Step();
  Step();
  body->transform()->set_position({0, 0, 20});
  Step();
  EXPECT_EQ(TraceText(), "recv.Visible(true) recv.Visible(false) recv.Visible(true)");
}

TEST_F(OnVisibleChangeDispatchTest, WithoutReceiverTheRelayDisablesItselfAndStaysSilent) {
  GameObject* body = MeshObject("Body", nullptr);
  auto* relay = body->AddComponent<OnVisibleChangeDispatch>();
  EXPECT_FALSE(relay->enabled());
  Step();
  body->transform()->set_position({0, 0, -10});
  Step();
  EXPECT_EQ(TraceText(), "");
  EXPECT_EQ(Problems(), "");
}

}  // namespace
}  // namespace relays_testing
