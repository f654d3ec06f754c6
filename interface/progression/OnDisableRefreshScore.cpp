// The display step of a destroyed collectable.
#include "interface/progression/OnDisableRefreshScore.h"

#include "engine/reflect/TypeRegistry.h"
#include "interface/progression/ScoreBridge.h"

// Moves the score display on when the object is destroyed; despite the name, merely disabling it
// does nothing here.
void OnDisableRefreshScore::OnDestroy() {
  if (engine::Ref<ScoreBridge> bridge = ScoreBridge::Instance()) bridge->AddDelayedValueToScore();
}

ENGINE_REGISTER_TYPE(OnDisableRefreshScore) { type.Base<engine::Behaviour>(); }
