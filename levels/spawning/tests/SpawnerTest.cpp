// Spawners through a game: timed spawning with cycles, first spawn at set-up, stop against unset-up,
// auto-cleaning, zero periods, despawn hand-back; the band ahead of a moving target with its bounded
// fill; the refused set-ups; screen-edge ground points; one-shot and placement spawning; random enables.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "components/relays/IDespawnable.h"
#include "core/testing/GameSceneTest.h"
#include "engine/input/Screen.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "levels/spawning/PositionBasedSpawnerBehaviour.h"
#include "levels/spawning/PositionController.h"
#include "levels/spawning/SpawnHelpers.h"
#include "levels/spawning/SpawnOutOfScreenController.h"
#include "levels/spawning/SpawnerGameplayBehaviour.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

/// A spawned object that keeps the despawn call it was handed.
class DespawnProbe : public engine::Behaviour, public IDespawnable {
 public:
  // Filled when a spawner hands the call over in `Setup`; it stays empty on the template, which no
  // spawner has spawned.
  DespawnAction action;
  void Setup(DespawnAction despawnAction) override { action = std::move(despawnAction); }
  void ExecuteDespawn() override {
    if (action) action(gameObject());
  }
};

// Runs one spawner inside a loaded game. `LoadWith` builds and configures the behaviour, then the
// tests drive set-up, winning and unset-up through `manager` and `logic`, and step time to let
// routines and destruction happen. Calling `SpawnOnce` without a set-up exercises the list
// handling with no timer running.
class SpawnerTest : public core_testing::GameSceneTest {
 public:
  /// An inactive template named `name`.
  GameObject* Template(const std::string& name) {
    GameObject* t = GameObject::Create(name);
    t->SetActive(false);
    return t;
  }
  /// Loads the game with `T` as the only gameplay behaviour; `prepare` fills it in.
  template <class T>
  T* LoadWith(const std::function<void(T*)>& prepare) {
    behaviourCount = 0;
    T* made = nullptr;
    // `made` is captured by reference because the object comes into being only when `Load` runs
    // this function; the pointer is returned after that.
    configure = [this, &made, prepare] {
      made = GameObject::Create("Spawner")->AddComponent<T>();
      manager->GameplayBehaviourList.push_back(Ref<GameplayBehaviourBase>(made));
      prepare(made);
    };
    Load();
    return made;
  }
  // A destroyed object leaves its entry in the list with an empty reference, so this can be lower
  // than the list's size.
  static int Live(const std::vector<Ref<GameObject>>& list) {
    int n = 0;
    for (const auto& g : list) n += g ? 1 : 0;
    return n;
  }
};

// ---- the timed spawner ----

TEST_F(SpawnerTest, ThreeTemplatesAppearOnceEachCycleFirstAtSetupThenEveryThreeSeconds) {
  // Collects the names in spawn order; it lives in the test body because the listener goes on
  // writing to it long after `prepare` has returned.
  std::vector<std::string> names;
  auto* s = LoadWith<SpawnerGameplayBehaviour>([this, &names](SpawnerGameplayBehaviour* sp) {
    sp->UsePrefabList = true;
    sp->UseRandomPrefabListSampling = false;
    for (const char* n : {"A", "B", "C"}) sp->PrefabList.emplace_back(Template(n));
    sp->OnSpawn.AddListener([&names](Ref<GameObject> g) { names.push_back(g->name()); });
  });
  manager->GoToSetup();
  EXPECT_EQ(s->InstanceList.size(), 1u) << "the first spawn is at set-up";
  // Stopping at 2.9 s and then at 3.1 s brackets the 3 s period, so the check does not hang on the
  // exact frame of the spawn.
  StepSeconds(2.9f);
  EXPECT_EQ(s->InstanceList.size(), 1u);
  StepSeconds(0.2f);
  EXPECT_EQ(s->InstanceList.size(), 2u) << "then every 3 s";
  // Seven more periods bring the two copies to nine, which is three full cycles of three
  // templates.
  StepSeconds(3.0f * 7);
  ASSERT_EQ(s->InstanceList.size(), 9u);
  for (std::size_t cycle = 0; cycle < 3; ++cycle) {
    // The order within a cycle is random, so each group of three names is compared as a set. A
    // template that came twice would leave the set one name short.
    std::set<std::string> seen(names.begin() + static_cast<std::ptrdiff_t>(cycle * 3),
                               names.begin() + static_cast<std::ptrdiff_t>(cycle * 3 + 3));
    EXPECT_EQ(seen, (std::set<std::string>{"A(Clone)", "B(Clone)", "C(Clone)"})) << "cycle " << cycle;
  }
  EXPECT_EQ(log->ExpectNothingUnexpected(), "");
}

TEST_F(SpawnerTest, StopKeepsTheObjectsAndUnsetupDestroysThem) {
  auto* s = LoadWith<SpawnerGameplayBehaviour>([this](SpawnerGameplayBehaviour* sp) {
    sp->Prefab = Ref<GameObject>(Template("Coin"));
    sp->SpawnTransform = Ref<engine::Transform>(GameObject::Create("At")->transform());
    sp->SpawnTransform->set_position({1, 2, 3});
  });
  manager->GoToSetup();
  StepSeconds(3.1f);
  // One copy from set-up and one after 3 s.
  ASSERT_EQ(s->InstanceList.size(), 2u);
  EXPECT_EQ(s->InstanceList[0]->transform()->position(), Vector3(1, 2, 3));
  // Winning stops the spawner. The ten seconds that follow would hold three more spawns if the
  // timer were still running.
  manager->GameWon();
  StepSeconds(10.0f);
  EXPECT_EQ(Live(s->InstanceList), 2) << "stopped, objects kept";
  // Keeps its own references, because unset-up clears `InstanceList` and the test still has to see
  // the objects disappear.
  std::vector<Ref<GameObject>> made = s->InstanceList;
  logic->ChangeState<GameStatePostOver>();
  EXPECT_TRUE(s->InstanceList.empty());
  Step();  // the destruction lands at the end of the frame (which also starts the next set-up)
  for (const auto& g : made) EXPECT_FALSE(g) << "destroyed at unset-up";
}

TEST_F(SpawnerTest, AutoCleanDropsDestroyedEntriesOnEveryNthSpawn) {
  struct Case {
    int each;
    std::vector<std::size_t> sizes;  // list size after spawns 1..12, with spawns 3 and 4 destroyed
  };
  // With 10, the tenth spawn makes ten entries and the sweep drops two, leaving 8. With 0, the
  // fifth spawn makes five and its own sweep leaves 3.
  const Case cases[] = {
      {10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 9, 10}},
      {0, {1, 2, 3, 4, 3, 4, 5, 6, 7, 8, 9, 10}},  // 0 or less cleans on every spawn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.each);
    // Starts a fresh game for each case, so that no spawner or log entry from the case before is
    // counted.
    Restart();
    log->Clear();
    auto* s = LoadWith<SpawnerGameplayBehaviour>([this, &c](SpawnerGameplayBehaviour* sp) {
      sp->Prefab = Ref<GameObject>(Template("Coin"));
      sp->AutoClean = true;
      sp->AutoCleanEach = c.each;
    });
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
      // Called directly, with no set-up, so the timed routine adds no copies of its own to the
      // counts.
      s->SpawnOnce();
      // Runs after the fourth spawn. Immediate destruction empties the two references at once, yet
      // the entries stay, so the size is still 4 until a sweep.
      if (i == 3) {
        engine::DestroyImmediate(s->InstanceList[2].get());
        engine::DestroyImmediate(s->InstanceList[3].get());
      }
      EXPECT_EQ(s->InstanceList.size(), c.sizes[i]) << "after spawn " << i + 1;
    }
  }
  // Twenty spawns with AutoCleanEach 10: cleaned after the 10th and the 20th.
  Restart();
  log->Clear();
  auto* s = LoadWith<SpawnerGameplayBehaviour>([this](SpawnerGameplayBehaviour* sp) {
    sp->Prefab = Ref<GameObject>(Template("Coin"));
    sp->AutoClean = true;
  });
  // One copy is lost after spawn 5 and one after spawn 15. The tenth spawn sweeps 10 down to 9,
  // nine more make 18, and the twentieth makes 19 and sweeps it back to 18. The size at 18 both
  // times shows that the counter restarts after a sweep.
  for (int i = 1; i <= 20; ++i) {
    s->SpawnOnce();
    if (i == 5 || i == 15) engine::DestroyImmediate(s->InstanceList.back().get());
    if (i == 9) {
      EXPECT_EQ(s->InstanceList.size(), 9u);
    }
    if (i == 10) {
      EXPECT_EQ(s->InstanceList.size(), 9u);
    }
    if (i == 19) {
      EXPECT_EQ(s->InstanceList.size(), 18u);
    }
    if (i == 20) {
      EXPECT_EQ(s->InstanceList.size(), 18u);
    }
  }
}

TEST_F(SpawnerTest, AZeroPeriodSpawnsOncePerFrame) {
  auto* s = LoadWith<SpawnerGameplayBehaviour>([this](SpawnerGameplayBehaviour* sp) {
    sp->Prefab = Ref<GameObject>(Template("Coin"));
    sp->SpawnPeriod = {0, 0};
  });
  manager->GoToSetup();
  EXPECT_EQ(s->InstanceList.size(), 1u);
  // Each frame adds one copy to the one from set-up, so five frames give 1 + 5 = 6.
  StepFrames(5);
  EXPECT_EQ(s->InstanceList.size(), 6u);
}

TEST_F(SpawnerTest, DespawnablesHandThemselvesBackAndOutliveTheirSpawner) {
  GameObject* coin = nullptr;
  auto* s = LoadWith<SpawnerGameplayBehaviour>([this, &coin](SpawnerGameplayBehaviour* sp) {
    coin = Template("Coin");
    // The probe sits on the template, so each copy carries its own and receives its own despawn
    // call.
    coin->AddComponent<DespawnProbe>();
    sp->Prefab = Ref<GameObject>(coin);
    sp->SpawnPeriod = {1, 1};
  });
  manager->GoToSetup();
  StepSeconds(1.1f);
  ASSERT_EQ(s->InstanceList.size(), 2u);
  // These references turn empty when their object is destroyed, which lets the test watch both
  // copies without keeping them alive.
  Ref<GameObject> first = s->InstanceList[0];
  Ref<GameObject> second = s->InstanceList[1];
  // The spawner still exists, so the call goes through its `Despawn`, which removes the entry as
  // well as the object.
  first->GetComponent<DespawnProbe>()->ExecuteDespawn();
  // The list is already shorter, but the object itself goes only at the end of the frame.
  Step();
  EXPECT_EQ(s->InstanceList.size(), 1u);
  EXPECT_FALSE(first);
  // With the spawner gone, the second copy's call finds its reference to it empty and destroys the
  // copy directly.
  engine::DestroyImmediate(s->gameObject());
  second->GetComponent<DespawnProbe>()->ExecuteDespawn();  // the spawner is gone: no crash, still removed
  Step();
  EXPECT_FALSE(second);
}

TEST_F(SpawnerTest, SetupsWithoutTemplatesAreRefused) {
  struct Case {
    const char* name;
    // Builds one faulty spawner and passes it back through the reference, so timed and band
    // spawners can share the checks below.
    std::function<void(SpawnerTest&, GameplayBehaviourBase*&)> make;
    const char* error;
  };
  const Case cases[] = {
      {"timed, empty list",
       [](SpawnerTest& t, GameplayBehaviourBase*& out) {
         auto* sp = GameObject::Create("S")->AddComponent<SpawnerGameplayBehaviour>();
         sp->UsePrefabList = true;
         out = sp;
         (void)t;
       },
       "SpawnerGameplayBehaviour: PrefabList is empty; nothing will spawn"},
      {"timed, no template",
       [](SpawnerTest&, GameplayBehaviourBase*& out) {
         out = GameObject::Create("S")->AddComponent<SpawnerGameplayBehaviour>();
       },
       "SpawnerGameplayBehaviour: no Prefab; nothing will spawn"},
      {"band, zero axis",
       [](SpawnerTest& t, GameplayBehaviourBase*& out) {
         auto* sp = GameObject::Create("S")->AddComponent<PositionBasedSpawnerBehaviour>();
         sp->TargetPositionAxisMultiplier = Vector3::zero();
         // A template is supplied so that the zero axis is the one thing left to refuse.
         sp->PrefabList.emplace_back(t.Template("Rock"));
         out = sp;
       },
       "PositionBasedSpawnerBehaviour: TargetPositionAxisMultiplier is zero; nothing will spawn"},
      {"band, empty list",
       [](SpawnerTest&, GameplayBehaviourBase*& out) {
         out = GameObject::Create("S")->AddComponent<PositionBasedSpawnerBehaviour>();
       },
       "PositionBasedSpawnerBehaviour: PrefabList is empty; nothing will spawn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    log->Clear();
    behaviourCount = 0;
    GameplayBehaviourBase* made = nullptr;
    configure = [this, &c, &made] {
      c.make(*this, made);
      manager->GameplayBehaviourList.push_back(Ref<GameplayBehaviourBase>(made));
    };
    Load();
    manager->GoToSetup();
    // Longer than the default period of 3 s, so a timer that had started in spite of the refusal
    // would have tried to spawn again.
    StepSeconds(4.0f);
    // Compares the whole list of errors, so a second message or a repeated one fails as well.
    EXPECT_EQ(log->Texts(engine::LogLevel::Error), std::vector<std::string>{c.error});
    EXPECT_EQ(made->transform()->childCount(), 0);
    // A refused set-up must leave no routine behind, not merely spawn nothing.
    EXPECT_EQ(made->runningRoutineCount(), 0u);
  }
}

// ---- the band ahead of a target ----

TEST_F(SpawnerTest, BandFillsAheadOfAMovingTargetWithTheDefaults) {
  GameObject* player = nullptr;
  auto* s = LoadWith<PositionBasedSpawnerBehaviour>([this, &player](PositionBasedSpawnerBehaviour* sp) {
    player = GameObject::Create("Player");
    sp->TargetTransform = Ref<engine::Transform>(player->transform());
    sp->PrefabList.emplace_back(Template("Rock"));
  });
  manager->GoToSetup();
  // Set-up alone must fill the first 50 units ahead of a target that stands at the origin.
  EXPECT_GE(s->LastAxisPosition, 50.0f);
  const std::size_t initial = s->InstanceList.size();
  // Covering 50 units takes at least 50 / 10 = 5 rocks at the widest gap and about 50 / 5 = 10 at
  // the narrowest; the upper bound leaves room for one more.
  EXPECT_GE(initial, 5u);
  EXPECT_LE(initial, 11u);
  // Moving the target by 100 moves the far end of the band to 100 + 50 = 150, which the next
  // frames have to fill.
  player->transform()->set_position({0, 0, 100});
  StepFrames(2);
  EXPECT_GE(s->LastAxisPosition, 150.0f);
  // The rocks are placed 50 ahead of their axis position, so starting from 50 puts the first rock
  // under the same gap rule as the rest.
  float lastZ = 50.0f;
  for (const auto& g : s->InstanceList) {
    const Vector3 p = g->transform()->position();
    // The small margin absorbs float rounding in the difference between two positions.
    EXPECT_GE(p.z - lastZ, 5.0f - 1e-3f);
    EXPECT_LE(p.z - lastZ, 10.0f + 1e-3f);
    EXPECT_LE(std::fabs(p.x), 15.0f);
    EXPECT_LE(std::fabs(p.y - 20.0f), 5.0f);
    EXPECT_EQ(g->transform()->parent(), s->transform());
    lastZ = p.z;
  }
  EXPECT_GE(s->InstanceList.front()->transform()->position().z, 55.0f - 1e-3f);
  // Copied before the state change, because unset-up empties the spawner's own list.
  std::vector<Ref<GameObject>> made = s->InstanceList;
  logic->ChangeState<GameStatePostOver>();
  EXPECT_TRUE(s->InstanceList.empty());
  Step();
  for (const auto& g : made) EXPECT_FALSE(g) << "destroyed at unset-up";
}

TEST_F(SpawnerTest, BandGapOfZeroBecomesOneAndAnEndlessFillStopsWithAnError) {
  auto* s = LoadWith<PositionBasedSpawnerBehaviour>([this](PositionBasedSpawnerBehaviour* sp) {
    sp->PrefabList.emplace_back(Template("Rock"));
    sp->AxisOffsetRange = {0, 0};
    sp->InitialSpawnDistance = 3.0f;
    // With no offset and no sideways or vertical spread, each position depends on the gap alone
    // and can be compared exactly.
    sp->Offset = Vector3::zero();
    sp->HorizontalRange = {0, 0};
    sp->VerticalRange = {0, 0};
  });
  manager->GoToSetup();
  // The spawner writes the corrected gap back into its field. At a gap of 1, a distance of 3 takes
  // rocks at z = 1, 2 and 3.
  EXPECT_EQ(s->AxisOffsetRange.x, 1.0f);
  EXPECT_EQ(s->AxisOffsetRange.y, 1.0f);
  EXPECT_EQ(s->InstanceList.size(), 3u);
  EXPECT_EQ(s->InstanceList.back()->transform()->position(), Vector3(0, 0, 3));

  // At a gap of 1 this distance would need a thousand million rocks, so it is the limit per call
  // that ends the fill.
  s->InitialSpawnDistance = 1.0e9f;
  logic->ChangeState<GameStatePostOver>();
  Step();  // the frame after the unset-up sets the level up again
  EXPECT_EQ(s->InstanceList.size(), 10001u) << "the first spawn and 10000 more, then the fill stops";
  EXPECT_EQ(log->Texts(engine::LogLevel::Error),
            std::vector<std::string>{
                "PositionBasedSpawnerBehaviour: stopped a fill after 10000 spawns in one call"});
}

// ---- screen-edge ground points ----

class SpawnerPlainTest : public engine::testing::EngineTest {
 protected:
  SpawnerPlainTest() { engine::Screen::SetResolution(100, 200); }
  // The screen size is shared by the whole process, so it is put back for the tests that run
  // afterwards.
  ~SpawnerPlainTest() override { engine::Screen::ResetForTest(); }
};

TEST_F(SpawnerPlainTest, EdgePointsOnTheGroundAndRaysThatMissIt) {
  // The factor is 10 / -1 = -10, and the origin minus -10 × (0, -1, 1) is (0, 0, 10).
  EXPECT_EQ(SpawnOutOfScreenController::GetRayPlaneYIntersection(engine::Ray({0, 10, 0}, {0, -1, 1})),
            Vector3(0, 0, 10));
  Vector3 out;
  struct Case {
    Vector3 origin, direction;
    bool meets;
  };
  const Case cases[] = {{{0, 10, 0}, {1, -1, 0}, true},
                        {{0, 10, 0}, {1, 0, 0}, false},    // parallel
                        {{0, 10, 0}, {0, 1, 1}, false},    // away
                        {{0, -2, 0}, {0, -1, 0}, false}};  // below, looking further down
  for (const Case& c : cases) {
    EXPECT_EQ(SpawnOutOfScreenController::TryRayPlaneYIntersection(engine::Ray(c.origin, c.direction), out),
              c.meets);
    // `out` has a meaning only after true, so the misses are not compared. The one hit travels 10
    // down and therefore 10 along x.
    if (c.meets) {
      EXPECT_NEAR(out.x, 10.0f, 1e-4f);
    }
  }

  // A camera looking up: the search fails quietly, no event and no NaN.
  GameObject* camObject = Make("Camera");
  auto* cam = camObject->AddComponent<engine::Camera>();
  camObject->transform()->set_position({0, 10, 0});
  // Tilted up, the view has corner rays that never come down to the ground. One such corner makes
  // `SearchOnce` give up before its first attempt.
  camObject->transform()->set_rotation(engine::Quaternion::Euler(-60, 0, 0));
  auto* finder = Make("Finder")->AddComponent<SpawnOutOfScreenController>();
  finder->Camera = Ref<engine::Camera>(cam);
  int raised = 0;
  finder->OnSpawnPositionReady.AddListener([&raised](Vector3) { ++raised; }, ListenerKey::Address(this, 1));
  EXPECT_FALSE(finder->SearchOnce());
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(Problems(), "");
}

TEST_F(SpawnerPlainTest, TimedSearchFindsFreeGroundJustOutsideTheView) {
  GameObject* ground = Make("Ground");
  auto* box = ground->AddComponent<engine::BoxCollider>();
  box->set_size({400, 0.2f, 400});
  // Puts the top of the 0.2 thick box at y = 0, level with the plane on which the search places
  // its points.
  box->set_center({0, -0.1f, 0});
  GameObject* camObject = Make("Camera");
  auto* cam = camObject->AddComponent<engine::Camera>();
  camObject->transform()->set_position({0, 10, -10});
  // From 10 up and 10 back, looking down at 45 degrees aims the view at the origin, well inside
  // the ground box.
  camObject->transform()->set_rotation(engine::Quaternion::Euler(45, 0, 0));
  auto* finder = Make("Finder")->AddComponent<SpawnOutOfScreenController>();
  finder->Camera = Ref<engine::Camera>(cam);
  std::vector<Vector3> found;
  finder->OnSpawnPositionReady.AddListener([&found](Vector3 p) { found.push_back(p); },
                                           ListenerKey::Address(this, 1));
  // Brings the collider's pose up to date in the physics world before the first query is made.
  engine::Physics::SyncTransforms();
  finder->StartSpawning();
  // Just short of the default delay of 0.5 s.
  StepSeconds(0.45f);
  EXPECT_TRUE(found.empty()) << "the first search waits a delay";
  StepSeconds(1.1f);
  // After 1.55 s in all, the searches at 0.5, 1.0 and 1.5 s have run, and each found a spot on the
  // open ground.
  ASSERT_EQ(found.size(), 3u);
  for (const Vector3& p : found) {
    EXPECT_NEAR(p.y, 0.5f, 1e-4f) << "check point: ground + up offset + radius";
    // Tests the ground point below the check point, since the distance from the edge is measured
    // on the plane y = 0.
    const Vector3 v = cam->WorldToViewportPoint({p.x, 0, p.z});
    const bool outside = v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1 || v.z < 0;
    EXPECT_TRUE(outside) << p.x << "," << p.z;
  }
  finder->CanSpawn = false;
  StepSeconds(1.0f);
  EXPECT_EQ(found.size(), 3u) << "paused searches";
  // Switched on again before stopping, so the silence that follows is due to the stopped routine
  // and not to the pause.
  finder->CanSpawn = true;
  finder->StopSpawning();
  StepSeconds(1.0f);
  EXPECT_EQ(found.size(), 3u) << "stopped";
}

// ---- one-shot, placement and random enables ----

TEST_F(SpawnerPlainTest, OneShotSpawnPlacesAtTheRootOffsetOrLogsAMissingTemplate) {
  auto* one = Make("One")->AddComponent<SpawnObjectBehaviour>();
  one->Execute();
  EXPECT_EQ(log->Texts(engine::LogLevel::Error), std::vector<std::string>{"Prefab to instantiate is null"});
  GameObject* t = Make("Flag");
  t->transform()->set_position({7, 7, 7});
  GameObject* root = Make("Root");
  root->transform()->set_position({1, 0, 0});
  root->transform()->set_localScale({2, 2, 2});
  one->PrefabToInstantiate = Ref<GameObject>(t);
  one->Execute();
  int copies = 0;
  // `Execute` returns nothing, so the copy is looked up by its name among all transforms.
  for (engine::Transform* tr : engine::FindObjectsOfType<engine::Transform>()) {
    if (tr->gameObject()->name() != "Flag(Clone)") continue;
    ++copies;
    EXPECT_EQ(tr->position(), Vector3(7, 7, 7)) << "unchanged without a root";
    EXPECT_EQ(tr->parent(), nullptr);
  }
  EXPECT_EQ(copies, 1);
  one->RootTransform = Ref<engine::Transform>(root->transform());
  one->PositionOffset = {0, 1, 0};
  one->Execute();
  ASSERT_EQ(root->transform()->childCount(), 1);
  // The root's scale of 2 doubles the offset to (0, 2, 0), and its position adds 1 on x.
  EXPECT_EQ(root->transform()->GetChild(0)->position(), Vector3(1, 2, 0)) << "offset in the root's space";
  one->IsPositionOffsetLocal = false;
  one->Execute();
  // The copy is still a child of the root, but neither the root's scale nor its position changes
  // where it stands.
  EXPECT_EQ(root->transform()->GetChild(1)->position(), Vector3(0, 1, 0)) << "offset as a world position";
}

TEST_F(SpawnerPlainTest, PlacementSpawnerUsesItsSourceAndDespawnsLastFirst) {
  GameObject* parent = Make("Parent");
  GameObject* t = Make("Dot");
  t->SetActive(false);
  auto* rings = parent->AddComponent<CirclePositionController>();
  rings->_randomOffsetAxis = Vector3::zero();
  // Zero must create nothing, and seven fills the centre and the whole first ring, indices 0 to 6.
  for (int count : {0, 7}) {
    SCOPED_TRACE(count);
    GameObject* host = Make("Host");
    // Kept inactive while the component is added and filled in, because enabling is what spawns;
    // the fields must be ready before `SetActive(true)`.
    host->SetActive(false);
    auto* spawner = host->AddComponent<PositionSpawnController>();
    spawner->_transform = Ref<engine::Transform>(parent->transform());
    spawner->_prefab = Ref<GameObject>(t);
    spawner->_positionController = Ref<PositionController>(rings);
    spawner->_spawnCount = count;
    host->SetActive(true);
    ASSERT_EQ(parent->transform()->childCount(), count);
    if (count > 0) {
      EXPECT_EQ(parent->transform()->GetChild(0)->position(), Vector3::zero());
      // Index 1 is slot 0 of ring 1, at angle zero, so it lies one spacing of 0.2 along x.
      EXPECT_NEAR(parent->transform()->GetChild(1)->position().x, 0.2f, 1e-5f);
      EXPECT_TRUE(engine::TypeRegistry::InvokeMethod(spawner, "Despawn").ok);
      // The children leave their parent only when the destruction takes effect at the end of the
      // frame.
      Step();
      EXPECT_EQ(parent->transform()->childCount(), 0);
    }
  }
}

TEST_F(SpawnerPlainTest, PlacementSpawnerCountsFromDataAreBounded) {
  GameObject* parent = Make("Parent");
  GameObject* t = Make("Dot");
  t->SetActive(false);
  auto* rings = parent->AddComponent<CirclePositionController>();
  GameObject* host = Make("Host");
  host->SetActive(false);
  auto* spawner = host->AddComponent<PositionSpawnController>();
  spawner->_transform = Ref<engine::Transform>(parent->transform());
  spawner->_prefab = Ref<GameObject>(t);
  spawner->_positionController = Ref<PositionController>(rings);
  // Five above the limit, so the expected count shows that the excess is cut and the spawn is not
  // refused as a whole.
  spawner->_spawnCount = PositionSpawnController::kMaxSpawnCount + 5;
  host->SetActive(true);
  EXPECT_EQ(parent->transform()->childCount(), PositionSpawnController::kMaxSpawnCount);
  EXPECT_EQ(log->Texts(engine::LogLevel::Warning),
            std::vector<std::string>{"PositionSpawnController: _spawnCount cut to 10000"});
}

TEST_F(SpawnerPlainTest, RandomEnablesPickOneOrACountAndWarnOnAnEmptyList) {
  auto* pick = Make("Pick")->AddComponent<EnableRandomObject>();
  pick->Execute();
  EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u);
  GameObject* objs[12];
  for (int i = 0; i < 12; ++i) objs[i] = Make("O" + std::to_string(i));
  pick->GameObjectList = {Ref<GameObject>(objs[0]), Ref<GameObject>(objs[1]), Ref<GameObject>(objs[2])};
  // A draw of 0.5 over three entries gives 1.5, which is index 1, the middle object.
  engine::Random::source().Script(0.5f);
  pick->Execute();
  EXPECT_EQ(pick->EnabledObject.get(), objs[1]);
  EXPECT_FALSE(objs[0]->activeSelf());
  EXPECT_TRUE(objs[1]->activeSelf());
  EXPECT_FALSE(objs[2]->activeSelf());
  // Starts switched off, so finding it active afterwards can only be the work of `Execute`.
  objs[5]->SetActive(false);
  pick->GameObjectList = {Ref<GameObject>(objs[5])};
  pick->Execute();
  EXPECT_TRUE(objs[5]->activeSelf()) << "a list of one activates it";

  struct Case {
    int listSize;
    Vector2Int count;
    int low, high;
  };
  // The second case asks for 8 to 10 out of five objects, so both bounds are the list size, 5.
  const Case cases[] = {{12, {8, 10}, 8, 10}, {5, {8, 10}, 5, 5}};
  for (const Case& c : cases) {
    GameObject* host = Make("Count");
    host->SetActive(false);
    auto* count = host->AddComponent<EnableRandomObjectCount>();
    count->CountToEnable = c.count;
    for (int i = 0; i < c.listSize; ++i) {
      // Everything starts active, so with twelve objects the upper bound holds only if the ones
      // not chosen are switched off.
      objs[i]->SetActive(true);
      count->ObjectList.emplace_back(objs[i]);
    }
    for (int round = 0; round < 10; ++round) {
      // `OnEnable` runs on the change from inactive to active, so each round has to switch the
      // host off first. Ten rounds also show that choices from earlier rounds do not pile up.
      host->SetActive(false);
      host->SetActive(true);
      int active = 0;
      for (int i = 0; i < c.listSize; ++i) active += objs[i]->activeSelf() ? 1 : 0;
      EXPECT_GE(active, c.low);
      EXPECT_LE(active, c.high);
    }
  }
}

}  // namespace
