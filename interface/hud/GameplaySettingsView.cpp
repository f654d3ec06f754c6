// The settings panel.
#include "interface/hud/GameplaySettingsView.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

// Opens and closes a panel from one boolean, IsOpened, which the icons and the canvas object
// follow. A click or a call to SetIsOpened changes the value, redraws and then raises the matching
// event, so listeners find the panel already drawn. Start draws the closed state without raising
// OnClose.
void GameplaySettingsView::Start() {
  IsOpened = false;
  UpdateUI();
  if (!SettingsButton) {
    engine::Log::Error(
        "GameplaySettingsView - SettingsButton is not set on " + name() + "; the panel stays closed", this);
    return;
  }
  // Remembers which button holds the listener, because OnDestroy must remove it from that one.
  _subscribed = SettingsButton;
  _clickListener = SettingsButton->onClick.AddListener([this] { OnSettingsClicked(); });
}

void GameplaySettingsView::OnDestroy() {
  if (_subscribed) _subscribed->onClick.RemoveListener(_clickListener);
}

void GameplaySettingsView::UpdateUI() {
  if (SettingsImageOpened) SettingsImageOpened->set_enabled(IsOpened);
  if (SettingsImageClosed) SettingsImageClosed->set_enabled(!IsOpened);
  if (Canvas) Canvas->gameObject()->SetActive(IsOpened);
}

void GameplaySettingsView::OnSettingsClicked() {
  // From closed, the first click gives true and raises OnOpen; the second gives false and raises
  // OnClose.
  IsOpened = !IsOpened;
  UpdateUI();
  Raise();
}

void GameplaySettingsView::SetIsOpened(bool value) {
  IsOpened = value;
  UpdateUI();
  Raise();
}

void GameplaySettingsView::Raise() {
  // Reads the value after the redraw, so exactly one event is raised per change request.
  if (IsOpened)
    OnOpen.Invoke();
  else
    OnClose.Invoke();
}

ENGINE_REGISTER_TYPE(GameplaySettingsView) {
  using C = GameplaySettingsView;
  type.Base<engine::Behaviour>();
  type.Field("SettingsButton", &C::SettingsButton);
  type.Field("SettingsImageOpened", &C::SettingsImageOpened);
  type.Field("SettingsImageClosed", &C::SettingsImageClosed);
  type.Field("IsOpened", &C::IsOpened);
  type.Field("Canvas", &C::Canvas);
  type.Field("OnOpen", &C::OnOpen);
  type.Field("OnClose", &C::OnClose);
  type.Method("UpdateUI", &C::UpdateUI);
  type.Method("OnSettingsClicked", &C::OnSettingsClicked);
  type.Method("SetIsOpened", &C::SetIsOpened);
}
