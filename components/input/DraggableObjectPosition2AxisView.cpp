// Placement and visibility of the two-axis travel range.
#include "components/input/DraggableObjectPosition2AxisView.h"

#include "engine/math/Quaternion.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"

// Draws one straight segment between opposite corners of the controller's limits, as a two-point
// line or a stretched quad. Reset finds the references in the hierarchy and hands over to Setup,
// which places the segment and stores its length. OnEnable reads that stored length to tile the
// view's own material copy, so after a change of limits or plane Setup has to run before the next
// enable for the tiling to match. The slow-down handlers switch the renderers and leave the
// placement alone.
void DraggableObjectPosition2AxisView::Reset() {
  _lineRenderer = engine::Ref<engine::LineRenderer>(GetComponentInChildren<engine::LineRenderer>(true));
  _meshRenderer = engine::Ref<engine::MeshRenderer>(GetComponentInChildren<engine::MeshRenderer>(true));
  _controller = engine::Ref<DraggableObjectPosition2AxisController>(
      GetComponentInParent<DraggableObjectPosition2AxisController>(true));
  _transform = engine::Ref<engine::Transform>(transform());
  Setup();
}

void DraggableObjectPosition2AxisView::Setup() {
  // On this early return the earlier placement and _length stay as they were.
  if (!_controller || (_useLineRenderer && !_lineRenderer)) return;
  const engine::Vector2 a1 = _controller->_axis1PositionLimits, a2 = _controller->_axis2PositionLimits;
  engine::Vector3 a, b;
  switch (_controller->_2axisType) {
    case DraggableObject2AxisType::XY:
      // With the default limits and offset, a is (-10, -10, 0.01) and b is (10, 10, 0.01), so
      // _length becomes about 28.28.
      a = {a1.x, a2.x, _offset};
      b = {a1.y, a2.y, _offset};
      break;
    case DraggableObject2AxisType::XZ:
      a = {a1.x, _offset, a2.x};
      b = {a1.y, _offset, a2.y};
      break;
    default:
      a = {_offset, a1.x, a2.x};
      b = {_offset, a1.y, a2.y};
      break;
  }
  _length = (b - a).magnitude();
  if (_useLineRenderer) {
    _lineRenderer->set_useWorldSpace(true);
    _lineRenderer->set_positionCount(2);
    _lineRenderer->SetPosition(0, a);
    _lineRenderer->SetPosition(1, b);
  } else if (_transform) {
    _transform->set_position(a);
    // Equal corners give a zero vector, which has no direction to look along, so the old rotation
    // is kept.
    if (_length > 0.0f) _transform->set_rotation(engine::Quaternion::LookRotation(b - a));
    // Local z now points from a to b, so the length goes into the z scale. The origin sits at a,
    // not at the middle.
    _transform->set_localScale(engine::Vector3(_width, 1.0f, _length));
  }
}

void DraggableObjectPosition2AxisView::OnEnable() {
  if (!_enabledOnlyInSlowdown) return;
  ShowRenderers(false);
  // One copy for the view's life: a copy per enable would leak one material each time.
  if (_meshRenderer && !_materialInstance && _meshRenderer->sharedMaterial()) {
    // The tiling below is written to this copy, because changing the shared material would alter
    // other renderers that use it.
    _materialInstance =
        engine::Ref<engine::Material>(engine::Material::Copy(_meshRenderer->sharedMaterial()));
    _meshRenderer->set_sharedMaterial(_materialInstance.get());
  }
  if (_materialInstance)
    _materialInstance->set_mainTextureScale(engine::Vector2(_length * _tilingPerUnitFactor, 1.0f));
}

void DraggableObjectPosition2AxisView::OnDestroy() {
  if (_materialInstance) engine::Destroy(_materialInstance.get());
  _materialInstance = {};
}

void DraggableObjectPosition2AxisView::ShowRenderers(bool visible) {
  if (_lineRenderer) _lineRenderer->set_enabled(visible);
  if (_meshRenderer) _meshRenderer->set_enabled(visible);
}

void DraggableObjectPosition2AxisView::OnSlowdownStarted() { ShowRenderers(true); }
void DraggableObjectPosition2AxisView::OnSlowdownFinished() { ShowRenderers(false); }

ENGINE_REGISTER_TYPE(DraggableObjectPosition2AxisView) {
  using C = DraggableObjectPosition2AxisView;
  type.Base<engine::Behaviour>();
  type.Field("_controller", &C::_controller);
  type.Field("_lineRenderer", &C::_lineRenderer);
  type.Field("_meshRenderer", &C::_meshRenderer);
  type.Field("_transform", &C::_transform);
  type.Field("_useLineRenderer", &C::_useLineRenderer);
  type.Field("_width", &C::_width);
  type.Field("_offset", &C::_offset);
  type.Field("_enabledOnlyInSlowdown", &C::_enabledOnlyInSlowdown);
  type.Field("_tilingPerUnitFactor", &C::_tilingPerUnitFactor);
  type.Field("_length", &C::_length);
  type.Method("Setup", &C::Setup);
  type.Method("OnSlowdownStarted", &C::OnSlowdownStarted);
  type.Method("OnSlowdownFinished", &C::OnSlowdownFinished);
  type.Reset(&C::Reset);
}
