// Following the colour scheme from start or while enabled.
#include "components/colour/SceneColorSetupObjectBase.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Keeps an object's colours in step with the current scheme by listening to the colour runtime.
// SetupType decides whether Start or OnEnable calls Follow, and Unfollow undoes it on disable or
// destruction.
ENGINE_ENUM_VALUES(SceneColorSetupType, Start, EnableDisable)

void SceneColorSetupObjectBase::Start() {
  if (SetupType == SceneColorSetupType::Start) Follow();
}

void SceneColorSetupObjectBase::OnEnable() {
  if (SetupType == SceneColorSetupType::EnableDisable) Follow();
}

void SceneColorSetupObjectBase::OnDisable() {
  if (SetupType == SceneColorSetupType::EnableDisable) Unfollow();
}

void SceneColorSetupObjectBase::OnDestroy() { Unfollow(); }

void SceneColorSetupObjectBase::Follow() {
  // Refreshing first gives the object its colours even when no runtime is found.
  RefreshColors();
  engine::Ref<ColorRuntimeManager> runtime = ColorRuntimeManager::Instance();
  if (!runtime) {
    engine::Log::Error(
        "SceneColorSetupObjectBase - no ColorRuntimeManager in the scene; the colours will not follow "
        "scheme changes",
        this);
    return;
  }
  runtime->OnColorDataChanged.AddListener(this, &SceneColorSetupObjectBase::RefreshColors);
  // Remembers the runtime actually joined, so Unfollow leaves that one without another lookup.
  _followed = runtime;
}

void SceneColorSetupObjectBase::Unfollow() {
  // An empty _followed makes repeated calls harmless, such as OnDestroy after OnDisable.
  if (_isQuitting || !_followed) return;
  _followed->OnColorDataChanged.RemoveListener(this, &SceneColorSetupObjectBase::RefreshColors);
  _followed = nullptr;
}

ENGINE_REGISTER_TYPE(SceneColorSetupObjectBase) {
  type.Base<engine::Behaviour>();
  type.Field("SetupType", &SceneColorSetupObjectBase::SetupType);
  type.Method("RefreshColors", &SceneColorSetupObjectBase::RefreshColors);
}
