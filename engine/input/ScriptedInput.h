// A scripted input feed for tests and headless runs: touches, mouse and keys scheduled
// by frame number, with helpers for taps and drags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

/// Plays back events scheduled for given frames. Events of one frame are delivered in the
/// order they were scheduled; an event scheduled for a frame already polled is delivered
/// at the next poll. Any number of fingers may be down at once.
class ScriptedInput : public InputSource {
 public:
  /// Finger `touchId` touches down at `position` (screen pixels) in frame `frame`.
  void PressAt(int frame, Vector2 position, int touchId = 0);
  /// Finger `touchId` moves to `position` in frame `frame`.
  void MoveAt(int frame, Vector2 position, int touchId = 0);
  /// Finger `touchId` lifts in frame `frame`.
  void ReleaseAt(int frame, int touchId = 0);
  /// The system cancels finger `touchId`'s touch in frame `frame`.
  void CancelAt(int frame, int touchId = 0);
  /// Mouse moves to `position` and `button` goes down in frame `frame`.
  void MousePressAt(int frame, int button, Vector2 position);
  /// Mouse `button` goes up in frame `frame` where the mouse is.
  void MouseReleaseAt(int frame, int button);
  /// Mouse moves to `position` and `button` goes up in frame `frame`.
  void MouseReleaseAt(int frame, int button, Vector2 position);
  /// Mouse moves to `position` in frame `frame`.
  void MouseMoveAt(int frame, Vector2 position);
  /// Wheel turns by `steps` in frame `frame`.
  void ScrollAt(int frame, Vector2 steps);
  /// `key` goes down in frame `frame`.
  void KeyDownAt(int frame, KeyCode key);
  /// `key` goes up in frame `frame`.
  void KeyUpAt(int frame, KeyCode key);
  /// `text` (UTF-8) is typed in frame `frame`, as the platform's text entry reports it.
  void TypeAt(int frame, const std::string& text);
  /// Press at `from` in `startFrame`, then one move per frame along the line, reaching `to`
  /// in `startFrame + frames` (`frames` below 1 counts as 1), release one frame later.
  void Drag(int startFrame, Vector2 from, Vector2 to, int frames, int touchId = 0);

  /// The frame of the last poll (0 before the first); the relative helpers start after it.
  int Now() const { return now_; }
  /// `PressAt(Now() + 1, …)`.
  void Press(Vector2 position, int touchId = 0) { PressAt(now_ + 1, position, touchId); }
  /// `MoveAt(Now() + 1, …)`.
  void Move(Vector2 position, int touchId = 0) { MoveAt(now_ + 1, position, touchId); }
  /// `ReleaseAt(Now() + 1, …)`.
  void Release(int touchId = 0) { ReleaseAt(now_ + 1, touchId); }
  /// `CancelAt(Now() + 1, …)`.
  void Cancel(int touchId = 0) { CancelAt(now_ + 1, touchId); }
  /// Press in the next frame, release in the frame after.
  void Tap(Vector2 position, int touchId = 0);
  /// `Drag(Now() + 1, …)`.
  void Drag(Vector2 from, Vector2 to, int frames, int touchId = 0) {
    Drag(now_ + 1, from, to, frames, touchId);
  }
  /// `KeyDownAt(Now() + 1, key)`.
  void KeyDown(KeyCode key) { KeyDownAt(now_ + 1, key); }
  /// `KeyUpAt(Now() + 1, key)`.
  void KeyUp(KeyCode key) { KeyUpAt(now_ + 1, key); }
  /// `TypeAt(Now() + 1, text)`.
  void Type(const std::string& text) { TypeAt(now_ + 1, text); }

  /// Drops every event not yet delivered.
  void Clear() { events_.clear(); }
  /// Events not yet delivered.
  int pendingCount() const { return static_cast<int>(events_.size()); }
  /// What `TouchSupported` answers (true by default: scripted runs behave like a phone).
  void SetTouchSupported(bool value) { touchSupported_ = value; }

  /// Delivers every undelivered event scheduled up to `frameCount` and remembers it as `Now()`.
  void Poll(int frameCount, RawInputFrame& frame) override;
  /// As set by `SetTouchSupported`.
  bool TouchSupported() const override { return touchSupported_; }

 private:
  enum class Kind {
    TouchBegin,
    TouchMove,
    TouchEnd,
    TouchCancel,
    MousePress,
    MouseRelease,
    MouseMove,
    Scroll,
    KeyDown,
    KeyUp,
    Text,
  };
  struct Event {
    int frame;
    std::uint64_t order;
    Kind kind;
    int id;            // finger, button or key code
    Vector2 position;  // touch or mouse position, or scroll steps
    bool hasPosition;  // mouse events: whether the mouse moves too
    std::string text;  // typed text
  };
  void Add(int frame, Kind kind, int id, Vector2 position = {}, bool hasPosition = false);

  std::vector<Event> events_;
  std::uint64_t nextOrder_ = 0;
  int now_ = 0;
  bool touchSupported_ = true;
};

}  // namespace engine
