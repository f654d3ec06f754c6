// Turns each frame's raw events into the down/held/up states, touch phases, the mouse
// simulated by the first touch, and the smoothed axes.
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {

namespace {

// Keeps the snapshot that input queries read during one frame. BeginFrame clears and polls the raw
// events, applies keys and mouse buttons, then touches, and last the axes, which need the final
// key states. Touches live as records across frames, and the list of reported touches is rebuilt
// from them each time. The first finger down also drives a simulated button that is stored apart
// from the real ones and merged in when read. A reset only hides the state until the next frame,
// so held keys are not forgotten.
InputState* installed = nullptr;

// Key axes in index order: Horizontal, Vertical.
constexpr const char* kKeyAxisNames[2] = {"Horizontal", "Vertical"};
// The first index is the axis, in the order of the names above; the second lists alternative keys,
// either of which is enough.
constexpr KeyCode kPositiveKeys[2][2] = {{KeyCode::D, KeyCode::RightArrow}, {KeyCode::W, KeyCode::UpArrow}};
constexpr KeyCode kNegativeKeys[2][2] = {{KeyCode::A, KeyCode::LeftArrow}, {KeyCode::S, KeyCode::DownArrow}};

// Lands exactly on the target instead of overshooting: from 0.8 towards 1 with a step of 0.3 gives
// 1.
float MoveTowards(float current, float target, float maxStep) {
  if (std::fabs(target - current) <= maxStep) return target;
  return current + (target > current ? maxStep : -maxStep);
}

// Relies on Mouse0 to Mouse6 being consecutive in the key list.
bool IsMouseKey(KeyCode key) { return key >= KeyCode::Mouse0 && key <= KeyCode::Mouse6; }

}  // namespace

InputState* InputState::Current() { return installed; }
// Only the pointer is kept, so uninstall a state before destroying it.
void InputState::Install(InputState* state) { installed = state; }

void InputState::ApplyButtonEvents(const std::vector<RawButtonEvent>& events, ButtonState* states,
                                   int count) {
  // The edges last one frame, while held carries over. A press and release in the same batch leave
  // down and up both true and held false.
  for (int i = 0; i < count; ++i) states[i].down = states[i].up = false;
  for (const RawButtonEvent& e : events) {
    // The code is used as an array index below, so values outside the table are skipped.
    if (e.code < 0 || e.code >= count) continue;
    ButtonState& s = states[e.code];
    if (e.pressed) {
      // A repeated press while held (key repeat) is not a new press.
      if (!s.held) s.held = s.down = true;
    } else if (s.held) {
      s.held = false;
      s.up = true;
    }
  }
}

void InputState::BeginFrame(int frameCount, float unscaledDeltaTime) {
  // NaN, infinite and negative deltas count as 0, since one of them would spoil the accumulated
  // time for good or run it backwards.
  const float dt = (std::isfinite(unscaledDeltaTime) && unscaledDeltaTime > 0.0f) ? unscaledDeltaTime : 0.0f;
  frame_ = frameCount;
  time_ += dt;
  suppressed_ = false;

  raw_.Clear();
  // Without a source the frame stays empty, so keys already held remain held.
  if (source_) source_->Poll(frameCount, raw_);

  ApplyButtonEvents(raw_.keys, keys_.data(), kKeyCodeCount);
  keys_[0] = ButtonState();  // KeyCode::None is never pressed
  ApplyButtonEvents(raw_.mouseButtons, mouse_.data(), kMouseButtons);

  // Saved before either the mouse or a simulating touch can move the position, as the delta is
  // taken from it.
  const Vector2 previousMouse = mousePosition_;
  if (raw_.mousePosition) mousePosition_ = *raw_.mousePosition;
  scrollDelta_ = raw_.scrollDelta;

  // Must precede UpdateTouches, which sets these again for this frame; held is kept because the
  // finger may still be down.
  simulated_.down = simulated_.up = false;
  simulatedLanding_ = false;
  UpdateTouches(raw_);
  // A finger landing somewhere else is a jump, not a drag: no mouse delta for it.
  mouseDelta_ = (simulatedLanding_ && simulateMouse_) ? Vector2() : mousePosition_ - previousMouse;

  UpdateAxes(dt);
}

// Records that are ending are skipped, so a finger id reused in the same frame opens a new touch.
// The pointer is valid only until records_ next changes.
InputState::TouchRecord* InputState::FindLiveTouch(int fingerId) {
  for (TouchRecord& r : records_) {
    if (r.fingerId == fingerId && !r.endsThisFrame && !r.endDeferred) return &r;
  }
  return nullptr;
}

void InputState::UpdateTouches(const RawInputFrame& raw) {
  // Touches reported as ended last frame are gone; ends deferred from a one-frame tap show now.
  std::erase_if(records_, [](const TouchRecord& r) { return r.endsThisFrame; });
  // Runs after the removal above; promoting deferred ends first would erase them before they were
  // ever reported.
  for (TouchRecord& r : records_) {
    r.beganThisFrame = false;
    if (r.endDeferred) {
      r.endDeferred = false;
      r.endsThisFrame = true;
    }
  }

  for (const RawTouchEvent& e : raw.touches) {
    switch (e.type) {
      case RawTouchEvent::Type::Begin: {
        if (TouchRecord* live = FindLiveTouch(e.fingerId)) {
          // A second begin for a finger already down: the source lost an end; take it as a move.
          live->position = e.position;
          if (live->serial == primarySerial_ && simulateMouse_) mousePosition_ = e.position;
          break;
        }
        TouchRecord r;
        // Finger ids can be reused, so the serial is what identifies the touch driving the mouse.
        r.serial = nextSerial_++;
        r.fingerId = e.fingerId;
        r.position = r.framePosition = e.position;
        r.lastChange = time_;
        r.beganThisFrame = true;
        records_.push_back(r);
        // Only a new touch can take over the mouse. If a second finger is already down when the
        // first lifts, it does not become primary.
        if (primarySerial_ == 0) {
          primarySerial_ = r.serial;
          // Tracked even with the simulation off, as the getters test the setting; switching it on
          // during a touch then reports the button at once.
          simulated_.held = simulated_.down = true;
          simulatedLanding_ = true;
          if (simulateMouse_) mousePosition_ = e.position;
        }
        break;
      }
      case RawTouchEvent::Type::Move: {
        TouchRecord* live = FindLiveTouch(e.fingerId);
        if (!live) break;
        live->position = e.position;
        if (live->serial == primarySerial_ && simulateMouse_) mousePosition_ = e.position;
        break;
      }
      case RawTouchEvent::Type::End:
      case RawTouchEvent::Type::Cancel: {
        TouchRecord* live = FindLiveTouch(e.fingerId);
        if (!live) break;
        live->endPhase = e.type == RawTouchEvent::Type::End ? TouchPhase::Ended : TouchPhase::Canceled;
        // A touch shows one phase per frame: one that began this frame ends in the next.
        if (live->beganThisFrame)
          live->endDeferred = true;
        else
          live->endsThisFrame = true;
        // The button is released now even if the touch's end is deferred. A tap within frame 5
        // gives button down and up in frame 5, but touch phases Began in 5 and Ended in 6.
        if (live->serial == primarySerial_) {
          primarySerial_ = 0;
          simulated_.held = false;
          simulated_.up = true;
        }
        break;
      }
    }
  }

  touches_.clear();
  for (TouchRecord& r : records_) {
    Touch t;
    t.fingerId = r.fingerId;
    t.position = r.position;
    if (r.beganThisFrame) {
      t.phase = TouchPhase::Began;
      r.lastChange = time_;
    } else {
      t.deltaPosition = r.position - r.framePosition;
      // Measures the time since the last change, not the last frame: a finger that lands at 0.00,
      // rests at 0.02 and 0.04 and moves at 0.06 reports 0.06.
      t.deltaTime = static_cast<float>(time_ - r.lastChange);
      const bool moved = t.deltaPosition.x != 0.0f || t.deltaPosition.y != 0.0f;
      // An end outranks movement, so a finger that moves and lifts in one frame reports its end
      // phase along with the delta.
      if (r.endsThisFrame)
        t.phase = r.endPhase;
      else
        t.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
      if (moved || r.endsThisFrame) r.lastChange = time_;
    }
    r.framePosition = r.position;
    touches_.push_back(t);
  }
}

void InputState::UpdateAxes(float dt) {
  for (int a = 0; a < 2; ++a) {
    bool positive = false;
    bool negative = false;
    for (KeyCode k : kPositiveKeys[a]) positive = positive || keys_[static_cast<std::size_t>(k)].held;
    for (KeyCode k : kNegativeKeys[a]) negative = negative || keys_[static_cast<std::size_t>(k)].held;
    // Opposite keys held together cancel to 0.
    const float raw = (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
    axisRaw_[a] = raw;
    // With the value at 0.6 and a delta of 0.1 s, pressing the opposite key gives 0 and then -0.3,
    // while merely releasing ramps down to 0.3.
    float& value = axisValue_[a];
    if (raw != 0.0f && value * raw < 0.0f) value = 0.0f;  // reversal snaps before ramping
    value = MoveTowards(value, raw, kAxisSpeed * dt);
  }
}

// Writes keyAxis only for the two key axes; callers must not use it for other kinds.
InputState::AxisKind InputState::KindOf(const std::string& name, int* keyAxis) {
  for (int a = 0; a < 2; ++a) {
    if (name == kKeyAxisNames[a]) {
      *keyAxis = a;
      return AxisKind::Keys;
    }
  }
  if (name == "Mouse X") return AxisKind::MouseX;
  if (name == "Mouse Y") return AxisKind::MouseY;
  if (name == "Mouse ScrollWheel") return AxisKind::Scroll;
  return AxisKind::Unknown;
}

float InputState::GetAxisRaw(const std::string& name) const {
  int keyAxis = 0;
  const AxisKind kind = KindOf(name, &keyAxis);
  if (kind == AxisKind::Unknown) {
    // Comes before the suppression test, so a wrong name is logged even after a reset. The insert
    // succeeds only the first time, which limits the log to once per name.
    if (reportedAxes_.insert(name).second) Log::Error("Input axis \"" + name + "\" is not set up");
    return 0.0f;
  }
  if (suppressed_) return 0.0f;
  switch (kind) {
    case AxisKind::Keys:
      return axisRaw_[static_cast<std::size_t>(keyAxis)];
    case AxisKind::MouseX:
      return mouseDelta_.x * kMouseAxisScale;
    case AxisKind::MouseY:
      return mouseDelta_.y * kMouseAxisScale;
    case AxisKind::Scroll:
      return scrollDelta_.y * kScrollAxisScale;
    case AxisKind::Unknown:
      break;
  }
  return 0.0f;
}

float InputState::GetAxis(const std::string& name) const {
  int keyAxis = 0;
  if (KindOf(name, &keyAxis) == AxisKind::Keys)
    return suppressed_ ? 0.0f : axisValue_[static_cast<std::size_t>(keyAxis)];
  // Mouse and wheel axes have no smoothing, and unknown names get their error there.
  return GetAxisRaw(name);
}

void InputState::ResetInputAxes() {
  // Clears the ramp so that a key still held climbs from 0 again next frame; it then reads as held
  // without a new down.
  axisValue_.fill(0.0f);
  suppressed_ = true;
}

// Does no range check; callers must have validated the button.
const InputState::ButtonState& InputState::Mouse(int button) const {
  return mouse_[static_cast<std::size_t>(button)];
}

bool InputState::GetMouseButtonDown(int button) const {
  if (suppressed_ || button < 0 || button >= kMouseButtons) return false;
  return Mouse(button).down || (button == 0 && simulateMouse_ && simulated_.down);
}

bool InputState::GetMouseButton(int button) const {
  if (suppressed_ || button < 0 || button >= kMouseButtons) return false;
  return Mouse(button).held || (button == 0 && simulateMouse_ && simulated_.held);
}

bool InputState::GetMouseButtonUp(int button) const {
  if (suppressed_ || button < 0 || button >= kMouseButtons) return false;
  return Mouse(button).up || (button == 0 && simulateMouse_ && simulated_.up);
}

bool InputState::GetKeyDown(KeyCode key) const {
  // Mouse codes are answered from the mouse buttons, including the simulated one, and not from the
  // key table.
  if (IsMouseKey(key)) return GetMouseButtonDown(static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0));
  const int index = static_cast<int>(key);
  // Index 0 is None, hence the strict lower bound.
  if (suppressed_ || index <= 0 || index >= kKeyCodeCount) return false;
  return keys_[static_cast<std::size_t>(index)].down;
}

bool InputState::GetKey(KeyCode key) const {
  if (IsMouseKey(key)) return GetMouseButton(static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0));
  const int index = static_cast<int>(key);
  if (suppressed_ || index <= 0 || index >= kKeyCodeCount) return false;
  return keys_[static_cast<std::size_t>(index)].held;
}

bool InputState::GetKeyUp(KeyCode key) const {
  if (IsMouseKey(key)) return GetMouseButtonUp(static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0));
  const int index = static_cast<int>(key);
  if (suppressed_ || index <= 0 || index >= kKeyCodeCount) return false;
  return keys_[static_cast<std::size_t>(index)].up;
}

bool InputState::anyKey() const {
  if (suppressed_) return false;
  for (const ButtonState& s : keys_) {
    if (s.held) return true;
  }
  // Goes through the getter so that a simulating touch counts too.
  for (int b = 0; b < kMouseButtons; ++b) {
    if (GetMouseButton(b)) return true;
  }
  return false;
}

bool InputState::anyKeyDown() const {
  if (suppressed_) return false;
  for (const ButtonState& s : keys_) {
    if (s.down) return true;
  }
  for (int b = 0; b < kMouseButtons; ++b) {
    if (GetMouseButtonDown(b)) return true;
  }
  return false;
}

}  // namespace engine
