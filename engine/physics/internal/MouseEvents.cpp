// Collider pointer events: OnMouseDown, OnMouseUp and OnMouseUpAsButton, raised after the
// interface's pointer pass from a ray through the main camera at the mouse position.
#include <vector>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/physics/internal/PhysicsService.h"
#include "engine/physics/internal/World.h"
#include "engine/render/Camera.h"
#include "engine/log/Guard.h"
#include "engine/ui/EventSystem.h"

namespace engine::physics_internal {

namespace {

// Returns the nearest hit, which is the front of the list because RayAll sorts by distance. The
// ray reaches no further than the camera's far plane, and null means no main camera or nothing
// hit.
Collider* ColliderUnderMouse() {
  Camera* camera = Camera::main();
  if (!camera) return nullptr;
  Ray ray = camera->ScreenPointToRay(Input::mousePosition());
  World* world = PhysicsService::Get().ActiveWorld();
  auto hits = world->RayAll(ray.origin(), ray.direction(), camera->farClipPlane(),
                            camera->cullingMask() & Physics::DefaultRaycastLayers,
                            PhysicsService::Get().queriesHitTriggers);
  return hits.empty() ? nullptr : hits.front().state->collider;
}

template <class F>
void SendToObject(Collider* collider, F&& call) {
  // Handles are copied before the first call because a callback may add, remove or destroy
  // components. Each is resolved just before its own call, so one destroyed by an earlier callback
  // is skipped.
  std::vector<Ref<Component>> receivers(collider->gameObject()->components().begin(),
                                        collider->gameObject()->components().end());
  for (auto& r : receivers)
    if (Component* c = r.get()) Guarded(c, [&] { call(c); });
}

}  // namespace

void PhysicsService::MouseEvents() {
  if (!mouse) mouse = std::make_unique<MouseState>();
  bool down = Input::GetMouseButtonDown(0);
  bool up = Input::GetMouseButtonUp(0);
  if (!down && !up) return;
  Collider* hovered = ColliderUnderMouse();
  if (down) {
    // A press on the interface belongs to the interface.
    if (hovered && !EventSystem::IsPointerOverGameObject()) {
      mouse->pressed = Ref<Collider>(hovered);
      SendToObject(hovered, [](Component* c) { c->OnMouseDown(); });
    }
  }
  if (up) {
    Ref<Collider> pressed = mouse->pressed;
    // Cleared before the callbacks run, so one press is answered by one release at most.
    mouse->pressed = nullptr;
    if (!pressed) return;
    SendToObject(pressed.get(), [](Component* c) { c->OnMouseUp(); });
    // OnMouseUp may have destroyed the collider, so the handle is tested again. The hovered
    // pointer may be stale after the callbacks and is only compared here, not dereferenced.
    if (pressed && pressed.get() == hovered)
      SendToObject(pressed.get(), [](Component* c) { c->OnMouseUpAsButton(); });
  }
}

}  // namespace engine::physics_internal
