// The in-game settings panel that one button opens and closes.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/WiredEvent.h"

namespace engine {
class Button;
class Canvas;
class Image;
}  // namespace engine

/// Shows the opened or closed icon and the panel's canvas; starts closed.
class GameplaySettingsView : public engine::Behaviour {
 public:
  /// Opens and closes the panel (required).
  engine::Ref<engine::Button> SettingsButton;
  /// Enabled while open; optional.
  engine::Ref<engine::Image> SettingsImageOpened;
  /// Enabled while closed; optional.
  engine::Ref<engine::Image> SettingsImageClosed;
  /// The panel state.
  bool IsOpened = false;
  /// The panel; its object is active while open. Optional.
  engine::Ref<engine::Canvas> Canvas;
  /// Raised after the panel opened (also when it was open already, through `SetIsOpened`).
  engine::WiredEvent<> OnOpen;
  /// Raised after the panel closed (the same rule).
  engine::WiredEvent<> OnClose;

  /// Closes the panel, draws it and listens to the button.
  void Start() override;
  /// Leaves the button.
  void OnDestroy() override;
  /// The icons and the canvas object follow `IsOpened`.
  void UpdateUI();
  /// Flips the panel, draws it, then raises `OnOpen` or `OnClose`.
  void OnSettingsClicked();
  /// Sets the panel, draws it, then raises `OnOpen` or `OnClose`, even when the value is unchanged.
  void SetIsOpened(bool value);

 private:
  void Raise();
  engine::Ref<engine::Button> _subscribed;
  engine::ListenerId _clickListener = 0;
};
