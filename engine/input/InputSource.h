// The raw input a feed reports each frame and the interface of the feeds (the window,
// scripted input in tests).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

/// What one finger did, in the order the source saw it.
struct RawTouchEvent {
  /// Kind of event.
  enum class Type { Begin, Move, End, Cancel };
  /// The finger the event belongs to.
  int fingerId = 0;
  /// Kind of event.
  Type type = Type::Begin;
  /// Screen pixels from the bottom left (Begin and Move; ignored for End and Cancel).
  Vector2 position;
};

/// A mouse button or key going down or up.
struct RawButtonEvent {
  /// Mouse button 0…6, or the `KeyCode` value for key events.
  int code = 0;
  /// True for a press, false for a release.
  bool pressed = false;
};

/// Everything that happened since the previous frame, in arrival order per device.
/// A press and a release of the same button or finger in one frame are both kept.
struct RawInputFrame {
  /// Touch events in arrival order.
  std::vector<RawTouchEvent> touches;
  /// Mouse button presses and releases in arrival order; `code` is the button.
  std::vector<RawButtonEvent> mouseButtons;
  /// Key presses and releases in arrival order; `code` is the `KeyCode` value.
  std::vector<RawButtonEvent> keys;
  /// The mouse's latest position in screen pixels from the bottom left; empty when it did not move.
  std::optional<Vector2> mousePosition;
  /// Scroll wheel steps since the previous frame (y positive away from the user).
  Vector2 scrollDelta;
  /// UTF-8 text typed since the previous frame (the platform's text entry; control keys stay key events).
  std::string text;

  /// Empties the frame for the next poll.
  void Clear();
  /// A finger touched down at `position`.
  void BeginTouch(int fingerId, Vector2 position) {
    touches.push_back({fingerId, RawTouchEvent::Type::Begin, position});
  }
  /// A finger moved to `position`.
  void MoveTouch(int fingerId, Vector2 position) {
    touches.push_back({fingerId, RawTouchEvent::Type::Move, position});
  }
  /// A finger lifted where it last was.
  void EndTouch(int fingerId) { touches.push_back({fingerId, RawTouchEvent::Type::End, {}}); }
  /// The system cancelled a finger's touch.
  void CancelTouch(int fingerId) { touches.push_back({fingerId, RawTouchEvent::Type::Cancel, {}}); }
  /// A mouse button went down (0 left, 1 right, 2 middle, up to 6).
  void PressMouse(int button) { mouseButtons.push_back({button, true}); }
  /// A mouse button went up.
  void ReleaseMouse(int button) { mouseButtons.push_back({button, false}); }
  /// The mouse moved to `position`.
  void MoveMouse(Vector2 position) { mousePosition = position; }
  /// A key went down (repeats while held are ignored by the state).
  void PressKey(KeyCode key) { keys.push_back({static_cast<int>(key), true}); }
  /// A key went up.
  void ReleaseKey(KeyCode key) { keys.push_back({static_cast<int>(key), false}); }
  /// Text was typed (appended to what this frame already has).
  void TypeText(const std::string& typed) { text += typed; }
};

/// A feed of raw input: the window in the viewer, `ScriptedInput` in tests.
class InputSource {
 public:
  virtual ~InputSource() = default;
  /// Called once per frame at the input snapshot with the new frame's number (1 for the
  /// first frame); appends what happened since the previous call to `frame` (already empty).
  /// Runs on the main thread; must not call game code.
  virtual void Poll(int frameCount, RawInputFrame& frame) = 0;
  /// True when the device reports touches (a phone, or a feed that scripts them).
  virtual bool TouchSupported() const { return false; }
};

}  // namespace engine
