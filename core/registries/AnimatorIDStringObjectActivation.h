// Objects switched on and off by the names an `AnimatorID` plays or triggers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"

class AnimatorID;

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
