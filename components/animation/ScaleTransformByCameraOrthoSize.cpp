// The one-time camera-size scaling.
#include "components/animation/ScaleTransformByCameraOrthoSize.h"

#include "core/singletons/CameraManager.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"

// Multiplies a transform's scale once, at start, by the ratio of the shared camera's orthographic
// size to a reference size. The camera comes from the camera manager's instance, so both must
// exist by the time this runs; otherwise a warning is logged and the scale stays.
void ScaleTransformByCameraOrthoSize::Start() {
  if (!TransformToScale) return;
  engine::Ref<CameraManager> manager = CameraManager::Instance();
  if (!manager || !manager->Camera) {
    engine::Log::Warning("ScaleTransformByCameraOrthoSize on '" + gameObject()->name() + "' finds no camera.",
                         this);
    return;
  }
  // Written as a negated comparison so that NaN is refused along with 0 and negative sizes, before
  // the division below.
  if (!(ReferenceOrthoSizeForDefaultScale > 0.0f)) {
    engine::Log::Warning("ScaleTransformByCameraOrthoSize on '" + gameObject()->name() +
                             "' needs a ReferenceOrthoSizeForDefaultScale above 0; the scale is kept.",
                         this);
    return;
  }
  // A camera size of 30 against a reference of 20 multiplies each axis by 1.5.
  TransformToScale->set_localScale(TransformToScale->localScale() *
                                   (manager->Camera->orthographicSize() / ReferenceOrthoSizeForDefaultScale));
}

ENGINE_REGISTER_TYPE(ScaleTransformByCameraOrthoSize) {
  using C = ScaleTransformByCameraOrthoSize;
  type.Base<engine::Behaviour>();
  type.Field("TransformToScale", &C::TransformToScale);
  type.Field("ReferenceOrthoSizeForDefaultScale", &C::ReferenceOrthoSizeForDefaultScale);
}
