// Ghost set-up (material copy, frozen pose) and fading.
#include "components/animation/SkinnedMeshRendererAfterImageInstanceController.h"

#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"

// Turns a fresh ghost into a still image of the source animator and later fades it. Setup must
// come first: it makes the private material copy and records its colour and alpha, which the fade
// calls then work from. The copy is owned here and destroyed with the ghost.
void SkinnedMeshRendererAfterImageInstanceController::Setup(engine::Material* material,
                                                            engine::Animator* animator) {
  if (material) {
    if (_material) engine::Destroy(_material.get());  // set up twice: the first copy is not leaked
    _material = engine::Ref<engine::Material>(engine::Material::Copy(material));
    if (_skinnedMeshRenderer) {
      // All slots share the one copy, so a single colour change fades the whole mesh. At least one
      // slot is filled even if the renderer lists none.
      const std::size_t slots = std::max<std::size_t>(1, _skinnedMeshRenderer->sharedMaterials().size());
      _skinnedMeshRenderer->set_sharedMaterials(std::vector<engine::Material*>(slots, _material.get()));
    }
    _startColor = _material->color();
    _startAlpha = _startColor.a;
  } else {
    engine::Log::Warning("SkinnedMeshRendererAfterImageInstanceController - no ghost material given; \"" +
                             name() + "\" keeps its own and does not fade",
                         this);
  }
  if (animator && _animator) {
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    // Speed 0 holds the pose at the normalised time that Play jumps to.
    _animator->set_speed(0);
    _animator->Play(state.fullPathHash, 0, state.normalizedTime);
  }
}

void SkinnedMeshRendererAfterImageInstanceController::UpdateMaterial(float t) {
  if (!_material) return;
  // Computed from the stored alpha, not the last one, so calls do not compound: a start of 0.8 at
  // t = 0.25 gives 0.6.
  _startColor.a = (1 - t) * _startAlpha;
  _material->set_color(_startColor);
}

void SkinnedMeshRendererAfterImageInstanceController::OnDestroy() {
  if (_material) engine::Destroy(_material.get());
}

ENGINE_REGISTER_TYPE(SkinnedMeshRendererAfterImageInstanceController) {
  using T = SkinnedMeshRendererAfterImageInstanceController;
  type.Base<engine::Behaviour>();
  type.Field("_skinnedMeshRenderer", &T::_skinnedMeshRenderer);
  type.Field("_animator", &T::_animator);
}
