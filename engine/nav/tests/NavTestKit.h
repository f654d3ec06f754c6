// The navigation tests' world: a 20 × 20 plane with one 4 × 2 × 4 box in its middle (whose top
// is an island no agent can reach), baked when each test starts.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"
#include "engine/object/Destroy.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/EngineTest.h"

namespace engine::testing {

class NavWorldTest : public EngineTest {
 protected:
  NavWorldTest() {
    GameObject* root = Make("Plane");
    auto* ground = root->AddComponent<BoxCollider>();
    ground->set_size({20, 0.2f, 20});
    ground->set_center({0, -0.1f, 0});
    GameObject* box = Make("Obstacle", root->transform());
    box->transform()->set_position({0, 1, 0});
    box->AddComponent<BoxCollider>()->set_size({4, 2, 4});
    std::string error;
    EXPECT_TRUE(NavMeshBuilder::Bake(NavMeshBuilder::Collect(root, false), settings, blob, error)) << error;
    data = CreateAsset<NavMeshData>("Plane");
    data->SetBlob(blob);
    instance = NavMesh::AddNavMeshData(data);
    EXPECT_TRUE(instance.valid());
    DestroyImmediate(root);
  }

  /// An agent standing at `at`.
  NavMeshAgent* Agent(const std::string& name, Vector3 at, float speed = 3.5f) {
    GameObject* go = Make(name);
    go->transform()->set_position(at);
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->set_speed(speed);
    return agent;
  }
  /// Every error logged so far, one per line.
  std::string Errors() const {
    std::string all;
    for (const std::string& t : log->Texts(LogLevel::Error)) all += t + "\n";
    return all;
  }
  /// True when `p` lies inside the box's footprint grown by `margin`.
  static bool InsideObstacle(Vector3 p, float margin = 0) {
    return std::fabs(p.x) < 2 + margin && std::fabs(p.z) < 2 + margin && p.y < 1.5f;
  }

  NavMeshBuildSettings settings;
  std::vector<std::uint8_t> blob;
  NavMeshData* data = nullptr;
  NavMeshDataInstance instance;
};

}  // namespace engine::testing
