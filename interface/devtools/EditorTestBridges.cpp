// The key-binding bridges' combo check and registration.
#include "interface/devtools/EditorTestBridges.h"

#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"

// Decides whether a bridge's bindings may act, and publishes each bridge's keys and references to
// the type registry by name. The three bridges' `IsComboKeyValid` getters pass their own flag and
// key to this one function, so a change to the rule reaches them all. With the flag off the key is
// not polled; with it on, the answer is the key's state at the moment of the call, and nothing is
// remembered between calls.
bool IsComboKeyHeld(bool useCombo, engine::KeyCode comboKey) {
  return !useCombo || engine::Input::GetKey(comboKey);
}

// The field has the same name as its type, so the leading `::` is needed to reach the type inside
// the class. The result of the lookup replaces whatever the field held.
void FeatureSetRuntimeManagerTestBridge::Reset() {
  FeatureSetRuntimeManager = GetComponent<::FeatureSetRuntimeManager>();
}

void ColorRuntimeBridgeLevelsEditorTestBridge::Reset() {
  ColorRuntimeBridgeLevels = GetComponent<::ColorRuntimeBridgeLevels>();
}

ENGINE_REGISTER_TYPE(GameplayManagerEditorTestBridge) {
  using C = GameplayManagerEditorTestBridge;
  type.Base<engine::Behaviour>();
  type.Field("UseComboKeyForActivation", &C::UseComboKeyForActivation);
  type.Field("ComboKeyForActivation", &C::ComboKeyForActivation);
  type.Field("LoseKey", &C::LoseKey);
  type.Field("WinKey", &C::WinKey);
  type.Field("RestartKey", &C::RestartKey);
  type.Field("PauseResumeKey", &C::PauseResumeKey);
  type.Field("ResetAndPlayFirstLevelKey", &C::ResetAndPlayFirstLevelKey);
  type.Field("ResumePostOverKey", &C::ResumePostOverKey);
  // Given a getter and no setter: the value is worked out from the two combo fields at each read.
  type.Property("IsComboKeyValid", &C::IsComboKeyValid);
}

ENGINE_REGISTER_TYPE(FeatureSetRuntimeManagerTestBridge) {
  using C = FeatureSetRuntimeManagerTestBridge;
  type.Base<engine::Behaviour>();
  type.Field("FeatureSetRuntimeManager", &C::FeatureSetRuntimeManager);
  type.Field("UseComboKeyForActivation", &C::UseComboKeyForActivation);
  type.Field("ComboKeyForActivation", &C::ComboKeyForActivation);
  type.Field("DefaultFeatureSetKey", &C::DefaultFeatureSetKey);
  type.Field("PreviousFeatureSetKey", &C::PreviousFeatureSetKey);
  type.Field("NextFeatureSetKey", &C::NextFeatureSetKey);
  type.Property("IsComboKeyValid", &C::IsComboKeyValid);
  type.Reset(&C::Reset);
}

ENGINE_REGISTER_TYPE(ColorRuntimeBridgeLevelsEditorTestBridge) {
  using C = ColorRuntimeBridgeLevelsEditorTestBridge;
  type.Base<engine::Behaviour>();
  type.Field("ColorRuntimeBridgeLevels", &C::ColorRuntimeBridgeLevels);
  type.Field("UseComboKeyForActivation", &C::UseComboKeyForActivation);
  type.Field("ComboKeyForActivation", &C::ComboKeyForActivation);
  type.Field("PreviousColorKey", &C::PreviousColorKey);
  type.Field("NextColorKey", &C::NextColorKey);
  type.Property("IsComboKeyValid", &C::IsComboKeyValid);
  type.Reset(&C::Reset);
}
