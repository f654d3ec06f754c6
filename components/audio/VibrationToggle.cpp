// The vibration toggle's binding.
#include "components/audio/VibrationToggle.h"

#include "components/audio/VibrationManager.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Toggle.h"

// Keeps the vibration manager's switch in step with a toggle. Start first copies the switch onto
// the toggle and then listens; from there a change runs through OnToggleValueChanged to
// SetCanUseVibration. Without a manager, changes are dropped.
void VibrationToggle::Reset() { Toggle = engine::Ref<engine::Toggle>(GetComponent<engine::Toggle>()); }

void VibrationToggle::Start() {
  engine::Toggle* toggle = Toggle.get();
  if (!toggle) {
    engine::Log::Warning("VibrationToggle - no Toggle is set; vibration cannot be switched here", this);
    return;
  }
  if (engine::Ref<VibrationManager> manager = VibrationManager::Instance())
    toggle->set_isOn(manager->CanUseVibration);
  // OnDestroy removes the listener through this copy, because Toggle is public and may point at
  // another toggle by then.
  _subscribedToggle = Toggle;
  _toggleListener =
      toggle->onValueChanged.AddListener([self = engine::Ref<VibrationToggle>(this)](bool isOn) {
        if (self) self->OnToggleValueChanged(isOn);
      });
}

void VibrationToggle::OnDestroy() {
  // Null when Start stopped early for lack of a toggle, so there is no listener to remove.
  if (engine::Toggle* toggle = _subscribedToggle.get())
    toggle->onValueChanged.RemoveListener(_toggleListener);
}

void VibrationToggle::OnToggleValueChanged(bool isOn) {
  engine::Ref<VibrationManager> manager = VibrationManager::Instance();
  if (!manager) return;
  manager->SetCanUseVibration(isOn);
}

ENGINE_REGISTER_TYPE(VibrationToggle) {
  type.Base<engine::Behaviour>();
  type.Field("Toggle", &VibrationToggle::Toggle);
  type.Method("OnToggleValueChanged", &VibrationToggle::OnToggleValueChanged);
  type.Reset(&VibrationToggle::Reset);
}
