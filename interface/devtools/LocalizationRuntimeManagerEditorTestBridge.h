// Development key bindings for switching the language from the keyboard.
#pragma once

#include "engine/data/DeviceEnums.h"
#include "engine/object/Component.h"

/// Holds the previous-language and next-language keys and their combo key; a development tool
/// reads them, the shipped game does not.
class LocalizationRuntimeManagerEditorTestBridge : public engine::Behaviour {
 public:
  /// The bindings act only while `ComboKeyForActivation` is held.
  bool UseComboKeyForActivation = true;
  /// The combo key.
  engine::KeyCode ComboKeyForActivation = engine::KeyCode::LeftShift;
  /// Key of the previous language.
  engine::KeyCode PreviousLanguage = engine::KeyCode::X;
  /// Key of the next language.
  engine::KeyCode NextLanguage = engine::KeyCode::C;

  /// True when the combo is not used, or while its key is held down.
  bool IsComboKeyValid() const;
};
