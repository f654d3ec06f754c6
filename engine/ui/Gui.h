// The immediate-mode debug display: labels and buttons that behaviours draw from `OnGUI`
// each frame, in screen pixels from the top-left corner. Every call is recorded (headless
// runs and tests read the record); the viewer's sink draws them and reports clicks.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/TextLayout.h"

namespace engine {

/// How a label or button's text is drawn.
struct GuiStyle {
  /// Font size, pixels.
  int fontSize = 14;
  /// Placement of the text in the rectangle.
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Colour of the text.
  Color textColor = Color::white();
};

/// One recorded call.
struct GuiItem {
  /// Kinds of calls.
  enum class Kind { Label, Button };
  /// What was drawn.
  Kind kind = Kind::Label;
  /// Screen pixels from the top-left corner.
  Rect rect;
  /// The text shown.
  std::string text;
  /// The style used.
  GuiStyle style;
  /// For buttons: whether the call returned true (clicked).
  bool clicked = false;
};

/// Where the display goes besides the record: the viewer draws through one. Called inside the
/// rendering step, between `BeginFrame` and `EndFrame`, on the main thread.
class GuiSink {
 public:
  virtual ~GuiSink() = default;
  /// Before the frame's first `OnGUI`.
  virtual void BeginFrame() {}
  /// Draws a label.
  virtual void Label(const GuiItem& item) {}
  /// Draws a button; true when the player clicked it in this frame.
  virtual bool Button(const GuiItem& item) { return false; }
  /// After the frame's last `OnGUI`.
  virtual void EndFrame() {}
};

/// Calls for use inside `OnGUI` (the engine calls `OnGUI` on every enabled behaviour of the
/// active objects of the loaded scenes once per frame, in the rendering step).
class Gui {
 public:
  /// Draws `text` in `rect` (pixels from the top-left corner).
  static void Label(const Rect& rect, const std::string& text, const GuiStyle& style = GuiStyle());
  /// Draws a button; true in the `OnGUI` call of the frame in which it was clicked.
  static bool Button(const Rect& rect, const std::string& text, const GuiStyle& style = GuiStyle());
  /// Sends the display to `sink` too (not owned; null for the record alone), in the current runtime.
  static void SetSink(GuiSink* sink);
  /// True while the engine runs the `OnGUI` pass.
  static bool inOnGUI();
};

}  // namespace engine
