// The blend-shape weight tween.
#include "components/tweens/TweenSkinnedMeshRendererBlendShapeEffect.h"

#include <string>

#include "core/utilities/VectorUtilityZyr.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Time.h"

// Tweens one blend-shape weight in a separate routine per StartBlend call. StartBlend checks
// renderer and index once, then BlendCRT writes WeightAt frame by frame until the accumulated time
// reaches the duration, and last the weight at fraction 1. Duration and index are fixed when the
// routine starts, while the renderer, _startEndValue and _curve are read at each write, so changes
// to those reach a running blend.
void TweenSkinnedMeshRendererBlendShapeEffect::StartBlend() {
  engine::SkinnedMeshRenderer* renderer = _skinnedMeshRenderer.get();
  if (!renderer) {
    engine::Log::Warning("TweenSkinnedMeshRendererBlendShapeEffect - _skinnedMeshRenderer is not set on \"" +
                             name() + "\"; nothing blends",
                         this);
    return;
  }
  const engine::Mesh* mesh = renderer->sharedMesh();
  // A renderer without a mesh counts as having 0 blend shapes, so the range check below refuses
  // every index. With 3 shapes it accepts 0 to 2.
  const int count = mesh ? static_cast<int>(mesh->blendShapes().size()) : 0;
  if (_blendShapeIndex < 0 || _blendShapeIndex >= count) {
    engine::Log::Warning("TweenSkinnedMeshRendererBlendShapeEffect - _blendShapeIndex " +
                             std::to_string(_blendShapeIndex) + " is outside the " + std::to_string(count) +
                             " blend shapes of the mesh on \"" + name() + "\"; nothing blends",
                         this);
    return;
  }
  StartRoutine("CRT", BlendCRT(_duration));
}

float TweenSkinnedMeshRendererBlendShapeEffect::WeightAt(float fraction) const {
  // With the default range of 0 to 100, a curve value of 0.25 gives a weight of 25.
  return VectorUtilityZyr::Lerp(_startEndValue, _curve ? _curve->Evaluate(fraction) : fraction);
}

engine::Routine TweenSkinnedMeshRendererBlendShapeEffect::BlendCRT(float duration) {
  const int index = _blendShapeIndex;
  float t = 0.0f;
  while (t < duration) {
    // Looked up again after each wait, because the renderer may go away between two frames.
    // Leaving here also skips the end write.
    engine::SkinnedMeshRenderer* renderer = _skinnedMeshRenderer.get();
    if (!renderer) co_return;
    renderer->SetBlendShapeWeight(index, WeightAt(t / duration));
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  if (engine::SkinnedMeshRenderer* renderer = _skinnedMeshRenderer.get())
    renderer->SetBlendShapeWeight(index, WeightAt(1.0f));
}

ENGINE_REGISTER_TYPE(TweenSkinnedMeshRendererBlendShapeEffect) {
  type.Base<engine::Behaviour>();
  type.Field("_skinnedMeshRenderer", &TweenSkinnedMeshRendererBlendShapeEffect::_skinnedMeshRenderer);
  type.Field("_blendShapeIndex", &TweenSkinnedMeshRendererBlendShapeEffect::_blendShapeIndex);
  type.Field("_startEndValue", &TweenSkinnedMeshRendererBlendShapeEffect::_startEndValue);
  type.Field("_duration", &TweenSkinnedMeshRendererBlendShapeEffect::_duration);
  type.Field("_curve", &TweenSkinnedMeshRendererBlendShapeEffect::_curve);
  type.Method("StartBlend", &TweenSkinnedMeshRendererBlendShapeEffect::StartBlend);
}
