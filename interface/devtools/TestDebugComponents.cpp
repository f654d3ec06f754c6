// The test and debug components' behaviour and registration.
#include "interface/devtools/TestDebugComponents.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/utilities/InputUtilityZyr.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Templates.h"

namespace {

/// Nearest whole number, halves to the even neighbour.
int RoundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

// ---- camera drag pan ----

void TestCameraDragPanController::Awake() {
  // Without an input manager no listener is added, and nothing in this class then calls the pan.
  if (_inputManager)
    _inputManager->OnDragChangedNewPosition.AddListener(this,
                                                        &TestCameraDragPanController::OnNewDragPosition);
}

void TestCameraDragPanController::OnNewDragPosition(engine::Vector3 position) {
  // The drag step is passed as a pair: the input manager supplies where it began and the event
  // supplies where it ended.
  if (_cameraDragPanController && _inputManager)
    _cameraDragPanController->Drag(_inputManager->PreviousDraggedPosition(), position);
}

// ---- font cycling ----

void TestChangeGlyphonUIFont::Update() {
  // The two keys are tested separately, so pressing both in one frame steps back and then forward,
  // ending on the font it began with when the index was in range.
  if (engine::Input::GetKeyDown(engine::KeyCode::LeftArrow)) PrevFont();
  if (engine::Input::GetKeyDown(engine::KeyCode::RightArrow)) NextFont();
}

void TestChangeGlyphonUIFont::NextFont() {
  const int count = static_cast<int>(FontAssetList.size());
  // An empty list has to leave here, since the wrap below would divide by zero.
  if (count == 0) {
    engine::Log::Warning("TestChangeGlyphonUIFont: the font list is empty; nothing to switch to", {this});
    return;
  }
  // In C++ `%` keeps the sign of the dividend, so the count is added and the remainder taken
  // again. With 3 fonts, index 2 goes to 0, and a stray index of -5 gives -4 % 3 = -1, then 2. The
  // index is a registered field and may start outside the list.
  CurrentFontIndex = ((CurrentFontIndex + 1) % count + count) % count;
  Apply();
}

void TestChangeGlyphonUIFont::PrevFont() {
  const int count = static_cast<int>(FontAssetList.size());
  if (count == 0) {
    engine::Log::Warning("TestChangeGlyphonUIFont: the font list is empty; nothing to switch to", {this});
    return;
  }
  // Adding `count - 1` is a step back that wraps: with 3 fonts, index 0 gives 2, the last one.
  CurrentFontIndex = ((CurrentFontIndex + count - 1) % count + count) % count;
  Apply();
}

// Indexes the list without a check of its own, so a caller must have wrapped `CurrentFontIndex`
// against a list that is not empty, as `NextFont` and `PrevFont` do.
void TestChangeGlyphonUIFont::Apply() {
  if (Text) Text->set_font(FontAssetList[static_cast<std::size_t>(CurrentFontIndex)].get());
}

// ---- social and analytics buttons ----

void TestFacebookEvents::ChangeLevel(float value) {
  // Halves go to the even neighbour under the default rounding mode: 2.5 shows "2" and 3.5 shows
  // "4".
  if (LevelText) LevelText->set_text(std::to_string(RoundToInt(value)));
}

void TestFacebookEvents::LogAchievedLevel() {
  // The social SDK is not attached: the level is read and nothing is sent.
  [[maybe_unused]] const int level = LevelSlider ? RoundToInt(LevelSlider->value()) : 0;
}

// Both arguments are ignored and nothing is logged. It is also left out of the registration below,
// so it can't be called by name.
void TestFacebookEvents::LogAchievedLevelEvent(int, const std::string&) {}

void TestFacebookEvents::LogTutorialCompleted() {
  engine::Log::Error("QLF_FB not added to debug symbols", {this});
}

void TestGameAnalyticsEvents::LogLevelFail() {
  // Without a slider the level passed on is 0. The overload logs the same message whatever the
  // level is.
  LogLevelFail(LevelSlider ? RoundToInt(LevelSlider->value()) : 0);
}

void TestGameAnalyticsEvents::LogLevelFail(int) {
  engine::Log::Error("QLF_GA not added to debug symbols", {this});
}

// ---- value bars ----

void TestMultipleValueUIBar::Update() {
  // The sign is removed in the list itself, not in a copy, so an entry of -2 becomes 2 in the
  // registered field as well as on the bar.
  for (float& v : ValueList) v = std::fabs(v);
  if (MultipleValueUIBar) MultipleValueUIBar->SetValues(ValueList);
}

void TestTripleValueUIBar::Update() {
  // Folded in place like the list above, whether or not a bar is attached.
  TestValues = engine::Vector3(std::fabs(TestValues.x), std::fabs(TestValues.y), std::fabs(TestValues.z));
  if (TripleValueUIBar) TripleValueUIBar->SetValues(TestValues.x, TestValues.y, TestValues.z);
}

// ---- navigation targeting ----

void TestNavMeshSurfaceTargeting::Start() {
  if (_navMeshEntityController) {
    // These four listeners capture nothing, so they hold no tie to this component's lifetime.
    _navMeshEntityController->OnStartNavigation.AddListener([] { engine::Log::Info("OnStartNavigation"); });
    _navMeshEntityController->OnStartNavigationFailed.AddListener(
        [] { engine::Log::Warning("OnStartNavigationFailed"); });
    _navMeshEntityController->OnReachDestinationPosition.AddListener(
        [] { engine::Log::Info("OnReachDestinationPosition"); });
    _navMeshEntityController->OnReachDestinationRotation.AddListener(
        [] { engine::Log::Info("OnReachDestinationRotation"); });
  }
  if (_navMeshAgentVelocityView) {
    // The listener captures a reference object, not the bare `this`, and tests it before each
    // write, because the view may raise its event when this component is gone.
    engine::Ref<TestNavMeshSurfaceTargeting> self(this);
    _navMeshAgentVelocityView->OnVelocityMagnitudeChanged.AddListener([self](float speed) {
      if (self) self->DebugSpeed = speed;
    });
  }
}

// Cuts the ray with the plane y = 0. The distance along the ray is -origin.y / direction.y: from
// (0, 10, 0) along (0, -1, 1) the quotient is -10, and the point is (0, 10, 0) + (0, -10, 10) =
// (0, 0, 10). The plane is fixed, so scene geometry at other heights plays no part.
bool TestNavMeshSurfaceTargeting::CutWithGround(const engine::Ray& ray, engine::Vector3& point) {
  const engine::Vector3 origin = ray.origin();
  const engine::Vector3 direction = ray.direction();
  // A ray almost parallel to the ground would divide by a value near zero. It is refused, and
  // `point` is left as the caller had it.
  if (std::fabs(direction.y) < 1e-6f) return false;
  point = origin - direction * (origin.y / direction.y);
  return true;
}

void TestNavMeshSurfaceTargeting::Update() {
  if (!engine::Input::GetMouseButtonDown(0) || !_navMeshEntityController) return;
  engine::Camera* camera = engine::Camera::main();
  // A click without a main camera is dropped, and so is one whose ray does not cut the ground; the
  // current destination then stays.
  if (!camera) return;
  engine::Vector3 point;
  if (CutWithGround(camera->ScreenPointToRay(engine::Input::mousePosition()), point))
    _navMeshEntityController->SetDestination(point);
}

// ---- priority property ----

void TestPriorityProperty::Start() {
  PPBool.Subscribe(this, &TestPriorityProperty::ValueChanged);
  // Called once by hand so that `CurrentValue` and the log start from the present value instead of
  // waiting for the first change.
  ValueChanged(PPBool.GetCurrentValue());
}

// Names the same object and method as the subscription in `Start`, so that the property does not
// keep a listener on a destroyed component.
void TestPriorityProperty::OnDestroy() { PPBool.Unsubscribe(this, &TestPriorityProperty::ValueChanged); }

// Also registered as a method: a call by name changes `CurrentValue` and writes the log line
// without touching `PPBool`.
void TestPriorityProperty::ValueChanged(bool v) {
  CurrentValue = v;
  engine::Log::Info(std::string("Value Changed => ") + (v ? "True" : "False"));
}

void TestPriorityProperty::AddPriority() {
  PPBool.AddValue(TestPriority, TestValue);
  // The two displayed lists are read from the property again, since they do not follow it by
  // themselves.
  Refresh();
}

void TestPriorityProperty::RemovePriority() {
  PPBool.RemoveValue(TestPriority);
  Refresh();
}

void TestPriorityProperty::Refresh() {
  Priorities = PPBool.GetPriorities();
  Values = PPBool.GetValues();
}

// ---- reflection ----

engine::Component* TestReflection::FindTarget() const {
  // The name is looked up at every call, so an edit to `ComponentName` counts from the next one.
  // An unknown name, a type that is no object and a scene without an instance all give null, on
  // which the callers return without logging.
  const engine::TypeInfo* type = engine::TypeRegistry::Find(ComponentName);
  if (!type || !type->isObject) return nullptr;
  return engine::FindObjectOfType(type);
}

void TestReflection::CallMethod() {
  engine::Component* target = FindTarget();
  if (!target) return;
  // The members are sought on the type reported for the object found, not on the type that was
  // looked up by name.
  const engine::TypeInfo* type = engine::TypeRegistry::OfObject(target);
  const engine::MethodInfo* method = type ? type->FindMethod(MethodName) : nullptr;
  // Each check and the call itself write to this one result, so every failure past this point
  // reaches the single log statement below. A method that takes an argument is turned away before
  // it is invoked.
  engine::ReflectResult result;
  if (!method)
    result = engine::ReflectResult::Fail("no method '" + MethodName + "'");
  else if (method->takesArgument)
    result = engine::ReflectResult::Fail("method '" + MethodName + "' takes an argument");
  else
    result = engine::TypeRegistry::InvokeMethod(target, MethodName);
  if (!result)
    engine::Log::Exception(
        "TestReflection: calling " + ComponentName + "." + MethodName + " failed: " + result.error, {this});
}

void TestReflection::SetIntField() {
  engine::Component* target = FindTarget();
  if (!target) return;
  const engine::TypeInfo* type = engine::TypeRegistry::OfObject(target);
  engine::ReflectResult result;
  // Read to learn the member's kind; its value is not used. When the read fails, the empty branch
  // below keeps the error that `GetMember` returned, and nothing is written.
  engine::Value current;
  if (!type || !type->FindField(FieldName))
    result = engine::ReflectResult::Fail("no field '" + FieldName + "'");
  else if (!(result = engine::TypeRegistry::GetMember(target, FieldName, current)))
    ;
  else if (current.kind() != engine::Value::Kind::Int)
    result = engine::ReflectResult::Fail("field '" + FieldName + "' is not an int");
  else
    result = engine::TypeRegistry::SetMember(target, FieldName, engine::Value(FieldIntValue));
  if (!result) {
    engine::Log::Exception(
        "TestReflection: setting " + ComponentName + "." + FieldName + " failed: " + result.error, {this});
    // Leaves before the increment, so a failed attempt keeps the number for the next try.
    return;
  }
  // Successive calls write successive numbers: starting at 5, the first call stores 5 in the
  // target and leaves 6 here for the second.
  FieldIntValue += 1;
}

void TestReflection::SetIntProperty() {
  engine::Component* target = FindTarget();
  if (!target) return;
  const engine::TypeInfo* type = engine::TypeRegistry::OfObject(target);
  // Follows the same path as `SetIntField` with one check more: a property without a setter is
  // reported as read-only before its getter is run.
  const engine::PropertyInfo* property = type ? type->FindProperty(PropertyName) : nullptr;
  engine::ReflectResult result;
  engine::Value current;
  if (!property)
    result = engine::ReflectResult::Fail("no property '" + PropertyName + "'");
  else if (!property->set)
    result = engine::ReflectResult::Fail("property '" + PropertyName + "' is read-only");
  else if (!(result = engine::TypeRegistry::GetMember(target, PropertyName, current)))
    ;
  else if (current.kind() != engine::Value::Kind::Int)
    result = engine::ReflectResult::Fail("property '" + PropertyName + "' is not an int");
  else
    result = engine::TypeRegistry::SetMember(target, PropertyName, engine::Value(PropertyIntValue));
  if (!result) {
    engine::Log::Exception(
        "TestReflection: setting " + ComponentName + "." + PropertyName + " failed: " + result.error, {this});
    return;
  }
  // Reached after a successful write alone, as with the field's counter.
  PropertyIntValue += 1;
}

void TestReflectionTarget::Awake() {
  // The starting value is recorded as already seen, so the first `Update` does not announce it as
  // a change. Recording it before the events means that a listener which alters the field is still
  // noticed by that `Update`.
  _lastIntVariableName = IntVariableName;
  OnAwakeField.Invoke(std::to_string(IntVariableName));
  OnAwakeProperty.Invoke(std::to_string(_intPropertyName));
}

void TestReflectionTarget::Update() {
  // A plain field gives no signal when written, so it is compared once per `Update`. Several
  // writes between two updates raise one event, and a value changed and then put back raises none.
  if (IntVariableName == _lastIntVariableName) return;
  // Stored before the event: if a listener changes the field again, the next `Update` sees the
  // difference. Stored afterwards, that change would be taken as already seen.
  _lastIntVariableName = IntVariableName;
  OnIntVariableNameChanged.Invoke(std::to_string(IntVariableName));
}

// Announces every assignment at once, even one that repeats the current value, unlike the field,
// which is polled for a difference.
void TestReflectionTarget::set_IntPropertyName(int value) {
  _intPropertyName = value;
  OnIntPropertyNameChanged.Invoke(std::to_string(value));
}

void TestReflectionTarget::MethodName() { OnMethodCalled.Invoke(); }

// ---- serializable conditions ----

void TestSerializableConditions::Reset() {
  // Fills the fields with fresh condition objects and gives up this component's share in the
  // earlier ones. The scope condition is created here but initialised in `Awake`.
  ExecutionModuloCount = std::make_shared<ExecutionModuloCountSerializableCondition>();
  ExecutionConsumableCount = std::make_shared<ExecutionConsumableCountSerializableCondition>();
  ExecutionChance = std::make_shared<ExecutionChanceSerializableCondition>();
  ExecutionTimeSinceLastCall = std::make_shared<ExecutionTimeSinceLastCallSerializableCondition>();
  ScopeConsumableCount = std::make_shared<ExecutionScopeConsumableCountSerializableCondition>();
}

void TestSerializableConditions::Awake() {
  // Of the five conditions this is the one with a set-up call here; `OnDestroy` makes the matching
  // `Deinitialize` call.
  if (ScopeConsumableCount) ScopeConsumableCount->Initialize();
}

void TestSerializableConditions::OnDestroy() {
  if (ScopeConsumableCount) ScopeConsumableCount->Deinitialize();
}

// ---- toggle ----

void TestToggleView::Reset() { Toggle = GetComponent<engine::Toggle>(); }

void TestToggleView::Switch() { UIUtilityZyr::Switch(Toggle.get()); }

// ---- haptic panel ----

void TestVibrationManagerUI::Start() {
  if (ModeSlider) {
    // The listener checks its reference to this component before using it, since the slider may
    // outlive the panel.
    ModeSlider->onValueChanged.AddListener([self = engine::Ref<TestVibrationManagerUI>(this)](float v) {
      if (self) self->OnModeChanged(v);
    });
    // Adding the listener does not by itself show the slider's present position, so the handler is
    // run once with it. The delay slider below is treated the same way.
    OnModeChanged(ModeSlider->value());
  }
  if (ModeDelaySlider) {
    ModeDelaySlider->onValueChanged.AddListener([self = engine::Ref<TestVibrationManagerUI>(this)](float v) {
      if (self) self->OnDelayChanged(v);
    });
    OnDelayChanged(ModeDelaySlider->value());
  }
}

void TestVibrationManagerUI::OnModeChanged(float value) {
  // Rounded first and then held between `Selection` and `None`, so a slider with a wider range
  // can't yield a number beyond those presets. This relies on `Selection` being no greater than
  // `None`, as `std::clamp` requires.
  const int stored = std::clamp(RoundToInt(value), static_cast<int>(engine::HapticPreset::Selection),
                                static_cast<int>(engine::HapticPreset::None));
  Mode = static_cast<engine::HapticPreset>(stored);
  if (ModeText) ModeText->set_text(engine::EnumValueName(Mode));
}

void TestVibrationManagerUI::OnDelayChanged(float value) {
  // The largest float has 39 digits before the point; with sign, point, two decimals and
  // terminator it needs 44 bytes, so the text is not cut short. The delay is shown but not stored.
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  if (ModeDelayText) ModeDelayText->set_text(text);
}

// ---- collider bounds ----

void DebugTestColliderBounds::Reset() { _collider = GetComponentInChildren<engine::Collider>(); }

void DebugTestColliderBounds::Recalculate() {
  // Without a collider both boxes keep the results of the last successful calculation.
  if (!_collider) return;
  _rawBounds = _collider->bounds();
  _transformedBounds = TransformBounds(transform(), _collider->bounds());
}

// Gives the half sizes of an axis-aligned box that encloses `box` once its axes are turned by `t`.
// With half sizes (1, 2, 3) and a quarter turn about y, the x axis lands on z and the z axis on x,
// giving (3, 2, 1). An eighth of a turn on (1, 2, 1) gives about (1.41, 2, 1.41), larger than the
// original because the corners stick out.
engine::Bounds DebugTestColliderBounds::TransformBounds(const engine::Transform* t,
                                                        const engine::Bounds& box) {
  const engine::Vector3 e = box.extents;
  const engine::Vector3 axes[3] = {t->TransformDirection(engine::Vector3(e.x, 0, 0)),
                                   t->TransformDirection(engine::Vector3(0, e.y, 0)),
                                   t->TransformDirection(engine::Vector3(0, 0, e.z))};
  engine::Vector3 extents;
  for (const engine::Vector3& a : axes) {
    // Absolute values are summed because a turned axis may point in a negative direction, and
    // opposite signs would otherwise cancel and shrink the box.
    extents.x += std::fabs(a.x);
    extents.y += std::fabs(a.y);
    extents.z += std::fabs(a.z);
  }
  engine::Bounds out;
  // The centre is copied as it is; the transform acts on the extents alone.
  out.center = box.center;
  out.extents = extents;
  return out;
}

// ---- particle removal ----

void DebugTestKillParticlesInProximityController::Start() {
  // Sized once from the system's limit. The maximum with 0 keeps a negative limit from turning
  // into an enormous size in the unsigned conversion.
  if (PS) _particles.resize(static_cast<std::size_t>(std::max(0, PS->main().maxParticles)));
}

void DebugTestKillParticlesInProximityController::Update() {
  if (!PS || !TargetTransform) return;
  // The first `count` entries hold this frame's particles; entries beyond them may be left from
  // earlier frames, so the loop and the write-back both stop there.
  const int count = PS->GetParticles(_particles);
  const engine::Vector3 target = TargetTransform->position();
  // Squared distances are compared, which saves a square root per particle. For a radius of 2, a
  // particle 1.5 away gives 2.25 < 4 and is marked, while one exactly 2 away gives 4 and is not.
  const float radiusSquared = TargetRadius * TargetRadius;
  for (int i = 0; i < count; ++i) {
    engine::Particle& p = _particles[static_cast<std::size_t>(i)];
    if ((p.position - target).sqrMagnitude() < radiusSquared) p.startLifetime = 0;
  }
  // The loop edits the buffer, so its changes reach the particle system with this call.
  PS->SetParticles(_particles, count);
}

// ---- pop-up text debug ----

void FloatingTextControllerDebug::Reset() { Controller = FloatingTextController::Instance(); }

// ---- registration ----

ENGINE_REGISTER_TYPE(TestCameraDragPanController) {
  using C = TestCameraDragPanController;
  type.Base<engine::Behaviour>();
  type.Field("_inputManager", &C::_inputManager);
  type.Field("_cameraDragPanController", &C::_cameraDragPanController);
}

ENGINE_REGISTER_TYPE(TestChangeGlyphonUIFont) {
  using C = TestChangeGlyphonUIFont;
  type.Base<engine::Behaviour>();
  type.Field("CurrentFontIndex", &C::CurrentFontIndex);
  type.Field("FontAssetList", &C::FontAssetList);
  type.Field("Text", &C::Text);
  type.Method("NextFont", &C::NextFont);
  type.Method("PrevFont", &C::PrevFont);
}

// Registered with its base and no members of its own.
ENGINE_REGISTER_TYPE(TestEditorSlackBotMessaging) { type.Base<engine::Behaviour>(); }

ENGINE_REGISTER_TYPE(TestFacebookEvents) {
  using C = TestFacebookEvents;
  type.Base<engine::Behaviour>();
  type.Field("LevelText", &C::LevelText);
  type.Field("LevelSlider", &C::LevelSlider);
  type.Method("ChangeLevel", &C::ChangeLevel);
  type.Method("LogAchievedLevel", &C::LogAchievedLevel);
  type.Method("LogTutorialCompleted", &C::LogTutorialCompleted);
}

ENGINE_REGISTER_TYPE(TestGameAnalyticsEvents) {
  using C = TestGameAnalyticsEvents;
  type.Base<engine::Behaviour>();
  type.Field("LevelSlider", &C::LevelSlider);
  // `LogLevelFail` is overloaded, so its bare address is ambiguous and each cast selects one
  // version. The version with an argument gets a separate name, which keeps the two apart in
  // lookups by name.
  type.Method("LogLevelFail", static_cast<void (C::*)()>(&C::LogLevelFail));
  type.Method("LogLevelFailScore", static_cast<void (C::*)(int)>(&C::LogLevelFail));
}

ENGINE_REGISTER_TYPE(TestMultipleValueUIBar) {
  using C = TestMultipleValueUIBar;
  type.Base<engine::Behaviour>();
  type.Field("MultipleValueUIBar", &C::MultipleValueUIBar);
  type.Field("ValueList", &C::ValueList);
  type.Field("CanExecuteInEditMode", &C::CanExecuteInEditMode);
}

ENGINE_REGISTER_TYPE(TestTripleValueUIBar) {
  using C = TestTripleValueUIBar;
  type.Base<engine::Behaviour>();
  type.Field("TripleValueUIBar", &C::TripleValueUIBar);
  type.Field("TestValues", &C::TestValues);
  type.Field("CanExecuteInEditMode", &C::CanExecuteInEditMode);
}

ENGINE_REGISTER_TYPE(TestNavMeshSurfaceTargeting) {
  using C = TestNavMeshSurfaceTargeting;
  type.Base<engine::Behaviour>();
  type.Field("_navMeshEntityController", &C::_navMeshEntityController);
  type.Field("_navMeshAgentVelocityView", &C::_navMeshAgentVelocityView);
  type.Field("DebugMoveFactor", &C::DebugMoveFactor);
  type.Field("DebugSpeed", &C::DebugSpeed);
  type.Method("SetMoveFactor", &C::SetMoveFactor);
}

ENGINE_REGISTER_TYPE(TestPriorityProperty) {
  using C = TestPriorityProperty;
  type.Base<engine::Behaviour>();
  type.Field("TestPriority", &C::TestPriority);
  type.Field("TestValue", &C::TestValue);
  type.Field("Priorities", &C::Priorities);
  type.Field("Values", &C::Values);
  type.Field("CurrentValue", &C::CurrentValue);
  type.Method("AddPriority", &C::AddPriority);
  type.Method("RemovePriority", &C::RemovePriority);
  type.Method("ValueChanged", &C::ValueChanged);
}

ENGINE_REGISTER_TYPE(TestReflection) {
  using C = TestReflection;
  type.Base<engine::Behaviour>();
  type.Field("ComponentName", &C::ComponentName);
  type.Field("MethodName", &C::MethodName);
  type.Field("FieldName", &C::FieldName);
  type.Field("PropertyName", &C::PropertyName);
  type.Field("FieldIntValue", &C::FieldIntValue);
  type.Field("PropertyIntValue", &C::PropertyIntValue);
  type.Method("CallMethod", &C::CallMethod);
  type.Method("SetIntField", &C::SetIntField);
  type.Method("SetIntProperty", &C::SetIntProperty);
}

ENGINE_REGISTER_TYPE(TestReflectionTarget) {
  using C = TestReflectionTarget;
  type.Base<engine::Behaviour>();
  type.Field("OnAwakeField", &C::OnAwakeField);
  type.Field("OnAwakeProperty", &C::OnAwakeProperty);
  type.Field("OnIntVariableNameChanged", &C::OnIntVariableNameChanged);
  type.Field("OnIntPropertyNameChanged", &C::OnIntPropertyNameChanged);
  type.Field("OnMethodCalled", &C::OnMethodCalled);
  type.Field("IntVariableName", &C::IntVariableName);
  // The remembered value is registered too: changing it alone makes the next `Update` see a
  // difference and raise the change event.
  type.Field("_lastIntVariableName", &C::_lastIntVariableName);
  // A write by name goes through the setter and so raises `OnIntPropertyNameChanged` immediately.
  type.Property("IntPropertyName", &C::IntPropertyName, &C::set_IntPropertyName);
  type.Method("MethodName", &C::MethodName);
}

ENGINE_REGISTER_TYPE(TestSerializableConditions) {
  using C = TestSerializableConditions;
  type.Base<engine::Behaviour>();
  type.Field("ExecutionModuloCount", &C::ExecutionModuloCount);
  type.Field("ExecutionConsumableCount", &C::ExecutionConsumableCount);
  type.Field("ExecutionChance", &C::ExecutionChance);
  type.Field("ExecutionTimeSinceLastCall", &C::ExecutionTimeSinceLastCall);
  type.Field("ScopeConsumableCount", &C::ScopeConsumableCount);
  type.Reset(&C::Reset);
}

ENGINE_REGISTER_TYPE(TestToggleView) {
  using C = TestToggleView;
  type.Base<engine::Behaviour>();
  type.Field("Toggle", &C::Toggle);
  type.Reset(&C::Reset);
  type.Method("Switch", &C::Switch);
}

ENGINE_REGISTER_TYPE(TestVibrationManagerUI) {
  using C = TestVibrationManagerUI;
  type.Base<engine::Behaviour>();
  type.Field("ModeText", &C::ModeText);
  type.Field("ModeSlider", &C::ModeSlider);
  type.Field("Mode", &C::Mode);
  type.Field("VibrationManager", &C::VibrationManager);
  type.Field("ModeDelayText", &C::ModeDelayText);
  type.Field("ModeDelaySlider", &C::ModeDelaySlider);
}

ENGINE_REGISTER_TYPE(DebugTestColliderBounds) {
  using C = DebugTestColliderBounds;
  type.Base<engine::Behaviour>();
  type.Field("_collider", &C::_collider);
  type.Reset(&C::Reset);
  // The two computed boxes are not registered; this method is what fills them.
  type.Method("Recalculate", &C::Recalculate);
}

ENGINE_REGISTER_TYPE(DebugTestKillParticlesInProximityController) {
  using C = DebugTestKillParticlesInProximityController;
  type.Base<engine::Behaviour>();
  type.Field("PS", &C::PS);
  type.Field("TargetTransform", &C::TargetTransform);
  type.Field("TargetRadius", &C::TargetRadius);
}

// Registers settings and the reset hook but no methods, so nothing here can be invoked by name.
ENGINE_REGISTER_TYPE(FloatingTextControllerDebug) {
  using C = FloatingTextControllerDebug;
  type.Base<engine::Behaviour>();
  type.Field("Controller", &C::Controller);
  type.Field("DebugText", &C::DebugText);
  type.Field("DebugScreenSpaceStartPositionNormalized", &C::DebugScreenSpaceStartPositionNormalized);
  type.Field("DebugScreenSpaceEndPositionNormalized", &C::DebugScreenSpaceEndPositionNormalized);
  type.Field("DebugScreenSpaceStartRectTransform", &C::DebugScreenSpaceStartRectTransform);
  type.Field("DebugScreenSpaceEndRectTransform", &C::DebugScreenSpaceEndRectTransform);
  type.Field("DebugWorldSpaceStartPosition", &C::DebugWorldSpaceStartPosition);
  type.Field("DebugWorldSpaceEndPosition", &C::DebugWorldSpaceEndPosition);
  type.Field("DebugWorldSpaceStartTransform", &C::DebugWorldSpaceStartTransform);
  type.Field("DebugWorldSpaceEndTransform", &C::DebugWorldSpaceEndTransform);
  type.Reset(&C::Reset);
}

ENGINE_REGISTER_TYPE(ComponentCountLogController) {
  using C = ComponentCountLogController;
  type.Base<engine::Behaviour>();
  type.Field("ComponentTypeName", &C::ComponentTypeName);
}
