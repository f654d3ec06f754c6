// The per-runtime input snapshot: polls its source once per frame and answers what game
// code asks through the `Input` facade during that frame.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

/// Input of one runtime. The runtime owns one, installs it, and calls `BeginFrame` at
/// the input step of every frame; everything read in between sees that frame's state.
class InputState {
 public:
  /// Mouse buttons tracked (0 left, 1 right, 2 middle, 3…6 extra buttons).
  static constexpr int kMouseButtons = 7;
  /// Units per second at which `GetAxis` moves toward the raw value and back to 0.
  static constexpr float kAxisSpeed = 3.0f;
  /// Factor from pixels of mouse movement to the "Mouse X" / "Mouse Y" axes.
  static constexpr float kMouseAxisScale = 0.1f;
  /// Factor from wheel steps to the "Mouse ScrollWheel" axis.
  static constexpr float kScrollAxisScale = 0.1f;

  /// Nothing pressed, no source, mouse simulation on.
  InputState() = default;
  InputState(const InputState&) = delete;
  InputState& operator=(const InputState&) = delete;

  /// The installed state that `Input` reads; null when none is installed.
  static InputState* Current();
  /// Installs the state `Input` reads (not owned); null uninstalls.
  static void Install(InputState* state);

  /// Attaches the feed polled by `BeginFrame` (not owned); null detaches it.
  void SetSource(InputSource* source) { source_ = source; }
  /// The attached feed, or null.
  InputSource* source() const { return source_; }

  /// Polls the source and computes frame `frameCount`'s state; `unscaledDeltaTime` in
  /// seconds (negative counts as 0) drives the axis ramps and touch times.
  void BeginFrame(int frameCount, float unscaledDeltaTime);

  /// Button went down this frame (also the first touch when mouse simulation is on).
  bool GetMouseButtonDown(int button) const;
  /// Button is held at the end of this frame's input (a press and release in one frame is not held).
  bool GetMouseButton(int button) const;
  /// Button went up this frame.
  bool GetMouseButtonUp(int button) const;
  /// Mouse position in screen pixels from the bottom left.
  Vector2 mousePosition() const { return mousePosition_; }
  /// Pixels the mouse moved since the previous frame (zero in the frame a simulating touch lands).
  Vector2 mouseDelta() const { return mouseDelta_; }
  /// Wheel steps since the previous frame.
  Vector2 mouseScrollDelta() const { return scrollDelta_; }
  /// UTF-8 text typed since the previous frame ("" when none).
  const std::string& inputString() const { return suppressed_ ? kNoText : raw_.text; }

  /// Touches of this frame, oldest first.
  const std::vector<Touch>& touches() const { return touches_; }
  /// True when the attached source reports touches.
  bool touchSupported() const { return source_ && source_->TouchSupported(); }

  /// Key went down this frame (`Mouse0`… read the mouse buttons).
  bool GetKeyDown(KeyCode key) const;
  /// Key is held (a press and release in one frame is not held).
  bool GetKey(KeyCode key) const;
  /// Key went up this frame.
  bool GetKeyUp(KeyCode key) const;
  /// Any key or mouse button is held.
  bool anyKey() const;
  /// Any key or mouse button went down this frame.
  bool anyKeyDown() const;

  /// Smoothed axis in [−1, 1]; unknown names log an error once per name and give 0.
  float GetAxis(const std::string& name) const;
  /// Unsmoothed axis: −1, 0 or 1 for the key axes, the scaled delta for the mouse axes.
  float GetAxisRaw(const std::string& name) const;
  /// Sets every axis to 0 and reads every key and button as released until the next frame.
  void ResetInputAxes();

  /// When on (the default) the first touch also reports as mouse button 0 and moves the mouse.
  bool simulateMouseWithTouches() const { return simulateMouse_; }
  /// Turns the mouse simulation from touches on or off; reads answer the new setting at once.
  void set_simulateMouseWithTouches(bool value) { simulateMouse_ = value; }

  /// The frame number of the last `BeginFrame` (0 before the first).
  int frameCount() const { return frame_; }

 private:
  struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
  };
  struct TouchRecord {
    std::uint64_t serial = 0;
    int fingerId = 0;
    Vector2 position;
    Vector2 framePosition;  // where it was when the previous frame was reported
    double lastChange = 0;
    bool beganThisFrame = false;
    bool endsThisFrame = false;  // reported as ended/cancelled now, removed next frame
    bool endDeferred = false;    // began and ended in one frame: ends next frame
    TouchPhase endPhase = TouchPhase::Ended;
  };
  enum class AxisKind { Keys, MouseX, MouseY, Scroll, Unknown };

  static void ApplyButtonEvents(const std::vector<RawButtonEvent>& events, ButtonState* states, int count);
  void UpdateTouches(const RawInputFrame& raw);
  TouchRecord* FindLiveTouch(int fingerId);
  void UpdateAxes(float dt);
  static AxisKind KindOf(const std::string& name, int* keyAxis);
  const ButtonState& Mouse(int button) const;

  static inline const std::string kNoText;
  InputSource* source_ = nullptr;
  RawInputFrame raw_;
  int frame_ = 0;
  double time_ = 0;
  bool simulateMouse_ = true;
  bool suppressed_ = false;  // after ResetInputAxes, until the next frame

  std::array<ButtonState, kKeyCodeCount> keys_{};
  std::array<ButtonState, kMouseButtons> mouse_{};
  ButtonState simulated_;            // mouse button 0 as fed by the first touch
  std::uint64_t primarySerial_ = 0;  // the touch feeding the simulated mouse; 0 for none
  bool simulatedLanding_ = false;
  Vector2 mousePosition_;
  Vector2 mouseDelta_;
  Vector2 scrollDelta_;

  std::vector<TouchRecord> records_;
  std::vector<Touch> touches_;
  std::uint64_t nextSerial_ = 1;

  std::array<float, 2> axisValue_{};  // Horizontal, Vertical
  std::array<float, 2> axisRaw_{};
  mutable std::set<std::string> reportedAxes_;
};

}  // namespace engine
