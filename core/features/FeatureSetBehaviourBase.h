// The base of components that watch the current feature list and react to one key.
#pragma once

#include "core/features/StringPair.h"
#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

/// Applies the manager's current list once and then follows its changes: from its start on for
/// good (`Start`), or only while enabled (`EnableDisable`, applied again at each enable).
class FeatureSetBehaviourBase : public engine::Behaviour {
 public:
  /// When the watcher applies and follows the list (stored numbers).
  enum class SetupType {
    /// Applies at start and follows every change from then on, enabled or not.
    Start = 0,
    /// Applies at each enable and follows changes while enabled.
    EnableDisable = 1,
  };

  /// When it applies and follows.
  SetupType SetupMode = SetupType::Start;

  /// Reacts to a merged list (called with the manager's `CurrentFeatureList`, inside the
  /// assignment that changed it; it may show and hide objects and change materials).
  virtual void OnFeatureSetChanged(const StringPairList& featureSet) = 0;

  /// In `Start` mode: applies the current list and subscribes.
  void Start() override;
  /// In `EnableDisable` mode: applies the current list and subscribes.
  void OnEnable() override;
  /// In `EnableDisable` mode: unsubscribes from the cached manager.
  void OnDisable() override;

 private:
  void ApplyAndSubscribe();
};

ENGINE_ENUM_NAME(FeatureSetBehaviourBase::SetupType, "SetupType")
