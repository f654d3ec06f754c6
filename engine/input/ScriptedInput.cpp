// Playback of scheduled input events, frame by frame.
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine {

// Turns scheduling calls into entries of one list and replays them into a raw input frame. Every
// scheduling method ends in Add, which stamps a rising order number. Poll takes out the entries
// that are due, sorts them by frame and then by that number, and makes the matching call on the
// frame for each. It also stores the polled frame number, from which the relative helpers count.
void ScriptedInput::Add(int frame, Kind kind, int id, Vector2 position, bool hasPosition) {
  events_.push_back({frame, nextOrder_++, kind, id, position, hasPosition, {}});
}

void ScriptedInput::PressAt(int frame, Vector2 position, int touchId) {
  Add(frame, Kind::TouchBegin, touchId, position);
}
void ScriptedInput::MoveAt(int frame, Vector2 position, int touchId) {
  Add(frame, Kind::TouchMove, touchId, position);
}
void ScriptedInput::ReleaseAt(int frame, int touchId) { Add(frame, Kind::TouchEnd, touchId); }
void ScriptedInput::CancelAt(int frame, int touchId) { Add(frame, Kind::TouchCancel, touchId); }
void ScriptedInput::MousePressAt(int frame, int button, Vector2 position) {
  Add(frame, Kind::MousePress, button, position, true);
}
void ScriptedInput::MouseReleaseAt(int frame, int button) { Add(frame, Kind::MouseRelease, button); }
void ScriptedInput::MouseReleaseAt(int frame, int button, Vector2 position) {
  Add(frame, Kind::MouseRelease, button, position, true);
}
void ScriptedInput::MouseMoveAt(int frame, Vector2 position) {
  Add(frame, Kind::MouseMove, 0, position, true);
}
void ScriptedInput::ScrollAt(int frame, Vector2 steps) { Add(frame, Kind::Scroll, 0, steps); }
void ScriptedInput::KeyDownAt(int frame, KeyCode key) { Add(frame, Kind::KeyDown, static_cast<int>(key)); }
void ScriptedInput::KeyUpAt(int frame, KeyCode key) { Add(frame, Kind::KeyUp, static_cast<int>(key)); }
void ScriptedInput::TypeAt(int frame, const std::string& text) {
  // Add appends at the end with empty text, so back() is the entry just made.
  Add(frame, Kind::Text, 0);
  events_.back().text = text;
}

void ScriptedInput::Drag(int startFrame, Vector2 from, Vector2 to, int frames, int touchId) {
  // Keeps the division below away from zero.
  frames = std::max(frames, 1);
  PressAt(startFrame, from, touchId);
  for (int i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    // The last move uses the target itself, so rounding cannot miss it. From (0,0) to (30,60) in 3
    // frames the moves are (10,20), (20,40) and (30,60).
    MoveAt(startFrame + i, i == frames ? to : from + (to - from) * t, touchId);
  }
  ReleaseAt(startFrame + frames + 1, touchId);
}

void ScriptedInput::Tap(Vector2 position, int touchId) {
  PressAt(now_ + 1, position, touchId);
  ReleaseAt(now_ + 2, touchId);
}

void ScriptedInput::Poll(int frameCount, RawInputFrame& frame) {
  now_ = frameCount;
  // Entries that are not due stay in the list for a later poll.
  auto firstLater = std::stable_partition(events_.begin(), events_.end(),
                                          [frameCount](const Event& e) { return e.frame <= frameCount; });
  // Copied out first, because the erase destroys the entries in the list.
  std::vector<Event> due(events_.begin(), firstLater);
  events_.erase(events_.begin(), firstLater);
  std::sort(due.begin(), due.end(), [](const Event& a, const Event& b) {
    // A late event goes before those of the current frame, even if it was scheduled after them.
    // Order numbers are unique, so no two entries tie.
    return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
  });
  for (const Event& e : due) {
    switch (e.kind) {
      case Kind::TouchBegin:
        frame.BeginTouch(e.id, e.position);
        break;
      case Kind::TouchMove:
        frame.MoveTouch(e.id, e.position);
        break;
      case Kind::TouchEnd:
        frame.EndTouch(e.id);
        break;
      case Kind::TouchCancel:
        frame.CancelTouch(e.id);
        break;
      case Kind::MousePress:
        frame.MoveMouse(e.position);
        frame.PressMouse(e.id);
        break;
      case Kind::MouseRelease:
        // Without a position the entry holds only a default one, which must not move the mouse.
        if (e.hasPosition) frame.MoveMouse(e.position);
        frame.ReleaseMouse(e.id);
        break;
      case Kind::MouseMove:
        frame.MoveMouse(e.position);
        break;
      case Kind::Scroll:
        // Added up, so several scrolls delivered in one poll all count.
        frame.scrollDelta = frame.scrollDelta + e.position;
        break;
      case Kind::KeyDown:
        frame.PressKey(static_cast<KeyCode>(e.id));
        break;
      case Kind::KeyUp:
        frame.ReleaseKey(static_cast<KeyCode>(e.id));
        break;
      case Kind::Text:
        frame.TypeText(e.text);
        break;
    }
  }
}

}  // namespace engine
