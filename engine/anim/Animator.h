// The animator: plays an animation controller — per layer a current state with its time,
// transitions on parameters and exit times, cross-fades, clip events calling methods by
// name. It never moves any transform.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

/// What a layer's current (or next) state is and how far it has played.
struct AnimatorStateInfo {
  /// `Animator::StringToHash` of the state name.
  int shortNameHash = 0;
  /// Hash of "Layer.State".
  int fullPathHash = 0;
  /// Same as `fullPathHash`.
  int nameHash = 0;
  /// Hash of the state's tag.
  int tagHash = 0;
  /// Time in the state over its length: 1 at the end of the first play-through, 2.5 half-way through the
  /// third.
  float normalizedTime = 0.0f;
  /// Seconds of one play-through (1 for a state without a clip).
  float length = 0.0f;
  /// The state's speed.
  float speed = 1.0f;
  /// The animator's speed.
  float speedMultiplier = 1.0f;
  /// Whether the clip loops.
  bool loop = false;
  /// True for "State" or "Layer.State" matching this state (false for an empty info).
  bool IsName(const std::string& name) const;
  /// True when the state's tag is `tag`.
  bool IsTag(const std::string& tag) const;
};

/// How the animator's time advances (stored numbers).
enum class AnimatorUpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

/// Plays a controller; steps in the animator stage of the frame (after the tweens), by delta time × `speed`.
/// From waking it is in each layer's default state at normalised time 0. Clip events run inside that step (or
/// inside `Update`) and may change the animator, other objects, or destroy things.
class Animator : public Behaviour {
 public:
  Animator();
  ~Animator() override;

  /// The hash every state and parameter name is known by (CRC-32 of the text).
  static int StringToHash(const std::string& name);

  /// The controller played; assigning one starts it over in its default states.
  AnimatorController* runtimeAnimatorController() const { return controller_.get(); }
  void set_runtimeAnimatorController(AnimatorController* value);
  /// Factor on time (0 freezes).
  float speed() const { return speed_; }
  void set_speed(float value) { speed_ = value; }
  /// Scaled or unscaled time.
  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void set_updateMode(AnimatorUpdateMode value) { updateMode_ = value; }
  /// Kept for content; animation never moves the root transform.
  bool applyRootMotion() const { return applyRootMotion_; }
  void set_applyRootMotion(bool value) { applyRootMotion_ = value; }
  /// When false (default), enabling the animator again starts it over in its default states.
  bool keepAnimatorStateOnDisable() const { return keepStateOnDisable_; }
  void set_keepAnimatorStateOnDisable(bool value) { keepStateOnDisable_ = value; }
  /// True while a controller with at least one layer is bound.
  bool isInitialized() const { return !layers_.empty(); }

  /// Makes the state current at once (layer −1: the first layer that has it) at `normalizedTime`; a warning
  /// when no layer has it.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0.0f);
  void Play(int stateNameHash, int layer = -1, float normalizedTime = 0.0f);
  /// Blends into the state over `normalizedTransitionDuration` of the current state's length, starting it at
  /// `normalizedTimeOffset`.
  void CrossFade(const std::string& stateName, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = 0.0f);
  void CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = 0.0f);
  /// The same with the duration and the offset in seconds.
  void CrossFadeInFixedTime(const std::string& stateName, float fixedTransitionDuration, int layer = -1,
                            float fixedTimeOffset = 0.0f);
  void CrossFadeInFixedTime(int stateNameHash, float fixedTransitionDuration, int layer = -1,
                            float fixedTimeOffset = 0.0f);
  /// True when the layer has a state of that short or full hash.
  bool HasState(int layer, int stateHash) const;

  /// Parameters by name or hash; unknown names and wrong kinds give a warning (reads give 0 / false).
  void SetFloat(const std::string& name, float value);
  void SetFloat(int id, float value);
  float GetFloat(const std::string& name) const;
  float GetFloat(int id) const;
  void SetInteger(const std::string& name, int value);
  void SetInteger(int id, int value);
  int GetInteger(const std::string& name) const;
  int GetInteger(int id) const;
  void SetBool(const std::string& name, bool value);
  void SetBool(int id, bool value);
  bool GetBool(const std::string& name) const;
  bool GetBool(int id) const;
  /// Sets a trigger: it stays set until a transition uses it or `ResetTrigger`.
  void SetTrigger(const std::string& name);
  void SetTrigger(int id);
  void ResetTrigger(const std::string& name);
  void ResetTrigger(int id);
  /// Number of parameters and their descriptions.
  int parameterCount() const { return static_cast<int>(parameters_.size()); }
  AnimatorControllerParameter GetParameter(int index) const;

  /// Current state of a layer (an empty info, with an error, for a bad layer).
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  /// Destination of the layer's transition in progress (an empty info when none).
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  /// True while the layer blends between two states.
  bool IsInTransition(int layer) const;

  /// Layers.
  int layerCount() const { return static_cast<int>(layers_.size()); }
  std::string GetLayerName(int layer) const;
  /// Index of the layer of that name, −1 when none.
  int GetLayerIndex(const std::string& layerName) const;
  float GetLayerWeight(int layer) const;
  /// Sets a layer's weight, clamped to [0, 1]; an error for a bad layer.
  void SetLayerWeight(int layer, float weight);

  /// Starts over: default states at time 0, parameters at their defaults, default layer weights.
  void Rebind();
  /// Advances by `deltaTime` seconds (× `speed`): transitions, then clip events. The frame calls it.
  void Update(float deltaTime);
  using Behaviour::Update;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  struct StateRef {
    int shortHash = 0;
    int fullHash = 0;
    int tagHash = 0;
    std::vector<int> destinations;  // per transition: state index, −1 exit, −2 unusable
  };
  struct LayerRun {
    AnimatorControllerLayer def;
    std::vector<StateRef> states;
    std::vector<int> anyDestinations;
    int defaultState = 0;
    int current = -1;
    float time = 0.0f;
    bool fresh = true;
    int next = -1;
    float nextTime = 0.0f;
    bool nextFresh = true;
    float elapsed = 0.0f;
    float blend = 0.0f;
    float weight = 1.0f;
  };
  struct ParamRun {
    AnimatorControllerParameter def;
    int hash = 0;
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct PendingEvent {
    AnimationEvent event;
    std::string clipName;
  };

  void Bind();
  void EnsureBound() const;
  void PlayByName(const std::string& stateName) { Play(stateName); }
  float StateLength(const LayerRun& l, int state) const;
  AnimatorStateInfo Info(const LayerRun& l, int state, float time) const;
  int FindLayerWithState(int hash, int layer) const;
  int FindState(const LayerRun& l, int hash) const;
  void StartTransition(LayerRun& l, int dest, float durationSeconds, float offsetSeconds);
  bool TryTransitions(LayerRun& l, float prevTime);
  bool TransitionReady(const LayerRun& l, const AnimatorStateTransition& t, float prevTime) const;
  bool ConditionsHold(const AnimatorStateTransition& t) const;
  void ConsumeTriggers(const AnimatorStateTransition& t);
  void CollectEvents(const LayerRun& l, int state, float from, float to, bool fresh,
                     std::vector<PendingEvent>& out) const;
  void Fire(const PendingEvent& e);
  ParamRun* Param(int hash, AnimatorControllerParameterType type, const std::string& label) const;
  void CrossFadeSeconds(int hash, int layer, float durationSeconds, float offsetSeconds, bool normalized,
                        float normalizedDuration, float normalizedOffset);

  Ref<AnimatorController> controller_;
  float speed_ = 1.0f;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  bool applyRootMotion_ = false;
  bool keepStateOnDisable_ = false;
  bool wasDisabled_ = false;
  mutable std::vector<LayerRun> layers_;
  mutable std::vector<ParamRun> parameters_;
  mutable std::unordered_map<int, int> paramIndex_;
  mutable bool bound_ = false;
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::AnimatorUpdateMode, "AnimatorUpdateMode")
