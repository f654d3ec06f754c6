// Key bindings for testing the gameplay manager, the feature sets and the level colour schemes
// from the keyboard. At run time a bridge answers only whether its combo key allows the bindings.
#pragma once

#include "components/colour/ColorRuntimeBridgeLevels.h"
#include "core/features/FeatureSetRuntimeManager.h"
#include "engine/data/DeviceEnums.h"
#include "engine/input/KeyCode.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// True when `useCombo` is off, else whether `comboKey` is held down.
bool IsComboKeyHeld(bool useCombo, engine::KeyCode comboKey);

/// Gameplay manager key bindings.
class GameplayManagerEditorTestBridge : public engine::Behaviour {
 public:
  bool UseComboKeyForActivation = true;
  engine::KeyCode ComboKeyForActivation = engine::KeyCode::LeftShift;
  engine::KeyCode LoseKey = engine::KeyCode::Q;
  engine::KeyCode WinKey = engine::KeyCode::W;
  engine::KeyCode RestartKey = engine::KeyCode::R;
  engine::KeyCode PauseResumeKey = engine::KeyCode::Space;
  engine::KeyCode ResetAndPlayFirstLevelKey = engine::KeyCode::E;
  engine::KeyCode ResumePostOverKey = engine::KeyCode::S;

  bool IsComboKeyValid() const { return IsComboKeyHeld(UseComboKeyForActivation, ComboKeyForActivation); }
};

/// Feature set key bindings.
class FeatureSetRuntimeManagerTestBridge : public engine::Behaviour {
 public:
  engine::Ref<::FeatureSetRuntimeManager> FeatureSetRuntimeManager;
  bool UseComboKeyForActivation = true;
  engine::KeyCode ComboKeyForActivation = engine::KeyCode::LeftShift;
  engine::KeyCode DefaultFeatureSetKey = engine::KeyCode::F;
  engine::KeyCode PreviousFeatureSetKey = engine::KeyCode::G;
  engine::KeyCode NextFeatureSetKey = engine::KeyCode::H;

  /// Takes the feature set manager on the same object.
  void Reset();
  bool IsComboKeyValid() const { return IsComboKeyHeld(UseComboKeyForActivation, ComboKeyForActivation); }
};

/// Level colour scheme key bindings.
class ColorRuntimeBridgeLevelsEditorTestBridge : public engine::Behaviour {
 public:
  engine::Ref<::ColorRuntimeBridgeLevels> ColorRuntimeBridgeLevels;
  bool UseComboKeyForActivation = true;
  engine::KeyCode ComboKeyForActivation = engine::KeyCode::LeftShift;
  engine::KeyCode PreviousColorKey = engine::KeyCode::A;
  engine::KeyCode NextColorKey = engine::KeyCode::Y;

  /// Takes the colour bridge on the same object.
  void Reset();
  bool IsComboKeyValid() const { return IsComboKeyHeld(UseComboKeyForActivation, ComboKeyForActivation); }
};
