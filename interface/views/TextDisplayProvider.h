// The label-setting contract: callers set a label's text without knowing which text renderer
// draws it.
#pragma once

#include <string>

#include "engine/object/Component.h"

/// Sets a label's whole text; found on the label's object by this abstract type.
class TextDisplayProvider : public engine::Behaviour {
 public:
  /// Replaces the label's text; nothing is added (no formatting, localization or markup).
  virtual void SetText(const std::string& text) = 0;
};
