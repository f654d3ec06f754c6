// Sequence steps that change one thing in the scene and complete at once: a preference value, a
// label's text, a registered text, image or transform, and a registered character's animation.
#pragma once

#include <string>

#include "components/effects/SequenceEffectBase.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
class RichText;
class Sprite;
class Transform;
}  // namespace engine

/// Writes an int preference and completes. It does not flush the store: the value reaches disk
/// with the next save, like every other in-game write.
class SetPlayerPrefsIntEffect : public SequenceEffectBase {
 public:
  /// The preference key.
  std::string _playerPrefsKey = "PPKey";
  /// The value written.
  int _playerPrefsValue = 0;

 protected:
  void CustomExecute() override;
};

/// Sets an interface label's text and completes.
class SetGlyphonTextEffect : public SequenceEffectBase {
 public:
  /// The label (the own or first child's when first placed).
  engine::Ref<engine::RichText> _textComponent;
  /// The text written.
  std::string _textContent;

  /// Fills `_textComponent` from the object or its children.
  void Reset();

 protected:
  void CustomExecute() override;
};

/// Sets the text registered under an ID and completes.
class SetTextContentEffect : public SequenceEffectBase {
 public:
  /// The text ID.
  std::string _textID;
  /// The text written.
  std::string _textContent;
  /// The text ID.
  const std::string& TextID() const { return _textID; }

 protected:
  void CustomExecute() override;
};

/// Sets the image registered under an ID and completes.
class SetUIImageIDContentEffect : public SequenceEffectBase {
 public:
  /// The image ID.
  std::string _uiImageID;
  /// The sprite shown.
  engine::Ref<engine::Sprite> _sprite;
  /// The image ID.
  const std::string& UIImageID() const { return _uiImageID; }

 protected:
  void CustomExecute() override;
};

/// Copies position, rotation and scale of a source onto the transform registered under an ID, and
/// completes. A missing ID is reported by the registry and nothing is copied.
class SetTransformPropertyEffect : public SequenceEffectBase {
 public:
  /// The ID of the target transform.
  std::string _transformId;
  /// The transform copied from.
  engine::Ref<engine::Transform> _sourceTransform;
  /// Copy local position and rotation, else world ones.
  bool _isLocal = false;
  /// Copy the position.
  bool _applyPosition = true;
  /// Copy the rotation.
  bool _applyRotation = false;
  /// Copy the local scale.
  bool _applyScale = false;

 protected:
  void CustomExecute() override;
};

/// Plays or triggers an animation on the character registered under an ID, and completes.
class PlayAnimationEffect : public SequenceEffectBase {
 public:
  /// The character ID.
  std::string _characterID;
  /// The state or trigger name.
  std::string _animationID;
  /// The layer a played state starts on.
  int _animationLayerIndex = 0;
  /// Set a trigger instead of playing a state.
  bool _isTrigger = false;
  /// The character ID.
  const std::string& CharacterID() const { return _characterID; }

 protected:
  void CustomExecute() override;
};
