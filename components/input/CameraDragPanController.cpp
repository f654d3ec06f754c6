// Camera panning by a drag between two screen points on the pan plane.
#include "components/input/CameraDragPanController.h"

#include <cmath>

#include "core/singletons/CameraManager.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace {

// Below this the unit ray runs along the plane: the division would give no point, or one absurdly far.
constexpr float kParallel = 1e-5f;

int AxisOf(PanModeType mode) {
  switch (mode) {
    case PanModeType::XY:
      return 2;
    case PanModeType::YZ:
      return 0;
    case PanModeType::XZ:
    default:
      return 1;
  }
}

// The ray's point on the plane where coordinate `axis` is 0; false when the ray runs parallel to it.
bool PointOnPlane(const engine::Ray& ray, int axis, engine::Vector3& point) {
  const engine::Vector3 origin = ray.origin();
  const engine::Vector3 direction = ray.direction();
  if (std::abs(direction[axis]) < kParallel) return false;
  point = origin - direction * (origin[axis] / direction[axis]);
  return true;
}

}  // namespace

void CameraDragPanController::Drag(engine::Vector3 lastPos, engine::Vector3 currentPos) {
  engine::Ref<CameraManager> cameras = CameraManager::Instance();
  if (!_cameraTransform || !cameras || !cameras->Camera) {
    if (!_warned)
      engine::Log::Warning(
          "CameraDragPanController - no camera or camera transform; the camera is not panned", this);
    _warned = true;
    return;
  }
  engine::Camera* camera = cameras->Camera.get();
  const int axis = AxisOf(_panMode);
  engine::Vector3 from, to;
  if (!PointOnPlane(camera->ScreenPointToRay(engine::Vector3(lastPos.x, lastPos.y, 0.0f)), axis, from) ||
      !PointOnPlane(camera->ScreenPointToRay(engine::Vector3(currentPos.x, currentPos.y, 0.0f)), axis, to))
    return;
  engine::Vector3 p = _cameraTransform->position() + (from - to) * _dragFactor;
  for (int i = 0; i < 3; ++i) p[i] = engine::Mathf::Clamp(p[i], _cameraLimitsMin[i], _cameraLimitsMax[i]);
  _cameraTransform->set_position(p);
}

ENGINE_ENUM_VALUES(PanModeType, XY, XZ, YZ)

ENGINE_REGISTER_TYPE(CameraDragPanController) {
  using C = CameraDragPanController;
  type.Base<engine::Behaviour>();
  type.Field("_cameraTransform", &C::_cameraTransform);
  type.Field("_dragFactor", &C::_dragFactor);
  type.Field("_panMode", &C::_panMode);
  type.Field("_cameraLimitsMin", &C::_cameraLimitsMin);
  type.Field("_cameraLimitsMax", &C::_cameraLimitsMax);
}
