// The step-jump effect.
#include "components/effects/GoToSequenceStepIDEffect.h"

#include "components/effects/CompositeEffect.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Sends a composite to another of its steps when this effect's turn comes. The target comes from
// SetupData or the registered fields, Setup may swap in a composite found from the own object
// upwards, and CustomExecute uses whatever reference is held at that moment. With
// _cacheCompositeEffect set, a composite given to SetupData therefore lasts only until the next
// Setup.
void GoToSequenceStepIDEffect::SetupData(::CompositeEffect* compositeEffect,
                                         const std::string& sequenceEffectStepID) {
  _compositeEffect = engine::Ref<::CompositeEffect>(compositeEffect);
  _sequenceEffectStepID = sequenceEffectStepID;
}

void GoToSequenceStepIDEffect::Setup() {
  SequenceEffectBase::Setup();
  // The lookup result is stored without a check; a failed search surfaces later, as the error in
  // CustomExecute.
  if (_cacheCompositeEffect)
    _compositeEffect = engine::Ref<::CompositeEffect>(GetComponentInParent<::CompositeEffect>());
}

void GoToSequenceStepIDEffect::CustomExecute() {
  ::CompositeEffect* composite = _compositeEffect.get();
  // Leaving here also skips ReportExecuted, so _callOnExecute completes nothing without a
  // composite.
  if (!composite) {
    engine::Log::Error("GoToSequenceStepIDEffect - no CompositeEffect to steer on \"" + name() + "\"", this);
    return;
  }
  if (_useSequenceEffectBase) {
    composite->PlayEffect(_sequenceEffectBase);
  } else {
    composite->PlayEffectWithID(_sequenceEffectStepID);
  }
  if (_callOnExecute) ReportExecuted();
}

ENGINE_REGISTER_TYPE(GoToSequenceStepIDEffect) {
  type.Base<SequenceEffectBase>();
  type.Field("_compositeEffect", &GoToSequenceStepIDEffect::_compositeEffect);
  type.Field("_sequenceEffectStepID", &GoToSequenceStepIDEffect::_sequenceEffectStepID);
  type.Field("_callOnExecute", &GoToSequenceStepIDEffect::_callOnExecute);
  type.Field("_useSequenceEffectBase", &GoToSequenceStepIDEffect::_useSequenceEffectBase);
  type.Field("_sequenceEffectBase", &GoToSequenceStepIDEffect::_sequenceEffectBase);
  type.Field("_cacheCompositeEffect", &GoToSequenceStepIDEffect::_cacheCompositeEffect);
  type.Property("SequenceEffectStepID", &GoToSequenceStepIDEffect::SequenceEffectStepID);
}
