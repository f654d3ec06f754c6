// A gate that delegates to a condition of kind T, kept by this instance alone, shared by every
// instance with the same ID, or shared by every instance of the kind.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "core/conditions/SerializableConditionBase.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Runtime.h"

/// Who shares a scoped condition (stored numbers).
enum class ScopeType {
  /// This instance's own condition.
  Local = 0,
  /// Every instance of the kind with the same `ID`.
  ID = 1,
  /// Every instance of the kind.
  Global = 2,
};
ENGINE_ENUM_NAME(ScopeType, "ScopeType")

/// The conditions of kind T shared in `ID` and `Global` mode. They belong to the kind, not to a
/// scene: they live as long as the running game (one set per runtime).
template <class T>
struct ExecutionScopeShare : engine::RuntimeService {
  /// The condition of `Global` mode; null until first asked for.
  std::shared_ptr<T> globalCondition;
  /// The conditions of `ID` mode; null until first asked for.
  std::unique_ptr<std::unordered_map<std::string, std::shared_ptr<T>>> idToCondition;

  /// The shared set of the running game.
  static ExecutionScopeShare& Current() { return engine::Runtime::Current().Service<ExecutionScopeShare>(); }
};

/// `IsValid`, `Consume` and `Reset` act on the condition `GetScopedCondition` picks. The first
/// instance that asks for an ID (or the global condition) decides which object is shared: its
/// `LocalCondition` when `UseLocalConditionForOtherModes`, else a new T with its defaults. Every
/// instance's first `Initialize` forgets all shared conditions of the kind, so an instance that
/// wakes later starts the sharing afresh for all. Owners call `Initialize` when they wake and
/// `Deinitialize` when they are destroyed.
template <class T>
class ExecutionScopeSerializableCondition : public SerializableIDConditionBase {
 public:
  /// Local, with a new local condition.
  ExecutionScopeSerializableCondition() { ExecutionScopeSerializableCondition::Reset(); }

  /// Who shares the condition.
  ScopeType ScopeMode = ScopeType::Local;
  /// This instance's own condition (designer values); created with T's defaults when missing.
  std::shared_ptr<T> LocalCondition;
  /// In `ID` and `Global` mode, offer this instance's `LocalCondition` for sharing instead of a fresh one.
  bool UseLocalConditionForOtherModes = false;

  /// The scoped condition's answer.
  bool IsValid() override { return GetScopedCondition()->IsValid(); }
  /// Consumes the scoped condition.
  void Consume() override { GetScopedCondition()->Consume(); }
  /// Resets the scoped condition (every sharer sees it).
  void Reset() override { GetScopedCondition()->Reset(); }

  /// The first call on this instance forgets the kind's shared conditions; every call then makes
  /// sure the scoped condition exists.
  void Initialize() {
    if (!_didInitialize) {
      _didInitialize = true;
      GlobalInitialize();
    }
    GetScopedCondition();
  }
  /// Forgets the shared global condition and the shared ID map of kind T.
  static void GlobalInitialize() {
    ExecutionScopeShare<T>& share = ExecutionScopeShare<T>::Current();
    share.globalCondition.reset();
    share.idToCondition.reset();
  }
  /// In `ID` mode, takes this instance's `ID` out of the shared map (also while others use it).
  void Deinitialize() {
    if (ScopeMode != ScopeType::ID) return;
    ExecutionScopeShare<T>& share = ExecutionScopeShare<T>::Current();
    if (share.idToCondition) share.idToCondition->erase(ID);
  }
  /// Creates `LocalCondition` with T's defaults (reset) when it is missing.
  void InitializeLocalCondition() {
    if (!LocalCondition) {
      LocalCondition = std::make_shared<T>();
      LocalCondition->Reset();
    }
  }
  /// The condition this instance acts on now, created when missing (never null).
  std::shared_ptr<T> GetScopedCondition() {
    switch (ScopeMode) {
      case ScopeType::ID: {
        ExecutionScopeShare<T>& share = ExecutionScopeShare<T>::Current();
        if (!share.idToCondition)
          share.idToCondition = std::make_unique<std::unordered_map<std::string, std::shared_ptr<T>>>();
        auto it = share.idToCondition->find(ID);
        if (it == share.idToCondition->end()) it = share.idToCondition->emplace(ID, Offered()).first;
        return it->second;
      }
      case ScopeType::Global: {
        ExecutionScopeShare<T>& share = ExecutionScopeShare<T>::Current();
        if (!share.globalCondition) share.globalCondition = Offered();
        return share.globalCondition;
      }
      case ScopeType::Local:
      default:
        InitializeLocalCondition();
        return LocalCondition;
    }
  }
  /// True once `Initialize` ran on this instance.
  bool DidInitialize() const { return _didInitialize; }

 private:
  // The condition this instance offers when it is the first to ask for a shared one.
  std::shared_ptr<T> Offered() {
    if (UseLocalConditionForOtherModes) {
      InitializeLocalCondition();
      return LocalCondition;
    }
    auto fresh = std::make_shared<T>();
    fresh->Reset();
    return fresh;
  }

  bool _didInitialize = false;
};

/// Registers the designer fields of `ExecutionScopeSerializableCondition<T>`; call it in the
/// registration of each instantiation.
template <class T>
void DefineExecutionScopeFields(engine::TypeBuilder<ExecutionScopeSerializableCondition<T>>& type) {
  using S = ExecutionScopeSerializableCondition<T>;
  type.template Base<SerializableIDConditionBase>();
  type.Field("ScopeMode", &S::ScopeMode);
  type.Field("LocalCondition", &S::LocalCondition);
  type.Field("UseLocalConditionForOtherModes", &S::UseLocalConditionForOtherModes);
}
