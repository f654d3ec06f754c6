// The interface button ID tag and its scene registry (a missing ID is reported).
#pragma once

#include <string>
#include <unordered_map>

#include "core/registries/IDRegistry.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
class Button;
}  // namespace engine

class ButtonID;

/// Maps IDs to enabled `ButtonID` tags; a missing ID is reported.
class ButtonIDController : public IDRegistry<ButtonIDController, ButtonID> {
 public:
  /// The tag under the ID; empty with the error "ButtonID "<id>" not found!" when none.
  engine::Ref<ButtonID> GetButtonID(const std::string& buttonID) const;

  /// ID → tag.
  std::unordered_map<std::string, engine::Ref<ButtonID>> _idToButtonID;

 private:
  friend IDRegistry;
  static constexpr auto kEntries = &ButtonIDController::_idToButtonID;
  static constexpr const char* kName = "ButtonIDController";
  static constexpr const char* kTagName = "ButtonID";
};

/// Tags an interface button with an ID.
class ButtonID : public RegisteredIDTag<ButtonID, ButtonIDController> {
 public:
  /// The tagged button.
  engine::Button* Button() const { return _button.get(); }

  /// Fills `_button` from the own object.
  void Reset();

 private:
  ENGINE_REGISTRY_ACCESS;
  /// The button (taken from the own object when first placed).
  engine::Ref<engine::Button> _button;
};
