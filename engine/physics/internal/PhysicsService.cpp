// The 3D physics service: worlds by scene, the fixed-step hook that steps them, the
// interpolation pass after the frame's fixed steps, and the moves of roots between scenes.
#include "engine/physics/internal/PhysicsService.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/physics/internal/World.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine::physics_internal {

namespace {
// Every runtime gets its physics service at construction, so it hears every scene created.
[[maybe_unused]] const bool kCreated =
    Runtime::AddCreationHook([](Runtime& rt) { rt.Service<PhysicsService>(); });
}  // namespace

PhysicsService& PhysicsService::Get() { return Runtime::Current().Service<PhysicsService>(); }

PhysicsService* PhysicsService::Find() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->FindService<PhysicsService>() : nullptr;
}

PhysicsService::PhysicsService() {
  layerCollides.fill(0xFFFFFFFFu);
  Runtime& rt = Runtime::Current();
  hooks_.push_back(rt.AddStageHook(
      FrameStage::PhysicsStep, [this] { FixedStep(); }, 0));
  // Interpolated poses are written before anything of step 6 reads transforms.
  hooks_.push_back(rt.AddStageHook(
      FrameStage::PointerEvents, [this] { Interpolate(); }, -1000));
  // After the interface's event pass.
  hooks_.push_back(rt.AddStageHook(
      FrameStage::PointerEvents, [this] { MouseEvents(); }, 10));
  rt.AddSceneHook([this](Scene* scene, bool created) { SceneChanged(scene, created); });
  rt.AddObjectSceneHook([this](GameObject* root, Scene* from, Scene* to) { ObjectMoved(root, from, to); });
}

PhysicsService::~PhysicsService() {
  if (Runtime* rt = Runtime::CurrentOrNull())
    for (int id : hooks_) rt->RemoveStageHook(id);
  for (World* w : order_) w->DetachAll();
  doomed_.clear();
  sceneWorlds_.clear();
  default_.reset();
}

World* PhysicsService::WorldOf(Scene* scene) {
  if (!scene || scene->isTemplateStore()) return nullptr;
  if (ownWorldScenes_.count(scene)) {
    auto& w = sceneWorlds_[scene];
    if (!w) {
      w = std::make_unique<World>(*this, false);
      order_.push_back(w.get());
    }
    return w.get();
  }
  if (!default_) {
    default_ = std::make_unique<World>(*this, true);
    order_.insert(order_.begin(), default_.get());
  }
  return default_.get();
}

World* PhysicsService::ActiveWorld() {
  if (World* w = WorldOf(SceneManager::GetActiveScene())) return w;
  return WorldOf(Runtime::Current().persistentScene);
}

std::vector<World*> PhysicsService::Worlds() const { return order_; }

bool PhysicsService::Owns(const World* world) const {
  return std::find(order_.begin(), order_.end(), world) != order_.end();
}

bool PhysicsService::LayersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return true;
  return (layerCollides[static_cast<std::size_t>(a)] >> b) & 1u;
}

void PhysicsService::SetGravity(const Vector3& g) {
  gravity = g;
  for (World* w : order_) w->GravityChanged();
}

void PhysicsService::StepWorld(World* world, float dt) {
  if (!Owns(world)) return;
  ++stepping_;
  world->Step(dt);
  --stepping_;
  if (Owns(world)) lastStepSync = world->lastSync();
  if (stepping_ == 0) doomed_.clear();
}

void PhysicsService::FixedStep() {
  if (!autoSimulation) return;
  lastSync = {};
  float dt = Time::fixedDeltaTime();
  for (World* w : Worlds()) {
    if (!Owns(w) || !w->autoSimulation) continue;
    StepWorld(w, dt);
    if (Owns(w)) {
      lastSync.bodiesSynced += w->lastSync().bodiesSynced;
      lastSync.collidersSynced += w->lastSync().collidersSynced;
    }
  }
}

void PhysicsService::Interpolate() {
  if (!autoSimulation) return;
  Runtime& rt = Runtime::Current();
  float dt = rt.clock.fixedDeltaTime;
  if (!(dt > 0.0f)) return;
  float alpha = std::clamp(static_cast<float>(rt.clock.fixedAccumulator / dt), 0.0f, 1.0f);
  for (World* w : order_)
    if (w->autoSimulation) w->Interpolate(alpha, dt);
}

void PhysicsService::SceneChanged(Scene* scene, bool created) {
  if (created) {
    // Scenes made at run time (not from the build list) get a world of their own.
    if (scene->buildIndex() < 0 && !scene->isPersistent() && !scene->isTemplateStore())
      ownWorldScenes_.insert(scene);
    return;
  }
  ownWorldScenes_.erase(scene);
  auto it = sceneWorlds_.find(scene);
  if (it == sceneWorlds_.end()) return;
  std::unique_ptr<World> world = std::move(it->second);
  sceneWorlds_.erase(it);
  order_.erase(std::remove(order_.begin(), order_.end(), world.get()), order_.end());
  world->DetachAll();
  if (stepping_ > 0) {
    // It may be the world whose callbacks are running: it goes once the step returns.
    world->doomed = true;
    doomed_.push_back(std::move(world));
  }
}

void PhysicsService::ObjectMoved(GameObject* root, Scene* from, Scene* to) {
  World* target = WorldOf(to);
  for (World* w : Worlds()) {
    if (w == target) continue;
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    w->CollectSubtree(root, bodies, colliders);
    if (bodies.empty() && colliders.empty()) continue;
    for (Collider* c : colliders) w->RemoveCollider(c);
    for (Rigidbody* b : bodies) w->RemoveBody(b);
    if (!target) continue;
    for (Rigidbody* b : bodies) target->AddBody(b);
    for (Collider* c : colliders) target->AddCollider(c);
  }
}

}  // namespace engine::physics_internal
