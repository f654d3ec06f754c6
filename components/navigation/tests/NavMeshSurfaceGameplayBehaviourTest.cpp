// Navigation data through a level: added at set-up from the scene or the level's template, kept or
// cleared when the level ends, always cleared at unset-up, and the holders that add nothing.
#include "components/navigation/NavMeshSurfaceGameplayBehaviour.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "components/navigation/NavMeshDataModel.h"
#include "core/levels/LevelDataPrefabSO.h"
#include "core/testing/GameSceneTest.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"

namespace {

using engine::NavMesh;
using engine::NavMeshData;

// Takes navigation data through a level's life and asks the mesh itself whether the data is there.
// Each test gives `LoadWith` a callback that builds the data holder while the scene is configured,
// then drives set-up and, where needed, the win and the unset-up, probing one point with
// `HasData()` in between. Loading alone is expected to add nothing; set-up does that.
class NavMeshSurfaceTest : public core_testing::GameSceneTest {
 protected:
  /// A baked 10 × 10 plane.
  NavMeshData* Plane() {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->set_size({10, 0.2f, 10});
    // The box is 0.2 thick, so a centre at -0.1 puts its top face at height 0, level with the
    // point that `HasData()` probes.
    box->set_center({0, -0.1f, 0});
    std::vector<std::uint8_t> blob;
    std::string error;
    EXPECT_TRUE(engine::NavMeshBuilder::Bake(engine::NavMeshBuilder::Collect(ground, false), {}, blob, error))
        << error;
    // The ground was needed just as input for the bake. With it gone, a later hit can come from
    // the baked blob alone.
    engine::DestroyImmediate(ground);
    NavMeshData* d = engine::CreateAsset<NavMeshData>("Plane");
    d->SetBlob(blob);
    return d;
  }
  static bool HasData() {
    engine::NavMeshHit hit;
    // The plane spans -5 to 5 on both axes, so (1, 0, 1) lies well inside it and a search radius
    // of 1 is enough.
    return NavMesh::SamplePosition({1, 0, 1}, 1.0f, NavMesh::AllAreas, hit);
  }
  /// Loads the game with one navigation behaviour; `holder` builds what it reads.
  NavMeshSurfaceGameplayBehaviour* LoadWith(
      const std::function<void(NavMeshSurfaceGameplayBehaviour*)>& holder) {
    behaviourCount = 0;
    // `holder` is captured by copy, while `surface` is assigned inside the callback, so the return
    // below depends on `Load()` having run it.
    configure = [this, holder] {
      surface = engine::GameObject::Create("Surface")->AddComponent<NavMeshSurfaceGameplayBehaviour>();
      manager->GameplayBehaviourList.push_back(engine::Ref<GameplayBehaviourBase>(surface));
      holder(surface);
    };
    Load();
    return surface;
  }
  NavMeshSurfaceGameplayBehaviour* surface = nullptr;
};

TEST_F(NavMeshSurfaceTest, SceneDataIsKeptThroughAWinAndRemovedAtUnsetup) {
  for (bool clearOnStop : {false, true}) {
    SCOPED_TRACE(clearOnStop ? "cleared on stop" : "kept on stop");
    // Each pass needs a fresh game, since the one before ended in the post-over state.
    Restart();
    LoadWith([this, clearOnStop](NavMeshSurfaceGameplayBehaviour* s) {
      s->ClearNavMeshOnStop = clearOnStop;
      auto* model = engine::GameObject::Create("Level")->AddComponent<NavMeshDataModel>();
      model->NavMeshData = engine::Ref<NavMeshData>(Plane());
    });
    // The holder already exists here, which shows that its presence alone adds no data.
    EXPECT_FALSE(HasData());
    manager->GoToSetup();
    EXPECT_TRUE(HasData());
    manager->GameWon();
    // The win is where the two passes differ: data stays when `ClearNavMeshOnStop` is false and
    // goes when it is true.
    EXPECT_EQ(HasData(), !clearOnStop);
    // Leaves no data in either pass, whatever the flag did at the win.
    logic->ChangeState<GameStatePostOver>();
    EXPECT_FALSE(HasData());
    EXPECT_EQ(log->ExpectNothingUnexpected(), "");
  }
}

TEST_F(NavMeshSurfaceTest, TemplateDataComesFromTheCurrentLevelsTemplate) {
  LoadWith([this](NavMeshSurfaceGameplayBehaviour* s) {
    s->GetNavMeshDataFromCurrentLevelData = true;
    // Emptied so that the template pushed below is the one level the game can pick.
    data->LevelData.clear();
    engine::GameObject* level = engine::GameObject::Create("Level template");
    // The template is inactive and its holder sits on a child, so finding data proves that the
    // lookup reaches into an inactive hierarchy.
    level->SetActive(false);
    engine::GameObject* child = engine::GameObject::Create("Nav", level->transform());
    child->AddComponent<NavMeshDataModel>()->NavMeshData = engine::Ref<NavMeshData>(Plane());
    auto* asset = engine::CreateAsset<LevelDataPrefabSO>("Level");
    asset->LevelData->Prefab = engine::Ref<engine::GameObject>(level);
    data->LevelData.push_back(engine::Ref<LevelDataBaseSO>(asset));
  });
  manager->GoToSetup();
  EXPECT_TRUE(HasData());
  // The direct call has to clear the data as well, without any change of game state.
  surface->ClearNavMeshData();
  EXPECT_FALSE(HasData());
  EXPECT_EQ(log->ExpectNothingUnexpected(), "");
}

// One refusal: the flags choose the data source, whether the scene has a holder and whether that
// holder has data.
struct RefusedCase {
  const char* name;
  bool fromLevel;
  bool model;
  bool withData;
  const char* error;
};

TEST_F(NavMeshSurfaceTest, HoldersWithoutDataLogOneErrorAndAddNothing) {
  // The first row also puts a complete holder in the scene, so its error shows that the level
  // source does not fall back to the scene's data.
  const RefusedCase cases[] = {
      {"text level record", true, true, true,
       "NavMeshSurfaceGameplayBehaviour: the current level is not a template level"},
      {"no holder in the scene", false, false, false,
       "NavMeshSurfaceGameplayBehaviour: no NavMeshDataModel in the scene"},
      {"holder without data", false, true, false,
       "NavMeshSurfaceGameplayBehaviour: the NavMeshDataModel holds no data"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Errors are compared as a whole list, so those of the previous row must not remain.
    log->Clear();
    LoadWith([this, &c](NavMeshSurfaceGameplayBehaviour* s) {
      s->GetNavMeshDataFromCurrentLevelData = c.fromLevel;
      // Returning here leaves the scene without a holder, which is the second row's case.
      if (!c.model) return;
      auto* model = engine::GameObject::Create("Level")->AddComponent<NavMeshDataModel>();
      if (c.withData) model->NavMeshData = engine::Ref<NavMeshData>(Plane());
    });
    manager->GoToSetup();
    EXPECT_FALSE(HasData());
    // Comparing with a list of one checks the text and also that no second error follows.
    EXPECT_EQ(log->Texts(engine::LogLevel::Error), std::vector<std::string>{c.error});
  }
}

}  // namespace
