// Resolution by ID, execution or continuation of the other effect, and completion on its report.
#include "components/effects/ProxyIDEffect.h"

#include "components/effects/CompositeEffect.h"
#include "components/effects/ExternallyEnabledEffect.h"
#include "components/effects/ProxyIDEffectController.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

// Runs another effect that is known only by an ID string, and passes that effect's completion on
// as its own. Setup and CustomExecute each resolve the ID again through the registry, so
// _otherEffect records the last lookup and is not a cache to rely on. When the proxy waits, a
// listener placed on the other effect before it runs brings the completion back. _subscribedTo and
// _didSubscribe record where that listener sits, so that OnDisable can remove it.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

void ProxyIDEffect::SetOtherEffectID(const std::string& id, bool isContinue) {
  _otherEffectID = id;
  _continue = isContinue;
  Setup();
}

void ProxyIDEffect::Setup() {
  SequenceEffectBase::Setup();
  engine::Ref<ProxyIDEffectController> registry = ProxyIDEffectController::Instance();
  if (!registry) {
    engine::Log::Error("ProxyIDEffectController is null - called from " + name(), this);
    return;
  }
  _otherEffect = registry->GetEffect(_otherEffectID);
  if (!_otherEffect) {
    engine::Log::Error("Cannot find Effect with ID = " + Quoted(_otherEffectID) +
                           " - from game object name " + Quoted(name()),
                       this);
    return;
  }
  if (!_requiresOtherEffect || _settingUp) return;
  // Proxies pointing at each other would otherwise set each other up without end.
  _settingUp = true;
  // Clears the flag on every way out of the scope; a flag left true would stop each later Setup
  // before it reached the other effect. With proxies A and B naming each other, A sets up B, B
  // sets up A again, and that inner call ends at the test above.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{_settingUp};
  _otherEffect->Setup();
}

void ProxyIDEffect::CustomExecute() {
  engine::Ref<ProxyIDEffectController> registry = ProxyIDEffectController::Instance();
  if (!registry) {
    engine::Log::Error("ProxyIDEffectController is null - called from " + name(), this);
    return;
  }
  _otherEffect = registry->GetEffect(_otherEffectID);
  // The local copy keeps naming the same effect for the rest of the run, even if a listener
  // re-enters Setup and changes _otherEffect.
  engine::Ref<SequenceEffectBase> other = _otherEffect;
  if (!other) {
    if (!_requiresOtherEffect) {
      ReportExecuted();
      return;
    }
    engine::Log::Error(
        "Cannot find Effect with ID = " + Quoted(_otherEffectID) + " on ProxyIDEffect on " + name(), this);
    return;
  }
  if (_continue) {
    if (auto* external = dynamic_cast<ExternallyEnabledEffect*>(other.get())) {
      external->Continue();
    } else {
      engine::Log::Error("ProxyIDEffect - the effect with ID = " + Quoted(_otherEffectID) + " on " +
                             Quoted(other->name()) +
                             " is not an ExternallyEnabledEffect; nothing to continue from " + name(),
                         this);
    }
    return;
  }
  if (_waitForOtherEffect) {
    // The record and the listener must be in place before Execute, since the other effect may
    // report inside that very call. A listener added later would miss the report, and a record
    // written later would claim a subscription that had already ended.
    _didSubscribe = true;
    _subscribedTo = other;
    other->OnExecuted.AddListener(this, &ProxyIDEffect::OnOtherEffectExecuted);
  }
  if (_resetIfComposite)
    if (auto* composite = dynamic_cast<CompositeEffect*>(other.get())) composite->ResetToFirstStep();
  other->Execute();
  if (!_waitForOtherEffect) ReportExecuted();
}

void ProxyIDEffect::OnOtherEffectExecuted(engine::Ref<SequenceEffectBase> effect) {
  // The listener leaves the effect that reported, so only a new run of the proxy hears it again.
  if (effect) effect->OnExecuted.RemoveListener(this, &ProxyIDEffect::OnOtherEffectExecuted);
  // A report from an effect other than the recorded one leaves the record alone, so the listener
  // still on the recorded effect can be removed later.
  if (_subscribedTo.block() == effect.block()) {
    _subscribedTo = nullptr;
    _didSubscribe = false;
  }
  // Comes last because a listener may run this proxy again inside the report; clearing the record
  // afterwards would wipe out the new run's subscription.
  ReportExecuted();
}

void ProxyIDEffect::Unsubscribe() {
  _didSubscribe = false;
  engine::Ref<SequenceEffectBase> other = _subscribedTo;
  _subscribedTo = nullptr;
  if (other) other->OnExecuted.RemoveListener(this, &ProxyIDEffect::OnOtherEffectExecuted);
}

void ProxyIDEffect::OnDisable() {
  SequenceEffectBase::OnDisable();
  if (_isQuitting) return;
  if (_didSubscribe) Unsubscribe();
}

ENGINE_REGISTER_TYPE(ProxyIDEffect) {
  type.Base<SequenceEffectBase>();
  type.Field("_otherEffectID", &ProxyIDEffect::_otherEffectID);
  type.Field("_continue", &ProxyIDEffect::_continue);
  type.Field("_waitForOtherEffect", &ProxyIDEffect::_waitForOtherEffect);
  type.Field("_resetIfComposite", &ProxyIDEffect::_resetIfComposite);
  type.Field("_requiresOtherEffect", &ProxyIDEffect::_requiresOtherEffect);
  type.Field("_otherEffect", &ProxyIDEffect::_otherEffect);
  type.Property("OtherEffectID", &ProxyIDEffect::OtherEffectID);
}
