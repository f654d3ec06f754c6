// What the immediate-mode display drew in the last frame, and scripted clicks on its
// buttons, for tests and headless runs.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Gui.h"

namespace engine {

/// The record of the current runtime's immediate-mode display.
class GuiRecorder {
 public:
  /// Every label and button of the last completed `OnGUI` pass, in call order.
  static const std::vector<GuiItem>& items();
  /// The first item of the last pass with exactly this text, or null.
  static const GuiItem* Find(const std::string& text);
  /// Texts of the last pass's labels, in call order.
  static std::vector<std::string> Labels();
  /// Texts of the last pass's buttons, in call order.
  static std::vector<std::string> Buttons();
  /// Makes the first `Gui::Button` with this text in the next pass return true. A click that no
  /// button of that pass takes is dropped with a warning.
  static void Click(const std::string& text);
  /// Number of `OnGUI` passes run so far.
  static int passCount();
};

}  // namespace engine
