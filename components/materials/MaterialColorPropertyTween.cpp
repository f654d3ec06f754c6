// Picking, copying and tweening the material colour.
#include "components/materials/MaterialColorPropertyTween.h"

#include <vector>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Blends one colour property of a material from a start to an end colour over time. Execute
// settles which material is animated and keeps it in _materialInstance, which the routine and both
// SetTo methods write to, so those do nothing until an Execute has succeeded. _ownCopy holds a
// copy made here: with copying on, later calls reuse it instead of picking again, and OnDestroy
// destroys it.
engine::Material* MaterialColorPropertyTween::PickMaterial() {
  if (!UseMaterialIndex) return Material.get();
  if (!Renderer) {
    engine::Log::Warning("MaterialColorPropertyTween - UseMaterialIndex needs a Renderer; nothing is tweened",
                         this);
    return nullptr;
  }
  const std::vector<engine::Material*> slots = Renderer->sharedMaterials();
  // Valid slots run from 0 to size - 1: with two materials, index 2 or -1 warns and gives null.
  // ShowCopy relies on this check, since it indexes without one of its own.
  if (MaterialIndex < 0 || MaterialIndex >= static_cast<int>(slots.size())) {
    engine::Log::Warning("MaterialColorPropertyTween - the renderer has no material slot " +
                             std::to_string(MaterialIndex) + "; nothing is tweened",
                         this);
    return nullptr;
  }
  return slots[static_cast<std::size_t>(MaterialIndex)];
}

void MaterialColorPropertyTween::ShowCopy(engine::Material* copy) {
  if (!Renderer) return;
  std::vector<engine::Material*> slots = Renderer->sharedMaterials();
  if (UseMaterialIndex) {
    // The copy is of this slot's material, so it is this slot that must show it.
    slots[static_cast<std::size_t>(MaterialIndex)] = copy;
  } else {
    // The same material may sit in several slots, and all of them must switch. With slots A, B, A
    // and Material A the result is copy, B, copy.
    for (engine::Material*& m : slots)
      if (m && m == Material.get()) m = copy;
  }
  // The edits above touched a local list, so the renderer shows the copy only after this call.
  Renderer->set_sharedMaterials(slots);
}

void MaterialColorPropertyTween::Execute() {
  // Once a copy exists the pick is skipped, because picking by slot would now find the copy itself
  // and copy that. With copying off each call picks anew, so a changed Material or index takes
  // effect.
  if (!CreateMaterialInstance || !_ownCopy) {
    engine::Material* picked = PickMaterial();
    if (!picked) {
      // The slot case has already warned inside PickMaterial, so only an empty Material is
      // reported here.
      if (!UseMaterialIndex)
        engine::Log::Warning("MaterialColorPropertyTween - Material is not set; nothing is tweened", this);
      return;
    }
    if (CreateMaterialInstance) {
      engine::Material* copy = engine::Material::Copy(picked);
      _ownCopy = engine::Ref<engine::Material>(copy);
      ShowCopy(copy);
      _materialInstance = _ownCopy;
    } else {
      _materialInstance = engine::Ref<engine::Material>(picked);
    }
  }
  StartRoutine("CRT", Run());
}

void MaterialColorPropertyTween::SetToStart() {
  if (_materialInstance) _materialInstance->SetColor(ColorPropertyName, StartColor);
}

void MaterialColorPropertyTween::SetToEnd() {
  if (_materialInstance) _materialInstance->SetColor(ColorPropertyName, EndColor);
}

engine::Routine MaterialColorPropertyTween::Run() {
  float t = 0.0f;
  for (;;) {
    // With no length a loop would never leave this check, so a run without length simply ends.
    if (AnimationTime <= 0.0f) {
      SetToEnd();
      co_return;
    }
    // Whole runs are taken off and the remainder kept, so looping does not drift: with
    // AnimationTime 1 and t at 2.3 after a long frame, two passes leave 0.3. Without looping, the
    // first pass writes exactly EndColor and ends.
    while (t >= AnimationTime) {
      if (!LoopTime) {
        SetToEnd();
        co_return;
      }
      t -= AnimationTime;
    }
    if (!_materialInstance) co_return;
    const float fraction = engine::Mathf::Clamp01(t / AnimationTime);
    // Without a curve the blend is linear: 0.5 seconds into a run of 2 gives 0.25, a quarter of
    // the way to EndColor.
    const float k = Curve ? Curve->Evaluate(fraction) : fraction;
    _materialInstance->SetColor(ColorPropertyName, engine::Color::Lerp(StartColor, EndColor, k));
    // Time is added after the write, so the first pass shows fraction 0.
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
}

void MaterialColorPropertyTween::OnEnable() {
  if (StartOnEnable) Execute();
}

void MaterialColorPropertyTween::OnDisable() {
  if (ResetOnDisable) SetToStart();
}

void MaterialColorPropertyTween::OnDestroy() {
  if (_ownCopy) engine::Destroy(_ownCopy.get());
  _ownCopy = nullptr;
  _materialInstance = nullptr;
}

ENGINE_REGISTER_TYPE(MaterialColorPropertyTween) {
  using C = MaterialColorPropertyTween;
  type.Base<engine::Behaviour>();
  type.Field("StartOnEnable", &C::StartOnEnable);
  type.Field("ResetOnDisable", &C::ResetOnDisable);
  type.Field("CreateMaterialInstance", &C::CreateMaterialInstance);
  type.Field("Renderer", &C::Renderer);
  type.Field("Material", &C::Material);
  type.Field("UseMaterialIndex", &C::UseMaterialIndex);
  type.Field("MaterialIndex", &C::MaterialIndex);
  type.Field("ColorPropertyName", &C::ColorPropertyName);
  type.Field("StartColor", &C::StartColor);
  type.Field("EndColor", &C::EndColor);
  type.Field("AnimationTime", &C::AnimationTime);
  type.Field("LoopTime", &C::LoopTime);
  type.Field("Curve", &C::Curve);
  type.Method("Execute", &C::Execute);
  type.Method("SetToStart", &C::SetToStart);
  type.Method("SetToEnd", &C::SetToEnd);
  type.Method("SetStartOnEnable", &C::SetStartOnEnable);
}
