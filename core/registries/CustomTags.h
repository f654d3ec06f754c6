// Companions of the ID registries: the collision tag filter, scene tags that switch object
// groups, objects switched by played animation names, and a named group of transforms.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/gameplay/GameplayBehaviourBase.h"
#include "core/states/State.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"

class AnimatorID;

/// An ID and a list of tags; collision relays accept colliders whose parent chain has one with a listed ID.
class CustomID : public engine::Behaviour {
 public:
  /// The object's ID.
  std::string ID;
  /// Further tags of the object.
  std::vector<std::string> TagList;
};

/// A scene tag: while its object is active, object groups requiring the tag are shown.
class CustomTagSource : public engine::Behaviour {
 public:
  /// The tag (default empty).
  const std::string& CustomTag() const { return _customTag; }
  /// The tag as stored (registered field).
  std::string _customTag;
};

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

/// One rule of `AnimatorIDStringObjectActivation`.
class AnimatorIDStringObjectActivationData : public engine::Record {
 public:
  /// The substring looked for in the played name (exact, case-sensitive).
  std::string ContainedString;
  /// Active exactly when the name contains the substring.
  std::vector<engine::Ref<engine::GameObject>> ObjectsToActivateList;
  /// Inactive exactly when the name contains the substring.
  std::vector<engine::Ref<engine::GameObject>> ObjectsToDeactivateList;
};

/// Switches objects by the names its `AnimatorID` plays or triggers.
class AnimatorIDStringObjectActivation : public engine::Behaviour {
 public:
  /// A rule (`Data` of the designer's list).
  using Data = AnimatorIDStringObjectActivationData;
  /// The watched tag (the first on the object or its children when first placed).
  engine::Ref<AnimatorID> _animatorID;
  /// The rules, applied in order.
  std::vector<std::shared_ptr<Data>> _animationDataList;

  /// Fills `_animatorID` from the object or its children.
  void Reset();
  /// Adds the handler to the tag's `OnPlay` and `OnTrigger` (each enable adds it again).
  void OnEnable() override;
  /// Applies every rule to the played or triggered name.
  void HandleAnimation(const std::string& id);
};

/// A named group of transforms for designers; no behaviour.
class TransformReferenceHolder : public engine::Behaviour {
 public:
  /// The group's name (default empty).
  std::string ID;
  /// The transforms of the group.
  std::vector<engine::Ref<engine::Transform>> TransformList;
};
