// The player's name, its preference and its two input fields.
#include "interface/hud/PlayerNameManager.h"

#include "core/base/SceneSingleton.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichTextInputField.h"

// Holds the player's name and passes each change through SetPlayerName, which stores it, writes
// the preference and raises the event. Edits in either input field enter there, as does the name
// loaded at start. The manager listens to its own event to copy the name into the fields, so an
// edit in one reaches the other.
engine::Ref<PlayerNameManager> PlayerNameManager::Instance() {
  return SceneSingleton<PlayerNameManager>::Find();
}

void PlayerNameManager::SetPlayerName(const std::string& name) {
  // Stored and written before the event, so listeners that read the field or the preference find
  // the new name.
  PlayerName = name;
  SaveName();
  OnPlayerNameChanged.Invoke(PlayerName);
}

void PlayerNameManager::SaveName() { engine::Prefs::SetString(PPKey_PlayerName, PlayerName); }

void PlayerNameManager::LoadName() { SetPlayerName(engine::Prefs::GetString(PPKey_PlayerName, "Player")); }

void PlayerNameManager::OnPlayerNameChangedListener(const std::string& playerName) {
  // The comparison ends the echo: typing "Al" in one field sets the other, whose change event
  // finds both equal and writes no text.
  if (PlayerNameInputField && PlayerNameInputField->text() != playerName)
    PlayerNameInputField->set_text(playerName);
  if (PlayerNameInputField_Glyphon && PlayerNameInputField_Glyphon->text() != playerName)
    PlayerNameInputField_Glyphon->set_text(playerName);
}

void PlayerNameManager::Start() {
  // The fields may outlive this manager: their listeners reach it through a handle.
  engine::Ref<PlayerNameManager> self(this);
  auto apply = [self](const std::string& text) {
    if (self) self->SetPlayerName(text);
  };
  if (PlayerNameInputField) _plainListener = PlayerNameInputField->onValueChanged.AddListener(apply);
  if (PlayerNameInputField_Glyphon)
    _richListener = PlayerNameInputField_Glyphon->onValueChanged.AddListener(apply);
  // Must come before LoadName, whose event would otherwise pass without filling the fields.
  OnPlayerNameChanged.AddListener(this, &PlayerNameManager::OnPlayerNameChangedListener);
  LoadName();
}

void PlayerNameManager::OnDestroy() {
  // An id of 0 means Start added no listener to this field, so there is none to remove.
  if (PlayerNameInputField && _plainListener)
    PlayerNameInputField->onValueChanged.RemoveListener(_plainListener);
  if (PlayerNameInputField_Glyphon && _richListener)
    PlayerNameInputField_Glyphon->onValueChanged.RemoveListener(_richListener);
  _plainListener = _richListener = 0;
}

ENGINE_REGISTER_TYPE(PlayerNameManager) {
  using C = PlayerNameManager;
  type.Base<engine::Behaviour>();
  type.Field("PlayerName", &C::PlayerName);
  type.Field("PlayerNameInputField", &C::PlayerNameInputField);
  type.Field("PlayerNameInputField_Glyphon", &C::PlayerNameInputField_Glyphon);
  type.Method("SetPlayerName", &C::SetPlayerName);
  type.Method("SaveName", &C::SaveName);
  type.Method("LoadName", &C::LoadName);
}
