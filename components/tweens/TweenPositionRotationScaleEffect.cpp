// The marker-to-marker flight of a transform: the snap and cache at the start, the per-frame
// interpolation of position, rotation and scale, and the end pose.
#include "components/tweens/TweenPositionRotationScaleEffect.h"

#include <string>

#include "core/singletons/CameraManager.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Flies a transform, or an anchored rectangle, between two marker poses. CustomExecute settles the
// target, the base then calls BeginRun to snap and cache the start pose, and WriteFrame and
// WriteEnd blend from that cache towards the end marker as it stands at that moment. The cache
// belongs to the object and not to a run, so a second run started meanwhile replaces the start
// pose the first one blends from.
void TweenPositionRotationScaleEffect::SetTarget(engine::Transform* target) {
  _targetTransform = engine::Ref<engine::Transform>(target);
}

void TweenPositionRotationScaleEffect::CustomExecute() {
  // The camera has to be fetched before the base call, because the base runs BeginRun inside it
  // and BeginRun already reads _targetTransform.
  if (_useCameraManagerTransformAsTarget) {
    if (engine::Ref<CameraManager> cameras = CameraManager::Instance()) {
      _targetTransform = cameras->CameraTransform;
    } else {
      engine::Log::Warning(
          "TweenPositionRotationScaleEffect - _useCameraManagerTransformAsTarget is set on \"" + name() +
              "\" but the scene has no CameraManager; the target stays as it was",
          this);
    }
  }
  TweenEffectBase::CustomExecute();
}

Vector3 TweenPositionRotationScaleEffect::PositionOf(const engine::Transform* t) const {
  return _isPositionLocal ? t->localPosition() : t->position();
}

void TweenPositionRotationScaleEffect::BeginRun(bool animated) {
  std::string missing;
  // Collects the names of unset fields into one comma-separated list, so a run logs a single
  // warning however many are missing.
  auto need = [&missing](bool present, const char* field) {
    if (present) return;
    missing += missing.empty() ? field : std::string(", ") + field;
  };
  need(static_cast<bool>(_targetTransform), "_targetTransform");
  need(static_cast<bool>(_startTransform), "_startTransform");
  need(static_cast<bool>(_endTransform), "_endTransform");
  // The rectangles are asked for in anchored mode only. The three transforms above are asked for
  // in both modes, since rotation and scale are taken from them either way.
  if (_useAnchoredPosition) {
    need(static_cast<bool>(_targetTransformRect), "_targetTransformRect");
    need(static_cast<bool>(_startTransformRect), "_startTransformRect");
    need(static_cast<bool>(_endTransformRect), "_endTransformRect");
  }
  // A comma means at least two names, which picks the verb: "_endTransform is" but
  // "_startTransform, _endTransform are". The run goes on after the warning, so the pointers below
  // are tested one by one and the parts that are set still move.
  if (!missing.empty())
    WarnMissing("TweenPositionRotationScaleEffect",
                missing + (missing.find(',') == std::string::npos ? " is" : " are"));

  engine::Transform* target = _targetTransform.get();
  engine::Transform* start = _startTransform.get();
  engine::RectTransform* targetRect = _targetTransformRect.get();
  engine::RectTransform* startRect = _startTransformRect.get();

  // A zero-duration run skips the snap, because its end pose is written straight after this
  // method.
  if (animated) {
    if (_useAnchoredPosition) {
      if (targetRect && startRect) targetRect->set_anchoredPosition(startRect->anchoredPosition());
    } else if (target && start) {
      if (_isPositionLocal) {
        target->set_localPosition(start->localPosition());
      } else {
        target->set_position(start->position());
      }
    }
    if (target && start) {
      target->set_rotation(start->rotation());
      target->set_localScale(start->localScale());
    }
  }

  const engine::Transform* from = start ? start : target;
  if (from) {
    _startPosition3 = PositionOf(from);
    // The rotation is kept both as a quaternion and as Euler angles, because WriteRotation chooses
    // the form anew at each write from _interpolateRotationInEuler.
    _startRotationQuaternion = from->rotation();
    _startRotationEuler = _startRotationQuaternion.eulerAngles();
    _startScale = from->localScale();
  }
  const engine::RectTransform* fromRect = startRect ? startRect : targetRect;
  _startPosition2 = _useAnchoredPosition && fromRect ? fromRect->anchoredPosition() : Vector2::zero();
}

void TweenPositionRotationScaleEffect::WriteTransformPosition(float factor) {
  engine::Transform* target = _targetTransform.get();
  engine::Transform* end = _endTransform.get();
  if (!target || !end) return;
  // PositionOf and the setters below follow the same flag as the cached start, so both ends of the
  // blend and the write share one space as long as _isPositionLocal keeps its value during the
  // run.
  const Vector3 p = Vector3::Lerp(_startPosition3, PositionOf(end), factor);
  if (_isPositionLocal) {
    target->set_localPosition(p);
  } else {
    target->set_position(p);
  }
}

void TweenPositionRotationScaleEffect::WriteAnchoredPosition(float factor) {
  engine::RectTransform* target = _targetTransformRect.get();
  engine::RectTransform* end = _endTransformRect.get();
  if (!target || !end) return;
  target->set_anchoredPosition(Vector2::Lerp(_startPosition2, end->anchoredPosition(), factor));
}

void TweenPositionRotationScaleEffect::WriteRotation(float factor) {
  engine::Transform* target = _targetTransform.get();
  engine::Transform* end = _endTransform.get();
  if (!target || !end) return;
  const Quaternion endRotation = end->rotation();
  // The two ways differ when a turn crosses zero. From a yaw of 350 to a yaw of 10, the Euler
  // blend passes 180 at factor 0.5, while the spherical one turns 20 degrees in all and passes 0.
  if (_interpolateRotationInEuler) {
    target->set_rotation(
        Quaternion::Euler(Vector3::Lerp(_startRotationEuler, endRotation.eulerAngles(), factor)));
  } else {
    target->set_rotation(Quaternion::Slerp(_startRotationQuaternion, endRotation, factor));
  }
}

void TweenPositionRotationScaleEffect::WriteScale(float factor, float customScale) {
  engine::Transform* target = _targetTransform.get();
  if (!target) return;
  // The custom curve needs no end marker, so the target still scales when _endTransform is
  // missing; the marker blend below is skipped in that case.
  if (_useCustomScaleCurve) {
    target->set_localScale(Vector3::one() * customScale);
  } else if (engine::Transform* end = _endTransform.get()) {
    target->set_localScale(Vector3::Lerp(_startScale, end->localScale(), factor));
  }
}

void TweenPositionRotationScaleEffect::WriteFrame(float fraction) {
  const float f = Ease(fraction);
  if (_useAnchoredPosition) {
    WriteAnchoredPosition(f);
  } else {
    WriteTransformPosition(f);
  }
  WriteRotation(f);
  // The scale curve gets the raw fraction and not f, so its shape over time does not depend on
  // _curve.
  WriteScale(f, ScaleCurve(fraction));
}

// Unlike WriteFrame, which writes one kind of position, this writes the transform position in
// anchored mode too, after the anchored one. The scale curve is read at e: if _curve comes back to
// 0 at its end, e is 0, the pose ends at the cached start and the custom scale is the curve's
// value at 0.
void TweenPositionRotationScaleEffect::WriteEnd() {
  const float e = Ease(1.0f);
  if (_useAnchoredPosition) WriteAnchoredPosition(e);
  WriteTransformPosition(e);
  WriteRotation(e);
  WriteScale(e, ScaleCurve(e));
}

// The cached start pose fields are left out here; BeginRun fills them for each run.
ENGINE_REGISTER_TYPE(TweenPositionRotationScaleEffect) {
  type.Base<TweenEffectBase>();
  type.Field("_targetTransform", &TweenPositionRotationScaleEffect::_targetTransform);
  type.Field("_startTransform", &TweenPositionRotationScaleEffect::_startTransform);
  type.Field("_endTransform", &TweenPositionRotationScaleEffect::_endTransform);
  type.Field("_targetTransformRect", &TweenPositionRotationScaleEffect::_targetTransformRect);
  type.Field("_startTransformRect", &TweenPositionRotationScaleEffect::_startTransformRect);
  type.Field("_endTransformRect", &TweenPositionRotationScaleEffect::_endTransformRect);
  type.Field("_useCameraManagerTransformAsTarget",
             &TweenPositionRotationScaleEffect::_useCameraManagerTransformAsTarget);
  type.Field("_interpolateRotationInEuler", &TweenPositionRotationScaleEffect::_interpolateRotationInEuler);
  type.Field("_useAnchoredPosition", &TweenPositionRotationScaleEffect::_useAnchoredPosition);
  type.Field("_isPositionLocal", &TweenPositionRotationScaleEffect::_isPositionLocal);
  type.Field("_useCustomScaleCurve", &TweenPositionRotationScaleEffect::_useCustomScaleCurve);
  type.Field("_scaleCurve", &TweenPositionRotationScaleEffect::_scaleCurve);
  type.Method("SetTarget", &TweenPositionRotationScaleEffect::SetTarget);
}
