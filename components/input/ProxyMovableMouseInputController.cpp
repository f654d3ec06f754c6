// The proxy mouse mover: world points under the mouse on z = 0 and the offsets between them.
#include "components/input/ProxyMovableMouseInputController.h"

#include <cmath>

#include "core/singletons/CameraManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Ray.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace {

// Below this the unit ray runs along the plane: the division would give no point, or one absurdly far.
constexpr float kParallel = 1e-5f;

}  // namespace

void ProxyMovableMouseInputController::Awake() {
  if (!Movable())
    engine::Log::Warning(
        "ProxyMovableMouseInputController - IProxyMovableBehaviour is not set to an IProxyMovable; "
        "nothing is moved",
        this);
}

IProxyMovable* ProxyMovableMouseInputController::Movable() const {
  // Resolved at each use, so a replaced or destroyed component is never called through a stale pointer.
  return IProxyMovableBehaviour ? dynamic_cast<IProxyMovable*>(IProxyMovableBehaviour.get()) : nullptr;
}

bool ProxyMovableMouseInputController::WorldPointAt(const engine::Vector3& screenPosition,
                                                    engine::Vector3& point) {
  engine::Ref<CameraManager> cameras = CameraManager::Instance();
  if (!cameras || !cameras->Camera) {
    if (!_warnedNoCamera)
      engine::Log::Warning("ProxyMovableMouseInputController - no camera in CameraManager; nothing is moved",
                           this);
    _warnedNoCamera = true;
    return false;
  }
  const engine::Ray ray = cameras->Camera->ScreenPointToRay(screenPosition);
  const engine::Vector3 origin = ray.origin();
  const engine::Vector3 direction = ray.direction();
  if (std::abs(direction.z) < kParallel) return false;
  point = origin - direction * (origin.z / direction.z);
  return true;
}

void ProxyMovableMouseInputController::CustomUpdate() {
  if (engine::Input::GetMouseButtonDown(0)) {
    _isDragging = !(CheckPointerOverObjects && engine::EventSystem::IsPointerOverGameObject()) &&
                  WorldPointAt(engine::Input::mousePosition(), _lastWorldPosition);
    return;
  }
  if (!engine::Input::GetMouseButton(0)) {
    _isDragging = false;
    return;
  }
  engine::Vector3 p;
  if (!_isDragging || !WorldPointAt(engine::Input::mousePosition(), p)) return;
  const engine::Vector3 offset = (p - _lastWorldPosition) * Speed;
  _lastWorldPosition = p;
  if (IProxyMovable* movable = Movable()) movable->MoveBy(engine::Vector2(offset.x, offset.y));
}

ENGINE_REGISTER_TYPE(ProxyMovableMouseInputController) {
  using C = ProxyMovableMouseInputController;
  type.Base<GameplayBehaviourBaseUpdateable>();
  type.Field("IProxyMovableBehaviour", &C::IProxyMovableBehaviour);
  type.Field("Speed", &C::Speed);
  type.Field("CheckPointerOverObjects", &C::CheckPointerOverObjects);
}
