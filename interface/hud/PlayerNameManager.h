// The player's name: persisted under "PlayerName" and kept in step with up to two input fields
// (a plain one and one drawn by the rich-text renderer).
#pragma once

#include <string>

#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/WiredEvent.h"

namespace engine {
class InputField;
class RichTextInputField;
}  // namespace engine

/// The scene's one name keeper. Every edit of either field is applied and written at once (no
/// flush of its own; the runtime saves at pause and quit); every applied name is shown in both.
class PlayerNameManager : public engine::Behaviour {
 public:
  /// Preferences key of the name (a string).
  static constexpr const char* PPKey_PlayerName = "PlayerName";

  /// The name; any text, the empty one included.
  std::string PlayerName = "Player";
  /// Raised with the name after every `SetPlayerName`; listeners run inside the setter.
  SafeEvent<std::string> OnPlayerNameChanged;
  /// The plain entry (optional).
  engine::Ref<engine::InputField> PlayerNameInputField;
  /// The rich entry (optional).
  engine::Ref<engine::RichTextInputField> PlayerNameInputField_Glyphon;

  /// The cached manager while it lives, else the first one in the loaded scenes (never created).
  static engine::Ref<PlayerNameManager> Instance();

  /// Stores `name`, writes it, then raises `OnPlayerNameChanged`.
  void SetPlayerName(const std::string& name);
  /// Writes `PlayerName` under "PlayerName".
  void SaveName();
  /// `SetPlayerName` with the stored name ("Player" when none is stored).
  void LoadName();
  /// Gives each set field whose text differs from `playerName` that text (its own change event
  /// then comes back as an equal name, which changes nothing further).
  void OnPlayerNameChangedListener(const std::string& playerName);

  /// Follows both fields and its own event, then loads the name (filling the fields).
  void Start() override;
  /// Stops following the fields.
  void OnDestroy() override;

 private:
  engine::ListenerId _plainListener = 0;
  engine::ListenerId _richListener = 0;
};
