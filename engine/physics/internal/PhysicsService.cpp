// The 3D physics service: worlds by scene, the fixed-step hook that steps them, and the
// interpolation pass after the frame's fixed steps.
#include "engine/physics/internal/PhysicsService.h"

#include <algorithm>

#include "engine/physics/internal/World.h"
#include "engine/runtime/Time.h"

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

PhysicsService::PhysicsService()
    : worlds_([this](bool isDefault) { return std::make_unique<World>(*this, isDefault); }) {
  Runtime& rt = Runtime::Current();
  hooks_.push_back(rt.AddStageHook(
      FrameStage::PhysicsStep, [this] { FixedStep(); }, 0));
  // Interpolated poses are written before anything of step 6 reads transforms.
  hooks_.push_back(rt.AddStageHook(
      FrameStage::PointerEvents, [this] { Interpolate(); }, -1000));
}

PhysicsService::~PhysicsService() {
  if (Runtime* rt = Runtime::CurrentOrNull())
    for (int id : hooks_) rt->RemoveStageHook(id);
}

World* PhysicsService::WorldOf(Scene* scene) { return worlds_.WorldOf(scene); }
World* PhysicsService::ActiveWorld() { return worlds_.ActiveWorld(); }
std::vector<World*> PhysicsService::Worlds() const { return worlds_.Worlds(); }
bool PhysicsService::Owns(const World* world) const { return worlds_.Owns(world); }

void PhysicsService::SetGravity(const Vector3& g) {
  gravity = g;
  for (World* w : Worlds()) w->GravityChanged();
}

void PhysicsService::StepWorld(World* world, float dt) {
  if (!Owns(world)) return;
  worlds_.StepWorld(world, dt);
  if (Owns(world)) lastStepSync = world->lastSync();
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
  float dt = rt.fixedDeltaTime();
  if (!(dt > 0.0f)) return;
  float alpha = std::clamp(static_cast<float>(rt.pendingFixedTime() / dt), 0.0f, 1.0f);
  for (World* w : Worlds())
    if (w->autoSimulation) w->Interpolate(alpha, dt);
}

}  // namespace engine::physics_internal
