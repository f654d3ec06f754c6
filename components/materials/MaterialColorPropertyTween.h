// Tweens a colour property of a material (the shared asset, or a copy of its own) from a start to
// an end colour along a curve, once or looping.
#pragma once

#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

/// `Execute` picks the material (slot `MaterialIndex` of the renderer with `UseMaterialIndex`, else
/// `Material`), copies it once with `CreateMaterialInstance`, and starts the routine "CRT" beside any
/// running one. The copy replaces the picked material on the renderer (slot `MaterialIndex`, or every slot
/// holding `Material`) and is destroyed with the component.
class MaterialColorPropertyTween : public engine::Behaviour {
 public:
  /// `Execute` when enabled.
  bool StartOnEnable = true;
  /// `SetToStart` when disabled.
  bool ResetOnDisable = true;
  /// Animate a copy of the material made for this component instead of the shared asset.
  bool CreateMaterialInstance = false;
  /// The renderer whose slots hold the material (optional without `UseMaterialIndex`).
  engine::Ref<engine::Renderer> Renderer;
  /// The material animated when `UseMaterialIndex` is off.
  engine::Ref<engine::Material> Material;
  /// Take the renderer's shared material in slot `MaterialIndex`.
  bool UseMaterialIndex = false;
  /// Slot of the renderer, with `UseMaterialIndex`.
  int MaterialIndex = 0;
  /// The colour property animated.
  std::string ColorPropertyName = "_TintColor";
  /// Colour at the start of the tween.
  engine::Color StartColor = engine::Color::white();
  /// Colour at the end of the tween.
  engine::Color EndColor = engine::Color::white();
  /// Seconds of scaled time per run; 0 or less ends at `EndColor` at once, also when looping.
  float AnimationTime = 1.0f;
  /// Run again and again, never ending.
  bool LoopTime = false;
  /// Blend factor over the run's fraction (ease-in-out from (0, 0) to (1, 1) by default).
  engine::AnimationCurvePtr Curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

  /// Picks the material and starts a run (a second call runs a second routine beside the first).
  void Execute();
  /// Sets `StartColor` on the animated material, once there is one.
  void SetToStart();
  /// Sets `EndColor` on the animated material, once there is one.
  void SetToEnd();
  /// Sets `StartOnEnable`.
  void SetStartOnEnable(bool value) { StartOnEnable = value; }
  /// The material animated (null before the first `Execute`).
  engine::Material* materialInstance() const { return _materialInstance.get(); }

  /// `Execute` with `StartOnEnable`.
  void OnEnable() override;
  /// `SetToStart` with `ResetOnDisable`.
  void OnDisable() override;
  /// Destroys the copy this component made.
  void OnDestroy() override;

 private:
  engine::Routine Run();
  engine::Material* PickMaterial();
  void ShowCopy(engine::Material* copy);

  engine::Ref<engine::Material> _materialInstance;
  engine::Ref<engine::Material> _ownCopy;
};
