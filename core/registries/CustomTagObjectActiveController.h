// Object groups shown by the scene tags of live `CustomTagSource`s, and the controller that switches them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/gameplay/GameplayBehaviourBase.h"
#include "core/states/State.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"

/// One object group of `CustomTagObjectActiveController`.
class CustomTagObjectData : public engine::Record {
 public:
  /// Any one of these tags present shows the group; none listed means always hidden.
  std::vector<std::string> TagsRequiredList;
  /// The objects switched on or off.
  std::vector<engine::Ref<engine::GameObject>> ObjectList;
};

/// Shows object groups whose required tags a live `CustomTagSource` provides, at set-up,
/// one frame after an unsetup and when the menu is entered fresh or after a level.
class CustomTagObjectActiveController : public GameplayBehaviourBase {
 public:
  /// The live controller of the loaded scenes (cached; empty when none).
  static engine::Ref<CustomTagObjectActiveController> Instance();

  /// The groups, switched in order.
  std::vector<std::shared_ptr<CustomTagObjectData>> _tagObjectDataList;

  /// Subscribes to the gameplay manager's state changes.
  void Awake() override;
  /// Marks the quit, so teardown does not unsubscribe.
  void OnApplicationQuit() override { _isQuitting = true; }
  /// Unsubscribes from the gameplay manager.
  void OnDestroy() override;
  /// `Apply()`.
  void Setup() override;
  /// Applies one frame later (routine "ApplyCRT").
  void Unsetup(bool isQuittingGameplay) override;
  /// Switches every group by the tags of the active sources.
  void Apply();

 private:
  void OnGameStateChanged(engine::Ref<State> previous, engine::Ref<State> next);
  bool _isQuitting = false;
};
