// The 2D physics service: worlds by scene and the fixed-step hook that steps them after the
// 3D worlds.
#include "engine/physics2d/internal/Physics2DService.h"

#include "engine/physics2d/internal/World2D.h"
#include "engine/runtime/Time.h"

namespace engine::physics2d_internal {

namespace {
// Every runtime gets its 2D service at construction, so it hears every scene created.
[[maybe_unused]] const bool kCreated =
    Runtime::AddCreationHook([](Runtime& rt) { rt.Service<Physics2DService>(); });
}  // namespace

Physics2DService& Physics2DService::Get() { return Runtime::Current().Service<Physics2DService>(); }

Physics2DService::Physics2DService() : worlds_([this](bool) { return std::make_unique<World2D>(*this); }) {
  // After the 3D worlds.
  hooks_.push_back(Runtime::Current().AddStageHook(
      FrameStage::PhysicsStep, [this] { FixedStep(); }, 1));
}

Physics2DService::~Physics2DService() {
  if (Runtime* rt = Runtime::CurrentOrNull())
    for (int id : hooks_) rt->RemoveStageHook(id);
}

World2D* Physics2DService::WorldOf(Scene* scene) { return worlds_.WorldOf(scene); }
World2D* Physics2DService::ActiveWorld() { return worlds_.ActiveWorld(); }
std::vector<World2D*> Physics2DService::Worlds() const { return worlds_.Worlds(); }
bool Physics2DService::Owns(const World2D* w) const { return worlds_.Owns(w); }
void Physics2DService::StepWorld(World2D* world, float dt) { worlds_.StepWorld(world, dt); }

void Physics2DService::SetGravity(const Vector2& g) {
  gravity = g;
  for (World2D* w : Worlds()) w->GravityChanged();
}

void Physics2DService::FixedStep() {
  if (!autoSimulation) return;
  float dt = Time::fixedDeltaTime();
  for (World2D* w : Worlds())
    if (Owns(w) && w->autoSimulation) StepWorld(w, dt);
}

}  // namespace engine::physics2d_internal
