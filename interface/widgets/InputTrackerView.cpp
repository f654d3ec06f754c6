// The pointer-following marker.
#include "interface/widgets/InputTrackerView.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
// The cached view of the current runtime.
struct InputTrackerViewInstance : engine::RuntimeService {
  engine::Ref<InputTrackerView> view;
};

// The pointer: the first touch when one is down, else the mouse.
engine::Vector3 PointerPosition() {
  // The count is checked first because GetTouch(0) needs a touch to exist.
  if (engine::Input::touchCount() > 0) {
    const engine::Vector2 p = engine::Input::GetTouch(0).position;
    return {p.x, p.y, 0.0f};
  }
  return engine::Input::mousePosition();
}

// The primary button or, when touches do not feed the mouse, the first touch.
bool PrimaryWentDown() {
  if (engine::Input::GetMouseButtonDown(0)) return true;
  // Touches are examined only when they do not feed the mouse; otherwise the mouse button test
  // above already stands for them.
  return !engine::Input::simulateMouseWithTouches() && engine::Input::touchCount() > 0 &&
         engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

bool PrimaryWentUp() {
  if (engine::Input::GetMouseButtonUp(0)) return true;
  // With no touch left there is no phase to read, so the release has to be seen in the frame that
  // still reports the touch as ended or canceled.
  if (engine::Input::simulateMouseWithTouches() || engine::Input::touchCount() == 0) return false;
  const engine::TouchPhase phase = engine::Input::GetTouch(0).phase;
  return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}
}  // namespace

engine::Ref<InputTrackerView> InputTrackerView::Instance() {
  auto& cached = engine::Runtime::Current().Service<InputTrackerViewInstance>().view;
  // An empty result is not remembered as final: the next call searches again, so a view that
  // appears later is still found.
  if (!cached) cached = engine::Ref<InputTrackerView>(engine::FindObjectOfType<InputTrackerView>());
  return cached;
}

// The images change before the event is raised, so listeners already see the new state. The
// current state is not compared, so a repeated call with the same value raises the event again.
void InputTrackerView::SetPressed(bool value) {
  if (PressedImage) PressedImage->set_enabled(value);
  if (UnpressedImage) UnpressedImage->set_enabled(!value);
  if (value)
    OnPressed.Invoke();
  else
    OnReleased.Invoke();
}

void InputTrackerView::SetPosition(const engine::Vector3& screenSpacePosition) {
  // The running move must stop first, or its next step would overwrite the position set here.
  StopRoutine(_tween);
  PlaceMarker(screenSpacePosition);
}

void InputTrackerView::TweenToPosition(const engine::Vector3& screenSpacePosition) {
  StopRoutine(_tween);
  // Stored before the routine starts, because TweenCRT reads its destination from this field.
  _tweenTargetPosition = screenSpacePosition;
  _tween = StartRoutine("Tween", TweenCRT());
}

void InputTrackerView::Start() {
  if (!Transform)
    engine::Log::Error("InputTrackerView - Transform is not set on " + name() + "; the marker does not move",
                       this);
  // The images are set directly rather than through SetPressed(false), so starting up does not
  // raise `OnReleased`.
  if (PressedImage) PressedImage->set_enabled(false);
  if (UnpressedImage) UnpressedImage->set_enabled(true);
}

void InputTrackerView::Update() {
  if (IsManuallyControlled) return;
  // Tracking does not stop a running move; while both are active they write the same position.
  if (IsTrackingInputMousePosition) PlaceMarker(PointerPosition());
  if (IsChangingImagesOnButtonPress) {
    if (PrimaryWentDown())
      SetPressed(true);
    else if (PrimaryWentUp())
      SetPressed(false);
  }
}

void InputTrackerView::PlaceMarker(const engine::Vector3& position) {
  if (Transform) Transform->set_position(position);
}

engine::Routine InputTrackerView::TweenCRT() {
  const engine::Vector3 start = Transform ? Transform->position() : _tweenTargetPosition;
  // Copied into the routine, so the whole move keeps one start and one destination.
  const engine::Vector3 target = _tweenTargetPosition;
  float t = 0.0f;
  // A `TweenTime` of 0 or less skips the loop, which also keeps the division below from dividing
  // by zero. With 0.5 s and steady 0.125 s frames, the curve is read at 0, 0.25, 0.5 and 0.75, and
  // then the loop ends.
  while (t < TweenTime) {
    const float shape = TweenCurve ? TweenCurve->Evaluate(t / TweenTime) : 0.0f;
    PlaceMarker(engine::Vector3::Lerp(start, target, std::clamp(shape, 0.0f, 1.0f)));
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  // The loop ends before the curve is read at 1, and a curve need not end at 1, so the marker is
  // put exactly on the target before listeners hear of the arrival.
  PlaceMarker(target);
  OnTweenFinished.Invoke();
}

ENGINE_REGISTER_TYPE(InputTrackerView) {
  using C = InputTrackerView;
  type.Base<engine::Behaviour>();
  type.Field("Transform", &C::Transform);
  type.Field("PressedImage", &C::PressedImage);
  type.Field("UnpressedImage", &C::UnpressedImage);
  type.Field("IsManuallyControlled", &C::IsManuallyControlled);
  type.Field("IsTrackingInputMousePosition", &C::IsTrackingInputMousePosition);
  type.Field("IsChangingImagesOnButtonPress", &C::IsChangingImagesOnButtonPress);
  type.Field("TweenTime", &C::TweenTime);
  type.Field("TweenCurve", &C::TweenCurve);
  type.Field("OnPressed", &C::OnPressed);
  type.Field("OnReleased", &C::OnReleased);
  type.Method("SetPressed", &C::SetPressed);
  type.Method("SetPosition", &C::SetPosition);
  type.Method("TweenToPosition", &C::TweenToPosition);
}
