// The animator: states, parameters, transitions, cross-fades and clip events.
#include "engine/anim/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>

#include "engine/anim/AnimatorSystem.h"
#include "engine/log/Guard.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

// Runs layered state machines described by an AnimatorController. Bind turns the controller into
// run data with names resolved to hashes and indices, Rebind sets that data to its defaults, and
// Update advances each layer's clock, takes transitions and sends clip events. Calls such as Play,
// CrossFade and the parameter setters change the same run data between steps. Events are gathered
// from the layers first and sent afterwards, so a receiver that changes states or the controller
// does not disturb the loop over the layers.
constexpr int kExit = -1;
// Both markers stand where a state index is stored and are negative so that they cannot be
// mistaken for one. kExit leads to the layer's default state, while kUnusable marks a transition
// that is skipped.
constexpr int kUnusable = -2;

// Builds the byte table for the reflected CRC-32. Entry i is the byte i after eight shift steps,
// each of which mixes in the polynomial when the bit shifted out was 1.
std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[i] = c;
  }
  return t;
}

const char* TypeName(AnimatorControllerParameterType t) {
  switch (t) {
    case AnimatorControllerParameterType::Float:
      return "Float";
    case AnimatorControllerParameterType::Int:
      return "Int";
    case AnimatorControllerParameterType::Bool:
      return "Bool";
    case AnimatorControllerParameterType::Trigger:
      return "Trigger";
  }
  return "?";
}

}  // namespace

bool AnimatorStateInfo::IsName(const std::string& name) const {
  // Two zero hashes mean that the info describes no state. Without this check a name without
  // characters, which also hashes to 0, would match it.
  if (shortNameHash == 0 && fullPathHash == 0) return false;
  int h = Animator::StringToHash(name);
  return h == shortNameHash || h == fullPathHash;
}

bool AnimatorStateInfo::IsTag(const std::string& tag) const { return Animator::StringToHash(tag) == tagHash; }

Animator::Animator() = default;
Animator::~Animator() = default;

int Animator::StringToHash(const std::string& name) {
  // The table is built once, on the first call. The result depends only on the bytes of the name,
  // so callers can keep a hash and use it in place of the name; upper and lower case give
  // different hashes.
  static const std::array<std::uint32_t, 256> table = MakeCrcTable();
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char ch : name) c = table[(c ^ ch) & 0xFFu] ^ (c >> 8);
  return static_cast<int>(c ^ 0xFFFFFFFFu);
}

// Run data of the old controller is dropped, including parameter values and current states. An
// animator that has not awoken yet binds later, in Awake or on first use.
void Animator::set_runtimeAnimatorController(AnimatorController* value) {
  controller_ = value;
  bound_ = false;
  layers_.clear();
  parameters_.clear();
  paramIndex_.clear();
  if (hasAwoken()) Bind();
}

// ---- binding ----

void Animator::EnsureBound() const {
  // Const getters may run before Awake, so the cast lets them build the run data on demand. With
  // no controller there is nothing to bind and the layer list stays empty.
  if (!bound_ && controller_) const_cast<Animator*>(this)->Bind();
}

void Animator::Bind() {
  // Set before the work starts, because Rebind at the end calls EnsureBound, which would otherwise
  // enter Bind again without end.
  bound_ = true;
  layers_.clear();
  parameters_.clear();
  paramIndex_.clear();
  AnimatorController* c = controller_.get();
  if (!c) return;
  for (const auto& p : c->parameters) {
    ParamRun run;
    run.def = p;
    run.hash = StringToHash(p.name);
    // Parameters are found by hash alone, so the first one with a given hash wins and a later one
    // is left out. Indices into parameters_ can then differ from those in the controller.
    if (paramIndex_.count(run.hash)) {
      Log::Error("Animator: the controller '" + c->name() + "' has two parameters named '" + p.name + "'.",
                 this);
      continue;
    }
    paramIndex_[run.hash] = static_cast<int>(parameters_.size());
    parameters_.push_back(run);
  }
  for (const auto& def : c->layers) {
    LayerRun l;
    l.def = def;
    // Turns a destination name into an index within this layer: with states Idle and Run, "Run"
    // becomes 1. An unknown name is reported once here, at binding, and not again on each step.
    auto resolve = [&](const AnimatorStateTransition& t, const std::string& from) {
      if (t.isExit) return kExit;
      for (std::size_t i = 0; i < def.states.size(); ++i)
        if (def.states[i].name == t.destinationState) return static_cast<int>(i);
      Log::Error("Animator: a transition from '" + from + "' in layer '" + def.name +
                     "' goes to the unknown state '" + t.destinationState + "'; it is ignored.",
                 this);
      return kUnusable;
    };
    for (const auto& s : def.states) {
      StateRef ref;
      ref.shortHash = StringToHash(s.name);
      // A state answers to its short name and to its path, for example "Run" and "Base.Run" in a
      // layer named Base.
      ref.fullHash = StringToHash(def.name + "." + s.name);
      ref.tagHash = StringToHash(s.tag);
      // Unusable transitions get an entry as well, because TryTransitions pairs transitions[i]
      // with destinations[i].
      for (const auto& t : s.transitions) ref.destinations.push_back(resolve(t, s.name));
      l.states.push_back(ref);
    }
    for (const auto& t : def.anyStateTransitions) l.anyDestinations.push_back(resolve(t, "Any State"));
    // The first state serves as default when no name is given or the name is unknown. Rebind uses
    // -1 instead when the layer has no states.
    l.defaultState = 0;
    if (!def.defaultState.empty()) {
      auto it = std::find_if(def.states.begin(), def.states.end(),
                             [&](const AnimatorState& s) { return s.name == def.defaultState; });
      if (it != def.states.end())
        l.defaultState = static_cast<int>(it - def.states.begin());
      else
        Log::Error(
            "Animator: layer '" + def.name + "' names the unknown default state '" + def.defaultState + "'.",
            this);
    }
    layers_.push_back(std::move(l));
  }
  Rebind();
}

void Animator::Rebind() {
  EnsureBound();
  // Values set since binding are lost here, pending triggers included.
  for (auto& p : parameters_) {
    p.f = p.def.defaultFloat;
    p.i = p.def.defaultInt;
    p.b = p.def.defaultBool;
  }
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    LayerRun& l = layers_[i];
    l.current = l.states.empty() ? -1 : l.defaultState;
    l.time = 0.0f;
    // Marks the state as just entered, so the next step also counts an event or exit point lying
    // exactly at the entry time. Ordinary steps leave out their start.
    l.fresh = true;
    l.next = -1;
    // The first layer gets full weight whatever its definition says; the others take their
    // default, limited to 0..1.
    l.weight = i == 0 ? 1.0f : std::clamp(l.def.defaultWeight, 0.0f, 1.0f);
  }
}

// ---- lifecycle ----

void Animator::Awake() { Bind(); }

void Animator::OnEnable() {
  // Enabling again starts the animator over unless it is set to keep its state. The flag is false
  // on the first enable, which needs no second reset after Awake has bound.
  if (wasDisabled_ && !keepStateOnDisable_) Rebind();
  wasDisabled_ = false;
  AnimatorSystem::Get().Add(this);
}

void Animator::OnDisable() {
  wasDisabled_ = true;
  AnimatorSystem::Get().Remove(this);
}

// ---- states ----

float Animator::StateLength(const LayerRun& l, int state) const {
  if (state < 0) return 0.0f;
  const AnimationClip* clip = l.def.states[static_cast<std::size_t>(state)].motion.get();
  // A state without a clip counts as one second long, so its normalized time equals its time in
  // seconds. A clip can have length 0, which callers have to check before dividing.
  return clip ? clip->length() : 1.0f;
}

AnimatorStateInfo Animator::Info(const LayerRun& l, int state, float time) const {
  AnimatorStateInfo info;
  if (state < 0) return info;
  const AnimatorState& s = l.def.states[static_cast<std::size_t>(state)];
  const StateRef& r = l.states[static_cast<std::size_t>(state)];
  info.shortNameHash = r.shortHash;
  info.fullPathHash = info.nameHash = r.fullHash;
  info.tagHash = r.tagHash;
  info.length = StateLength(l, state);
  // State time is not wrapped at the end of a loop, so 2.5 seconds in a one-second clip reads as
  // 2.5: two full loops and a half.
  info.normalizedTime = info.length > 0.0f ? time / info.length : 0.0f;
  info.speed = s.speed;
  info.speedMultiplier = speed_;
  info.loop = s.motion && s.motion->isLooping();
  return info;
}

int Animator::FindState(const LayerRun& l, int hash) const {
  for (std::size_t i = 0; i < l.states.size(); ++i)
    if (l.states[i].shortHash == hash || l.states[i].fullHash == hash) return static_cast<int>(i);
  return -1;
}

// A negative layer searches the layers from index 0 upwards and returns the first that has the
// state. Otherwise only the given layer is looked at; -1 means not found.
int Animator::FindLayerWithState(int hash, int layer) const {
  EnsureBound();
  if (layer >= 0) {
    if (layer >= layerCount()) return -1;
    return FindState(layers_[static_cast<std::size_t>(layer)], hash) >= 0 ? layer : -1;
  }
  for (int i = 0; i < layerCount(); ++i)
    if (FindState(layers_[static_cast<std::size_t>(i)], hash) >= 0) return i;
  return -1;
}

bool Animator::HasState(int layer, int stateHash) const {
  EnsureBound();
  if (layer < 0 || layer >= layerCount()) return false;
  return FindState(layers_[static_cast<std::size_t>(layer)], stateHash) >= 0;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  Play(StringToHash(stateName), layer, normalizedTime);
}

// Switches without a blend and drops a running cross-fade. An unknown state only logs a warning
// and leaves the layers as they were.
void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
  int li = FindLayerWithState(stateNameHash, layer);
  if (li < 0) {
    Log::Warning("Animator.GotoState: State could not be found", this);
    return;
  }
  LayerRun& l = layers_[static_cast<std::size_t>(li)];
  l.current = FindState(l, stateNameHash);
  // Converts the fraction to seconds: 0.5 in a two-second state starts at 1. A value that is not
  // finite starts at 0.
  l.time = (std::isfinite(normalizedTime) ? normalizedTime : 0.0f) * StateLength(l, l.current);
  l.fresh = true;
  l.next = -1;
}

void Animator::StartTransition(LayerRun& l, int dest, float durationSeconds, float offsetSeconds) {
  // Written as a negated comparison so that a NaN duration also switches at once, as zero and
  // negative ones do.
  if (!(durationSeconds > 0.0f)) {
    l.current = dest;
    l.time = offsetSeconds;
    l.fresh = true;
    l.next = -1;
    return;
  }
  // The current state stays the source until Update has seen the blend time pass. A fade started
  // during another one replaces its target and begins counting from zero.
  l.next = dest;
  l.nextTime = offsetSeconds;
  l.nextFresh = true;
  l.elapsed = 0.0f;
  l.blend = durationSeconds;
}

void Animator::CrossFadeSeconds(int hash, int layer, float durationSeconds, float offsetSeconds,
                                bool normalized, float normalizedDuration, float normalizedOffset) {
  int li = FindLayerWithState(hash, layer);
  if (li < 0) {
    Log::Warning("Animator.GotoState: State could not be found", this);
    return;
  }
  LayerRun& l = layers_[static_cast<std::size_t>(li)];
  int dest = FindState(l, hash);
  // The two fractions refer to different states: duration to the current one, offset to the
  // destination. From a two-second state into a four-second one, 0.25 and 0.5 give a fade of 0.5
  // seconds starting at second 2.
  if (normalized) {
    durationSeconds = normalizedDuration * StateLength(l, l.current);
    offsetSeconds = normalizedOffset * StateLength(l, dest);
  }
  // Without a current state there is nothing to fade from, and Update skips such a layer, so the
  // fade would never finish.
  if (l.current < 0) durationSeconds = 0.0f;
  StartTransition(l, dest, durationSeconds, offsetSeconds);
}

void Animator::CrossFade(const std::string& stateName, float d, int layer, float o) {
  CrossFade(StringToHash(stateName), d, layer, o);
}
void Animator::CrossFade(int hash, float d, int layer, float o) {
  CrossFadeSeconds(hash, layer, 0, 0, true, d, o);
}
void Animator::CrossFadeInFixedTime(const std::string& stateName, float d, int layer, float o) {
  CrossFadeInFixedTime(StringToHash(stateName), d, layer, o);
}
void Animator::CrossFadeInFixedTime(int hash, float d, int layer, float o) {
  CrossFadeSeconds(hash, layer, d, o, false, 0, 0);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  EnsureBound();
  if (layer < 0 || layer >= layerCount()) {
    Log::Error("Animator.GetCurrentAnimatorStateInfo: invalid layer index " + std::to_string(layer) + ".",
               this);
    return {};
  }
  const LayerRun& l = layers_[static_cast<std::size_t>(layer)];
  return Info(l, l.current, l.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  EnsureBound();
  if (layer < 0 || layer >= layerCount()) return {};
  const LayerRun& l = layers_[static_cast<std::size_t>(layer)];
  // Outside a transition next is -1 and Info returns a default result, so the leftover nextTime is
  // not used.
  return Info(l, l.next, l.nextTime);
}

bool Animator::IsInTransition(int layer) const {
  EnsureBound();
  return layer >= 0 && layer < layerCount() && layers_[static_cast<std::size_t>(layer)].next >= 0;
}

std::string Animator::GetLayerName(int layer) const {
  EnsureBound();
  if (layer < 0 || layer >= layerCount()) return "";
  return layers_[static_cast<std::size_t>(layer)].def.name;
}

int Animator::GetLayerIndex(const std::string& layerName) const {
  EnsureBound();
  for (int i = 0; i < layerCount(); ++i)
    if (layers_[static_cast<std::size_t>(i)].def.name == layerName) return i;
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  EnsureBound();
  if (layer < 0 || layer >= layerCount()) return 0.0f;
  return layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  EnsureBound();
  if (layer < 0 || layer >= layerCount()) {
    Log::Error("Animator.SetLayerWeight: invalid layer index " + std::to_string(layer) + ".", this);
    return;
  }
  layers_[static_cast<std::size_t>(layer)].weight =
      std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
}

// ---- parameters ----

Animator::ParamRun* Animator::Param(int hash, AnimatorControllerParameterType type,
                                    const std::string& label) const {
  // Common lookup behind the typed setters and getters. An unknown parameter or a wrong type logs
  // a warning and yields null, which makes setters do nothing and getters return 0 or false. The
  // label serves only the message. The pointer leads into parameters_, so it must not be kept
  // across a new binding.
  EnsureBound();
  auto it = paramIndex_.find(hash);
  if (it == paramIndex_.end()) {
    Log::Warning("Parameter '" + label + "' does not exist.", this);
    return nullptr;
  }
  ParamRun& p = parameters_[static_cast<std::size_t>(it->second)];
  if (p.def.type != type) {
    Log::Warning(std::string("Parameter type mismatch: '") + label + "' is a " + TypeName(p.def.type) +
                     ", not a " + TypeName(type) + ".",
                 this);
    return nullptr;
  }
  return &p;
}

namespace {
std::string HashLabel(int id) { return "Hash " + std::to_string(id); }
}  // namespace

void Animator::SetFloat(const std::string& n, float v) {
  if (auto* p = Param(StringToHash(n), AnimatorControllerParameterType::Float, n)) p->f = v;
}
void Animator::SetFloat(int id, float v) {
  if (auto* p = Param(id, AnimatorControllerParameterType::Float, HashLabel(id))) p->f = v;
}
float Animator::GetFloat(const std::string& n) const {
  auto* p = Param(StringToHash(n), AnimatorControllerParameterType::Float, n);
  return p ? p->f : 0.0f;
}
float Animator::GetFloat(int id) const {
  auto* p = Param(id, AnimatorControllerParameterType::Float, HashLabel(id));
  return p ? p->f : 0.0f;
}
void Animator::SetInteger(const std::string& n, int v) {
  if (auto* p = Param(StringToHash(n), AnimatorControllerParameterType::Int, n)) p->i = v;
}
void Animator::SetInteger(int id, int v) {
  if (auto* p = Param(id, AnimatorControllerParameterType::Int, HashLabel(id))) p->i = v;
}
int Animator::GetInteger(const std::string& n) const {
  auto* p = Param(StringToHash(n), AnimatorControllerParameterType::Int, n);
  return p ? p->i : 0;
}
int Animator::GetInteger(int id) const {
  auto* p = Param(id, AnimatorControllerParameterType::Int, HashLabel(id));
  return p ? p->i : 0;
}
void Animator::SetBool(const std::string& n, bool v) {
  if (auto* p = Param(StringToHash(n), AnimatorControllerParameterType::Bool, n)) p->b = v;
}
void Animator::SetBool(int id, bool v) {
  if (auto* p = Param(id, AnimatorControllerParameterType::Bool, HashLabel(id))) p->b = v;
}
bool Animator::GetBool(const std::string& n) const {
  auto* p = Param(StringToHash(n), AnimatorControllerParameterType::Bool, n);
  return p && p->b;
}
bool Animator::GetBool(int id) const {
  auto* p = Param(id, AnimatorControllerParameterType::Bool, HashLabel(id));
  return p && p->b;
}
void Animator::SetTrigger(const std::string& n) {
  // The flag stays set until a transition that names it is taken, or until ResetTrigger or Rebind
  // clears it. Setting it twice before that still counts once.
  if (auto* p = Param(StringToHash(n), AnimatorControllerParameterType::Trigger, n)) p->b = true;
}
void Animator::SetTrigger(int id) {
  if (auto* p = Param(id, AnimatorControllerParameterType::Trigger, HashLabel(id))) p->b = true;
}
void Animator::ResetTrigger(const std::string& n) {
  if (auto* p = Param(StringToHash(n), AnimatorControllerParameterType::Trigger, n)) p->b = false;
}
void Animator::ResetTrigger(int id) {
  if (auto* p = Param(id, AnimatorControllerParameterType::Trigger, HashLabel(id))) p->b = false;
}

AnimatorControllerParameter Animator::GetParameter(int index) const {
  EnsureBound();
  if (index < 0 || index >= parameterCount()) return {};
  // Returns the definition with its default values, not the value the parameter has now.
  return parameters_[static_cast<std::size_t>(index)].def;
}

// ---- stepping ----

bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
  // Conditions are joined by "and", and an empty list holds, which lets a transition depend on its
  // exit time alone. A parameter that does not exist makes the whole check fail.
  for (const auto& c : t.conditions) {
    auto it = paramIndex_.find(StringToHash(c.parameter));
    if (it == paramIndex_.end()) return false;
    const ParamRun& p = parameters_[static_cast<std::size_t>(it->second)];
    float number = p.def.type == AnimatorControllerParameterType::Int ? static_cast<float>(p.i) : p.f;
    bool flag = p.b;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        if (!flag) return false;
        break;
      case AnimatorConditionMode::IfNot:
        if (flag) return false;
        break;
      case AnimatorConditionMode::Greater:
        // The negated form makes a NaN value fail this test, and the one for Less as well.
        if (!(number > c.threshold)) return false;
        break;
      case AnimatorConditionMode::Less:
        if (!(number < c.threshold)) return false;
        break;
      case AnimatorConditionMode::Equals:
        if (number != c.threshold) return false;
        break;
      case AnimatorConditionMode::NotEqual:
        if (number == c.threshold) return false;
        break;
    }
  }
  return true;
}

void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
  for (const auto& c : t.conditions) {
    auto it = paramIndex_.find(StringToHash(c.parameter));
    if (it == paramIndex_.end()) continue;
    ParamRun& p = parameters_[static_cast<std::size_t>(it->second)];
    // Runs only when a transition is taken, so a trigger survives steps in which another condition
    // still fails. Clearing it here keeps it from driving a second transition.
    if (p.def.type == AnimatorControllerParameterType::Trigger) p.b = false;
  }
}

bool Animator::TransitionReady(const LayerRun& l, const AnimatorStateTransition& t, float prevTime) const {
  // With neither exit time nor conditions a transition would be ready on every step, so at least
  // one condition is required.
  if (!t.hasExitTime) return !t.conditions.empty() && ConditionsHold(t);
  float len = StateLength(l, l.current);
  // Keeps the divisions below defined for a clip of length 0.
  if (!(len > 0.0f)) len = 1e-4f;
  float before = prevTime / len, now = l.time / len;
  bool reached;
  if (t.exitTime >= 1.0f) {
    // From 1 upwards the exit time is a single threshold that stays reached, so a condition that
    // comes true later can still start the transition.
    reached = now >= t.exitTime;
  } else {
    // Below 1 the exit point comes back in every loop: k + exitTime for whole k.
    float k = std::ceil(before - t.exitTime);
    // With exitTime 0.25 and a step from 0.9 to 1.3, k is ceil(0.65) = 1 and the point is 1.25,
    // which the step passes.
    float point = k + t.exitTime;
    if (point < 0.0f) point = t.exitTime;
    // The step excludes its start and includes its end, so a point hit exactly is not used again
    // by the next step. A fresh state also counts its entry point.
    reached = (point > before || (l.fresh && point >= before)) && point <= now;
  }
  return reached && ConditionsHold(t);
}

bool Animator::TryTransitions(LayerRun& l, float prevTime) {
  // Needs a valid current state. Transitions from any state are tried before the state's own, both
  // in listed order, and the first one that is ready ends the search.
  const AnimatorState& state = l.def.states[static_cast<std::size_t>(l.current)];
  auto take = [&](const AnimatorStateTransition& t, int dest) {
    if (dest == kUnusable) return false;
    if (dest == kExit) dest = l.defaultState;
    ConsumeTriggers(t);
    float sourceLength = StateLength(l, l.current);
    // A duration that is not fixed is a fraction of the source state's length: 0.25 of two seconds
    // fades for 0.5 seconds.
    float duration = t.hasFixedDuration ? t.duration : t.duration * sourceLength;
    StartTransition(l, dest, duration, t.offset * StateLength(l, dest));
    return true;
  };
  for (std::size_t i = 0; i < l.def.anyStateTransitions.size(); ++i) {
    const auto& t = l.def.anyStateTransitions[i];
    int dest = l.anyDestinations[i];
    // Without the self check, a condition that stays true would enter the same state again and
    // restart it on each step.
    if (dest == kUnusable || (!t.canTransitionToSelf && dest == l.current)) continue;
    if (TransitionReady(l, t, prevTime) && take(t, dest)) return true;
  }
  for (std::size_t i = 0; i < state.transitions.size(); ++i) {
    const auto& t = state.transitions[i];
    int dest = l.states[static_cast<std::size_t>(l.current)].destinations[i];
    if (dest == kUnusable) continue;
    if (TransitionReady(l, t, prevTime) && take(t, dest)) return true;
  }
  return false;
}

void Animator::CollectEvents(const LayerRun& l, int state, float from, float to, bool fresh,
                             std::vector<PendingEvent>& out) const {
  // A step that runs backwards sends no events.
  if (state < 0 || to < from) return;
  const AnimationClip* clip = l.def.states[static_cast<std::size_t>(state)].motion.get();
  if (!clip || clip->events().empty()) return;
  const float len = clip->length();
  // Excluding the start keeps an event on the border of two steps from firing in both. For a fresh
  // state no earlier step exists, so its start is included.
  auto passes = [&](float t) { return (t > from || (fresh && t >= from)) && t <= to; };
  if (!clip->isLooping() || !(len > 0.0f)) {
    // A non-looping clip holds at its end: its events fire once.
    float end = std::min(to, len);
    for (const auto& e : clip->events()) {
      // Times outside the clip are moved to its nearer end: an event at 1.5 in a one-second clip
      // fires at 1.
      float t = std::clamp(e.time, 0.0f, len);
      if ((t > from || (fresh && t >= from)) && t <= end && from <= len) out.push_back({e, clip->name()});
    }
    return;
  }
  std::vector<std::pair<float, const AnimationEvent*>> hits;
  // Begins one loop early because an event at the clip's very end falls on the start of the next
  // loop. With length 2 and a step from 3.5 to 4.5, loops 0 to 2 are tried, and an event at 0.25
  // fires once, at 4.25.
  long long firstLoop = static_cast<long long>(std::floor(from / len)) - 1;
  long long lastLoop = static_cast<long long>(std::floor(to / len));
  for (long long k = std::max(0LL, firstLoop); k <= lastLoop; ++k)
    for (const auto& e : clip->events()) {
      float t = static_cast<float>(k) * len + std::clamp(e.time, 0.0f, len);
      if (passes(t)) hits.emplace_back(t, &e);
    }
  std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& h : hits) out.push_back({*h.second, clip->name()});
}

void Animator::Fire(const PendingEvent& pending) {
  const AnimationEvent& e = pending.event;
  // Held as references because one receiver's method may destroy another receiver; the loop below
  // checks each again before calling it.
  std::vector<Ref<Behaviour>> receivers;
  for (Behaviour* b : gameObject()->GetComponents<Behaviour>())
    if (TypeRegistry::HasMethod(b, e.functionName)) receivers.emplace_back(b);
  if (receivers.empty()) {
    Log::Error("'" + gameObject()->name() + "' AnimationEvent '" + e.functionName + "' on animation '" +
                   pending.clipName + "' has no receiver! Are you missing a component?",
               this);
    return;
  }
  for (auto& ref : receivers) {
    Behaviour* b = ref.get();
    if (!b) continue;
    const TypeInfo* type = TypeRegistry::OfObject(b);
    const MethodInfo* m = type ? type->FindMethod(e.functionName) : nullptr;
    if (!m) continue;
    Value arg;
    // The parameter type selects the argument: integer types and bool take the int, float and
    // double the float, strings the string, and other types the object reference.
    if (m->takesArgument) {
      const std::string& t = m->argumentType;
      if (t == typeid(int).name() || t == typeid(long).name() || t == typeid(long long).name() ||
          t == typeid(unsigned).name() || t == typeid(bool).name())
        arg = Value(e.intParameter);
      else if (t == typeid(float).name() || t == typeid(double).name())
        arg = Value(e.floatParameter);
      else if (t == typeid(std::string).name())
        arg = Value(e.stringParameter);
      else
        arg = Value(e.objectReferenceParameter);
    }
    Guarded(b, [&] {
      // A method without a parameter gets a null argument. A failed call is logged against its
      // receiver, and the loop goes on to the next one.
      ReflectResult r = TypeRegistry::InvokeMethod(b, e.functionName, m->takesArgument ? &arg : nullptr);
      if (!r.ok) Log::Error("AnimationEvent '" + e.functionName + "' failed: " + r.error, b);
    });
  }
}

void Animator::Update(float deltaTime) {
  EnsureBound();
  if (layers_.empty()) return;
  float dt = deltaTime * speed_;
  // A NaN or infinite step would otherwise stay in the layers' clocks, since each step adds to the
  // last time.
  if (!std::isfinite(dt)) return;
  std::vector<PendingEvent> events;
  for (std::size_t li = 0; li < layers_.size(); ++li) {
    LayerRun& l = layers_[li];
    if (l.current < 0) continue;
    // The first layer sends events at any weight, the others only while their weight is above 0.
    bool eventsOn = li == 0 || l.weight > 0.0f;
    float stateSpeed = l.def.states[static_cast<std::size_t>(l.current)].speed;
    float prev = l.time;
    // Time stops at 0 when playing backwards: 0.1 with a step of -0.5 becomes 0.
    l.time = std::max(0.0f, l.time + dt * stateSpeed);
    // Collected before transitions are tried, so events the old state passes in this step still
    // fire when it is left at once.
    if (eventsOn) CollectEvents(l, l.current, prev, l.time, l.fresh, events);
    // During a fade both states advance and send events, and no other transition is tried until a
    // later step.
    if (l.next >= 0) {
      l.fresh = false;
      float nextPrev = l.nextTime;
      l.nextTime = std::max(0.0f, l.nextTime + dt * l.def.states[static_cast<std::size_t>(l.next)].speed);
      if (eventsOn) CollectEvents(l, l.next, nextPrev, l.nextTime, l.nextFresh, events);
      l.nextFresh = false;
      // The absolute value lets a fade finish when the animator's speed is negative. The speeds of
      // the two states do not affect its duration.
      l.elapsed += std::fabs(dt);
      if (l.elapsed >= l.blend) {
        l.current = l.next;
        // The destination keeps the time it gained during the fade. Its entry events were already
        // handled through nextFresh, and fresh is false by now, so they do not fire twice.
        l.time = l.nextTime;
        l.next = -1;
      }
      continue;
    }
    // A state entered at once by a transition keeps its entry point for the next step.
    bool took = TryTransitions(l, prev);
    if (!(took && l.next < 0)) l.fresh = false;
  }
  Ref<Animator> self(this);
  for (const auto& e : events) {
    // A receiver may destroy or deactivate this animator's object, and the remaining events are
    // then dropped. The reference must be tested first, because gameObject() needs a living
    // animator.
    if (!self || !gameObject()->activeInHierarchy()) break;
    Fire(e);
  }
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Animator) {
  type.Base<Behaviour>();
  type.Field("runtimeAnimatorController", &Animator::controller_);
  type.Field("speed", &Animator::speed_);
  type.Field("updateMode", &Animator::updateMode_);
  type.Field("applyRootMotion", &Animator::applyRootMotion_);
  type.Field("keepAnimatorStateOnDisable", &Animator::keepStateOnDisable_);
  // The cast selects the overload that takes a name, as the bare member name would be ambiguous.
  type.Method("SetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::SetTrigger));
  type.Method("ResetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::ResetTrigger));
  type.Method("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::PlayByName));
  type.Method("Rebind", &Animator::Rebind);
  type.Property("speed", &Animator::speed, &Animator::set_speed);
}
