// Execute with its skip rule and nesting guard, and the enable-time registration and execution.
#include "components/effects/SequenceEffectBase.h"

#include "components/effects/ProxyIDEffectController.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

// Number of `Execute` calls on the stack right now (main thread only).
int g_executeDepth = 0;
// Set when a call went too deep; every `Execute` is refused until the outermost call has returned, so a
// loop cannot start again while its stack unwinds.
bool g_executeRefused = false;

struct DepthScope {
  DepthScope() { ++g_executeDepth; }
  ~DepthScope() {
    if (--g_executeDepth == 0) g_executeRefused = false;
  }
};

}  // namespace

int SequenceEffectBase::ExecuteDepth() { return g_executeDepth; }

void SequenceEffectBase::Execute() {
  if (g_executeRefused) return;
  if (g_executeDepth >= kMaxExecuteDepth) {
    g_executeRefused = true;
    engine::Log::Error("SequenceEffectBase - Execute nested " + std::to_string(g_executeDepth) +
                           " deep on \"" + name() +
                           "\": a sequence loops back onto itself without waiting; no effect runs until the "
                           "outermost Execute returns",
                       this);
    return;
  }
  DepthScope depth;
  OnPreExecute.Invoke();
  if (_shouldSkip) {
    ReportExecuted();
    return;
  }
  CustomExecute();
}

void SequenceEffectBase::OnEnable() {
  if (_register) {
    if (engine::Ref<ProxyIDEffectController> registry = ProxyIDEffectController::Instance())
      registry->Register(this);
  }
  if (_executeInEnable) {
    Setup();
    Execute();
  }
}

void SequenceEffectBase::OnDisable() {
  if (_isQuitting) return;
  if (engine::Ref<ProxyIDEffectController> registry = ProxyIDEffectController::Instance())
    registry->Unregister(this);
}

void SequenceEffectBase::Start() { OnExecuted.AddListener(this, &SequenceEffectBase::RaiseOnExecute); }

void SequenceEffectBase::RaiseOnExecute(engine::Ref<SequenceEffectBase>) { OnExecute.Invoke(); }

ENGINE_REGISTER_TYPE(SequenceEffectBase) {
  type.Base<engine::Behaviour>();
  type.Field("_executeInEnable", &SequenceEffectBase::_executeInEnable);
  type.Field("_id", &SequenceEffectBase::_id);
  type.Field("_register", &SequenceEffectBase::_register);
  type.Field("_shouldSkip", &SequenceEffectBase::_shouldSkip);
  type.Field("OnPreExecute", &SequenceEffectBase::OnPreExecute);
  type.Field("OnExecute", &SequenceEffectBase::OnExecute);
  type.Property("ID", &SequenceEffectBase::ID);
  type.Method("Execute", &SequenceEffectBase::Execute);
  type.Method("Setup", &SequenceEffectBase::Setup);
  type.Method("SetShouldSkip", &SequenceEffectBase::SetShouldSkip);
}
