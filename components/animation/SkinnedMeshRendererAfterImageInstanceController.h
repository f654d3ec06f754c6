// One ghost of an after-image trail: a frozen pose with its own fading material copy.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"

/// Freezes a copy of the rig in a source animator's pose and fades its material.
class SkinnedMeshRendererAfterImageInstanceController : public engine::Behaviour {
 public:
  /// The ghost's renderer.
  engine::Ref<engine::SkinnedMeshRenderer> _skinnedMeshRenderer;
  /// The ghost's animator.
  engine::Ref<engine::Animator> _animator;
  /// Colour of the material copy at the snapshot (alpha follows the fade).
  engine::Color _startColor;
  /// Alpha of the material copy at the snapshot.
  float _startAlpha = 1;

  /// Gives every slot one copy of `material` and holds `animator`'s layer-0 pose.
  void Setup(engine::Material* material, engine::Animator* animator);
  /// Fades to `t` (0 just taken, 1 gone).
  void UpdateMaterial(float t);
  /// The ghost's own material copy.
  engine::Material* material() const { return _material.get(); }
  /// Destroys the material copy with the ghost.
  void OnDestroy() override;

 private:
  engine::Ref<engine::Material> _material;
};
