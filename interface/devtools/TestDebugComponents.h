// Small scene components that each exercise one framework feature in a developer test scene:
// camera panning, font cycling, the social and analytics buttons, value bars, navigation
// targeting, the priority property, reflection, conditions, toggles, haptic presets, collider
// bounds, particle removal and pop-up texts. Nothing in the games refers to them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "components/input/CameraDragPanController.h"
#include "components/input/GameplayBehaviourInputManagerDraggable.h"
#include "components/navigation/NavMeshAgentVelocityView.h"
#include "components/navigation/NavMeshEntityController.h"
#include "core/conditions/ExecutionChanceSerializableCondition.h"
#include "core/conditions/ExecutionConsumableCountSerializableCondition.h"
#include "core/conditions/ExecutionModuloCountSerializableCondition.h"
#include "core/conditions/ExecutionScopeConsumableCountSerializableCondition.h"
#include "core/conditions/ExecutionTimeSinceLastCallSerializableCondition.h"
#include "core/events/OstrelEvents.h"
#include "core/events/PriorityPropertyBool.h"
#include "engine/haptics/HapticsBackend.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/WiredEvent.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "interface/texts/FloatingTextController.h"
#include "interface/widgets/MultipleValueUIBar.h"
#include "interface/widgets/TripleValueUIBar.h"

/// Pans the camera by drag: each new drag position moves the camera from the manager's previous one.
class TestCameraDragPanController : public engine::Behaviour {
 public:
  engine::Ref<GameplayBehaviourInputManagerDraggable> _inputManager;
  engine::Ref<CameraDragPanController> _cameraDragPanController;

  void Awake() override;
  void OnNewDragPosition(engine::Vector3 position);
};

/// Cycles `Text` through `FontAssetList` with the arrow keys. An empty list does nothing (with a
/// warning).
class TestChangeGlyphonUIFont : public engine::Behaviour {
 public:
  int CurrentFontIndex = 0;
  std::vector<engine::Ref<engine::FontAsset>> FontAssetList;
  engine::Ref<engine::RichText> Text;

  void Update() override;
  void NextFont();
  void PrevFont();

 private:
  void Apply();
};

/// Editor messaging test: holds nothing and does nothing.
class TestEditorSlackBotMessaging : public engine::Behaviour {};

/// Social SDK test buttons (the SDK is not attached).
class TestFacebookEvents : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::Slider> LevelSlider;

  /// `LevelText` = the value rounded to the nearest whole number.
  void ChangeLevel(float value);
  /// Reads and rounds the slider; sends nothing.
  void LogAchievedLevel();
  void LogAchievedLevelEvent(int valueToSum, const std::string& level);
  /// Logs the error "QLF_FB not added to debug symbols".
  void LogTutorialCompleted();
};

/// Analytics SDK test buttons (the SDK is not attached).
class TestGameAnalyticsEvents : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> LevelSlider;

  /// `LogLevelFail(the slider's value rounded)`.
  void LogLevelFail();
  /// Logs the error "QLF_GA not added to debug symbols".
  void LogLevelFail(int score);
};

/// Each frame: every value of `ValueList` made positive, then shown on the bar.
class TestMultipleValueUIBar : public engine::Behaviour {
 public:
  engine::Ref<::MultipleValueUIBar> MultipleValueUIBar;
  std::vector<float> ValueList;
  bool CanExecuteInEditMode = false;

  void Update() override;
};

/// Each frame: the three test values made positive, then shown on the bar.
class TestTripleValueUIBar : public engine::Behaviour {
 public:
  engine::Ref<::TripleValueUIBar> TripleValueUIBar;
  engine::Vector3 TestValues = engine::Vector3(1, 1, 1);
  bool CanExecuteInEditMode = false;

  void Update() override;
};

/// Sends the agent where the pointer touches the ground plane y = 0, and logs its events.
class TestNavMeshSurfaceTargeting : public engine::Behaviour {
 public:
  engine::Ref<NavMeshEntityController> _navMeshEntityController;
  engine::Ref<NavMeshAgentVelocityView> _navMeshAgentVelocityView;
  float DebugMoveFactor = 0;
  float DebugSpeed = 0;

  void Start() override;
  void Update() override;
  void SetMoveFactor(float factor) { DebugMoveFactor = factor; }

  /// The point where `ray` cuts the plane y = 0 (origin − direction × origin.y / direction.y);
  /// false for a ray parallel to the plane.
  static bool CutWithGround(const engine::Ray& ray, engine::Vector3& point);
};

/// Exercises `PriorityPropertyBool`: adds and removes claims and logs every change.
class TestPriorityProperty : public engine::Behaviour {
 public:
  PriorityPropertyBool PPBool;
  int TestPriority = 1;
  bool TestValue = false;
  std::vector<int> Priorities;
  std::vector<bool> Values;
  bool CurrentValue = false;

  void Start() override;
  void OnDestroy() override;
  void AddPriority();
  void RemovePriority();
  /// `CurrentValue` = v; logs "Value Changed => True" or "… False".
  void ValueChanged(bool v);

 private:
  void Refresh();
};

/// Calls a method and sets an int field and property of a scene object found by its type's name,
/// through the type registry. An unknown type or no such object does nothing; any other failure
/// logs one exception line and leaves the counter as it was.
class TestReflection : public engine::Behaviour {
 public:
  std::string ComponentName = "ComponentName";
  std::string MethodName = "MethodName";
  std::string FieldName = "FieldName";
  std::string PropertyName = "PropertyName";
  int FieldIntValue = 1;
  int PropertyIntValue = 1;

  void CallMethod();
  void SetIntField();
  void SetIntProperty();

 private:
  engine::Component* FindTarget() const;
};

/// The reflection test's target: raises events when it wakes, when its field changes, when its
/// property is set and when its method is called.
class TestReflectionTarget : public engine::Behaviour {
 public:
  using OstrelEventString = ::OstrelEventString;

  OstrelEventString OnAwakeField;
  OstrelEventString OnAwakeProperty;
  OstrelEventString OnIntVariableNameChanged;
  OstrelEventString OnIntPropertyNameChanged;
  engine::WiredEvent<> OnMethodCalled;
  int IntVariableName = 0;
  int _lastIntVariableName = 0;

  int IntPropertyName() const { return _intPropertyName; }
  void set_IntPropertyName(int value);
  void MethodName();

  void Awake() override;
  void Update() override;

 private:
  int _intPropertyName = 0;
};

/// One serializable condition of each kind, for inspection; the scoped one is initialised when the
/// component wakes and released when it is destroyed.
class TestSerializableConditions : public engine::Behaviour {
 public:
  std::shared_ptr<ExecutionModuloCountSerializableCondition> ExecutionModuloCount;
  std::shared_ptr<ExecutionConsumableCountSerializableCondition> ExecutionConsumableCount;
  std::shared_ptr<ExecutionChanceSerializableCondition> ExecutionChance;
  std::shared_ptr<ExecutionTimeSinceLastCallSerializableCondition> ExecutionTimeSinceLastCall;
  std::shared_ptr<ExecutionScopeConsumableCountSerializableCondition> ScopeConsumableCount;

  /// A fresh condition of each kind.
  void Reset();
  void Awake() override;
  void OnDestroy() override;
};

/// Flips its toggle.
class TestToggleView : public engine::Behaviour {
 public:
  engine::Ref<engine::Toggle> Toggle;

  /// Takes the toggle on the same object.
  void Reset();
  void Switch();
};

/// Shows the haptic preset and delay its two sliders choose; plays nothing itself. A mode outside
/// the stored numbers 0–9 is clamped into them.
class TestVibrationManagerUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> ModeText;
  engine::Ref<engine::Slider> ModeSlider;
  engine::HapticPreset Mode = engine::HapticPreset::LightImpact;
  engine::Ref<engine::Component> VibrationManager;
  engine::Ref<engine::Text> ModeDelayText;
  engine::Ref<engine::Slider> ModeDelaySlider;

  void Start() override;
  void OnModeChanged(float value);
  void OnDelayChanged(float value);
};

/// The world box of a collider, and the same box transformed by the own transform's rotation.
class DebugTestColliderBounds : public engine::Behaviour {
 public:
  engine::Ref<engine::Collider> _collider;
  engine::Bounds _rawBounds;
  engine::Bounds _transformedBounds;

  /// Takes the first collider among the children.
  void Reset();
  void Recalculate();
  /// The centre unchanged; each extent the sum of the absolute components of the three axis
  /// vectors (ex, 0, 0), (0, ey, 0), (0, 0, ez) turned by `t` as directions.
  static engine::Bounds TransformBounds(const engine::Transform* t, const engine::Bounds& box);
};

/// Each frame: every particle closer than `TargetRadius` to the target gets a start lifetime of 0.
class DebugTestKillParticlesInProximityController : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> PS;
  std::vector<engine::Particle> _particles;
  engine::Ref<engine::Transform> TargetTransform;
  float TargetRadius = 3;

  void Start() override;
  void Update() override;
};

/// Test positions and texts for pop-up text editor buttons.
class FloatingTextControllerDebug : public engine::Behaviour {
 public:
  engine::Ref<FloatingTextController> Controller;
  std::string DebugText = "1";
  engine::Vector3 DebugScreenSpaceStartPositionNormalized;
  engine::Vector3 DebugScreenSpaceEndPositionNormalized;
  engine::Ref<engine::RectTransform> DebugScreenSpaceStartRectTransform;
  engine::Ref<engine::RectTransform> DebugScreenSpaceEndRectTransform;
  engine::Vector3 DebugWorldSpaceStartPosition;
  engine::Vector3 DebugWorldSpaceEndPosition;
  engine::Ref<engine::Transform> DebugWorldSpaceStartTransform;
  engine::Ref<engine::Transform> DebugWorldSpaceEndTransform;

  /// Takes the scene's pop-up text controller.
  void Reset();
};

/// Holds the name of a component type to count.
class ComponentCountLogController : public engine::Behaviour {
 public:
  std::string ComponentTypeName = "ParticleSystem";
};
