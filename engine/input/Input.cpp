// The input facade: forwards to the installed state, or to an idle one that reports
// nothing pressed when no runtime has installed its own.
#include "engine/input/Input.h"

#include "engine/log/Log.h"

namespace engine {

namespace {

// Picks the state that answers each static input call: the installed one, or a shared idle one
// that is never given a frame. The lookup is repeated on every call, so installing another state
// takes effect at the next read. Apart from the bounds check on a single touch, the functions
// below only forward and convert types.
InputState& State() {
  static InputState idle;  // never polled: nothing is ever pressed
  InputState* current = InputState::Current();
  return current ? *current : idle;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) { return State().GetMouseButtonDown(button); }
bool Input::GetMouseButton(int button) { return State().GetMouseButton(button); }
bool Input::GetMouseButtonUp(int button) { return State().GetMouseButtonUp(button); }
Vector3 Input::mousePosition() { return Vector3(State().mousePosition()); }
Vector2 Input::mouseScrollDelta() { return State().mouseScrollDelta(); }
std::string Input::inputString() { return State().inputString(); }

int Input::touchCount() { return static_cast<int>(State().touches().size()); }

Touch Input::GetTouch(int index) {
  const auto& list = State().touches();
  // With two touches, indices 0 and 1 pass while -1 and 2 are logged and answered with a default
  // touch.
  if (index < 0 || index >= static_cast<int>(list.size())) {
    Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range (" +
               std::to_string(list.size()) + " touches this frame)");
    return Touch();
  }
  return list[static_cast<std::size_t>(index)];
}

// Returns a copy, so the caller's list survives the rebuild at the next frame.
std::vector<Touch> Input::touches() { return State().touches(); }
bool Input::touchSupported() { return State().touchSupported(); }
bool Input::simulateMouseWithTouches() { return State().simulateMouseWithTouches(); }
// With nothing installed this changes the idle state, and a state installed later does not inherit
// the setting.
void Input::set_simulateMouseWithTouches(bool value) { State().set_simulateMouseWithTouches(value); }

bool Input::GetKeyDown(KeyCode key) { return State().GetKeyDown(key); }
bool Input::GetKey(KeyCode key) { return State().GetKey(key); }
bool Input::GetKeyUp(KeyCode key) { return State().GetKeyUp(key); }
bool Input::anyKey() { return State().anyKey(); }
bool Input::anyKeyDown() { return State().anyKeyDown(); }

float Input::GetAxis(const std::string& axisName) { return State().GetAxis(axisName); }
float Input::GetAxisRaw(const std::string& axisName) { return State().GetAxisRaw(axisName); }
void Input::ResetInputAxes() { State().ResetInputAxes(); }

}  // namespace engine
