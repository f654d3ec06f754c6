// The composite starter and its forwarding commands.
#include "components/effects/SequenceEffectController.h"

#include "components/effects/CompositeEffect.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Drives a single composite on request or when the component is enabled. Every command passes
// through one null check, which returns the composite behind `_effect` or logs an error naming the
// refused operation, so callers just stop on null. Only a full start rebuilds the step list; the
// other commands act on the composite as it stands.
CompositeEffect* SequenceEffectController::Composite(const char* operation) {
  CompositeEffect* composite = _effect.get();
  if (!composite)
    engine::Log::Error(std::string("SequenceEffectController - ") + operation +
                           ": no CompositeEffect set on \"" + name() + "\"",
                       this);
  return composite;
}

void SequenceEffectController::Execute() {
  CompositeEffect* composite = Composite("Execute");
  if (!composite) return;
  // Caching or setup may destroy the composite, so this reference is tested again before each
  // further call instead of relying on the raw pointer.
  const engine::Ref<CompositeEffect> keep(composite);
  composite->CacheEffectsFromChildren();
  if (keep) keep->Setup();
  if (keep) keep->Execute();
}

void SequenceEffectController::PlayNextEffect() {
  if (CompositeEffect* composite = Composite("PlayNextEffect")) composite->PlayNextEffect();
}

void SequenceEffectController::PlayEffectWithID(const std::string& id) {
  if (CompositeEffect* composite = Composite("PlayEffectWithID")) composite->PlayEffectWithID(id);
}

void SequenceEffectController::OnEnable() {
  if (_executeOnEnable) Execute();
}

ENGINE_REGISTER_TYPE(SequenceEffectController) {
  type.Base<engine::Behaviour>();
  type.Field("_effect", &SequenceEffectController::_effect);
  type.Field("_executeOnEnable", &SequenceEffectController::_executeOnEnable);
  type.Method("Execute", &SequenceEffectController::Execute);
  type.Method("PlayNextEffect", &SequenceEffectController::PlayNextEffect);
  type.Method("PlayEffectWithID", &SequenceEffectController::PlayEffectWithID);
}
