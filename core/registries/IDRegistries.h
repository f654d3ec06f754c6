// String-ID tags on scene elements (texts, images, lights, transforms, buttons, animators,
// cached transforms) and the scene-singleton registries that map each ID to its tag.
#pragma once

#include <string>
#include <unordered_map>

#include "core/events/OstrelEvents.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
class Animator;
class Button;
class Image;
class Light;
class RectTransform;
class RichText;
class Sprite;
class Text;
class Transform;
}  // namespace engine

/// Base of every ID tag: the designer's ID and the quit flag that skips unregistering at teardown.
class IDTagBase : public engine::Behaviour {
 public:
  /// The tag's ID.
  const std::string& ID() const { return _id; }
  /// Sets the ID (designers set it in the editor; changing it while enabled leaves the old entry).
  void set_ID(const std::string& id) { _id = id; }
  /// Marks the quit, so teardown does not unregister.
  void OnApplicationQuit() override { _isQuitting = true; }

  /// The ID as stored (registered field).
  std::string _id;

 protected:
  bool _isQuitting = false;
};

/// Tags a rich or plain interface text with an ID.
class TextID : public IDTagBase {
 public:
  /// Fills the text references from the own object.
  void Reset();
  /// Registers with the registry when one exists.
  void OnEnable() override;
  /// Unregisters (not while quitting, and only when a registry exists).
  void OnDisable() override;
  /// Sets the rich text's text when set, else the plain text's.
  void Setup(const std::string& content);

 private:
  ENGINE_REGISTRY_ACCESS;
  /// The rich text to set when present (taken from the own object when first placed).
  engine::Ref<engine::RichText> _glyphonText;
  /// The plain text to set otherwise (taken from the own object when first placed).
  engine::Ref<engine::Text> _ostrelText;
};

/// Maps IDs to enabled `TextID` tags; a duplicate ID is refused with an error.
class TextIDMainController : public engine::Behaviour {
 public:
  /// The live registry of the loaded scenes (cached; empty when none).
  static engine::Ref<TextIDMainController> Instance();
  /// Enters the tag under its ID; refused with an error when the ID is taken.
  void Register(TextID* tag);
  /// Removes the tag's ID, but only when the entry holds this tag.
  void Unregister(TextID* tag);
  /// The tag registered under the ID (empty when none, silent).
  engine::Ref<TextID> GetTextID(const std::string& textID) const;
  /// Sets the registered tag's text; an unknown ID logs an error.
  void Setup(const std::string& textID, const std::string& content);

  /// ID → tag.
  std::unordered_map<std::string, engine::Ref<TextID>> _textIDToAnimatorID;
};

/// Tags an interface image with an ID.
class UIImageID : public IDTagBase {
 public:
  /// The image (taken from the own object when first placed).
  engine::Ref<engine::Image> _image;

  /// Fills `_image` from the own object.
  void Reset();
  /// Registers with the registry when one exists.
  void OnEnable() override;
  /// Unregisters (not while quitting, and only when a registry exists).
  void OnDisable() override;
  /// Sets the image's sprite.
  void Setup(engine::Sprite* sprite);
};

/// Maps IDs to enabled `UIImageID` tags; a duplicate ID is refused with an error.
class UIImageIDMainController : public engine::Behaviour {
 public:
  /// The live registry of the loaded scenes (cached; empty when none).
  static engine::Ref<UIImageIDMainController> Instance();
  /// Enters the tag; refused with an error when the ID is taken.
  void Register(UIImageID* tag);
  /// Removes the tag's ID when the entry holds this tag.
  void Unregister(UIImageID* tag);
  /// The tag registered under the ID (empty when none, silent).
  engine::Ref<UIImageID> GetTextID(const std::string& uiImageID) const;
  /// Sets the registered tag's sprite; an unknown ID logs an error.
  void Setup(const std::string& uiImageID, engine::Sprite* sprite);

  /// ID → tag.
  std::unordered_map<std::string, engine::Ref<UIImageID>> _uiImageIDdict;
};

/// Tags a light with an ID.
class LightID : public IDTagBase {
 public:
  /// The light (taken from the own object when first placed).
  engine::Ref<engine::Light> _light;
  /// The tagged light.
  engine::Light* Light() const { return _light.get(); }

  /// Fills `_light` from the own object.
  void Reset();
  /// Registers with the registry when one exists.
  void OnEnable() override;
  /// Unregisters (not while quitting, and only when a registry exists).
  void OnDisable() override;
};

/// Maps IDs to enabled `LightID` tags; a duplicate ID is refused with an error.
class LightIDController : public engine::Behaviour {
 public:
  /// The live registry of the loaded scenes (cached; empty when none).
  static engine::Ref<LightIDController> Instance();
  /// Enters the tag; refused with an error when the ID is taken.
  void Register(LightID* tag);
  /// Removes the tag's ID when the entry holds this tag.
  void Unregister(LightID* tag);
  /// The tag registered under the ID (empty when none, silent).
  engine::Ref<LightID> GetLightID(const std::string& lightID) const;

  /// ID → tag.
  std::unordered_map<std::string, engine::Ref<LightID>> _lightIDToAnimatorID;
};

/// Tags a transform (set in the editor) with an ID.
class TransformID : public IDTagBase {
 public:
  /// The tagged transform.
  engine::Ref<engine::Transform> _transform;
  /// The tagged transform.
  engine::Transform* Transform() const { return _transform.get(); }

  /// Registers with the registry when one exists.
  void OnEnable() override;
  /// Unregisters (not while quitting, and only when a registry exists).
  void OnDisable() override;
};

/// Maps IDs to enabled `TransformID` tags; a missing ID is reported.
class TransformIDMainController : public engine::Behaviour {
 public:
  /// The live registry of the loaded scenes (cached; empty when none).
  static engine::Ref<TransformIDMainController> Instance();
  /// Enters the tag; a taken ID keeps the first tag and logs an error.
  void Register(TransformID* tag);
  /// Removes the tag's ID when the entry holds this tag.
  void Unregister(TransformID* tag);
  /// The tag under the ID; empty with the error "TransformID "<id>" not found!" when none.
  engine::Ref<TransformID> GetTransformID(const std::string& transformID) const;

  /// ID → tag.
  std::unordered_map<std::string, engine::Ref<TransformID>> _idToTransformID;
};

/// Tags an interface button with an ID.
class ButtonID : public IDTagBase {
 public:
  /// The tagged button.
  engine::Button* Button() const { return _button.get(); }

  /// Fills `_button` from the own object.
  void Reset();
  /// Registers with the registry when one exists.
  void OnEnable() override;
  /// Unregisters (not while quitting, and only when a registry exists).
  void OnDisable() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  /// The button (taken from the own object when first placed).
  engine::Ref<engine::Button> _button;
};

/// Maps IDs to enabled `ButtonID` tags; a missing ID is reported.
class ButtonIDController : public engine::Behaviour {
 public:
  /// The live registry of the loaded scenes (cached; empty when none).
  static engine::Ref<ButtonIDController> Instance();
  /// Enters the tag; a taken ID keeps the first tag and logs an error.
  void Register(ButtonID* tag);
  /// Removes the tag's ID when the entry holds this tag.
  void Unregister(ButtonID* tag);
  /// The tag under the ID; empty with the error "ButtonID "<id>" not found!" when none.
  engine::Ref<ButtonID> GetButtonID(const std::string& buttonID) const;

  /// ID → tag.
  std::unordered_map<std::string, engine::Ref<ButtonID>> _idToButtonID;
};

/// Tags an animation controller with a character ID and reports what it plays.
class AnimatorID : public IDTagBase {
 public:
  /// The animation controller (set in the editor).
  engine::Ref<engine::Animator> _animator;
  /// Raised with the state name after `Play`.
  OstrelEventString OnPlay;
  /// Raised with the trigger name after `Trigger`.
  OstrelEventString OnTrigger;
  /// The tagged animation controller.
  engine::Animator* Animator() const { return _animator.get(); }

  /// Registers with the registry when one exists.
  void OnEnable() override;
  /// Unregisters (not while quitting, and only when a registry exists).
  void OnDisable() override;
  /// Plays the state `animationID` on the layer at once, then raises `OnPlay`.
  void Play(const std::string& animationID, int animationLayerIndex);
  /// Sets the trigger `triggerID`, then raises `OnTrigger`.
  void Trigger(const std::string& triggerID);
};

/// Maps character IDs to enabled `AnimatorID` tags; a missing ID is reported.
class AnimatorIDMainController : public engine::Behaviour {
 public:
  /// The live registry of the loaded scenes (cached; empty when none).
  static engine::Ref<AnimatorIDMainController> Instance();
  /// Enters the tag; a taken ID keeps the first tag and logs an error.
  void Register(AnimatorID* tag);
  /// Removes the tag's ID when the entry holds this tag.
  void Unregister(AnimatorID* tag);
  /// The tag under the ID; empty with the error "CharacterID "<id>" not found!" when none.
  engine::Ref<AnimatorID> GetAnimatorID(const std::string& characterID) const;
  /// Triggers (`isTrigger`) or plays `animationID` on the registered tag; an unknown ID logs an error.
  void Play(const std::string& characterID, const std::string& animationID, bool isTrigger,
            int animationLayerIndex);

  /// ID → tag.
  std::unordered_map<std::string, engine::Ref<AnimatorID>> _characterIDToAnimatorID;
};

/// Caches its own transform (and interface rectangle) under an ID from its start to its destruction.
class TransformCacheElement : public engine::Behaviour {
 public:
  /// The ID.
  std::string ID;
  /// The own transform (taken when first placed).
  engine::Ref<engine::Transform> Transform;
  /// The own interface rectangle, when the object has one (taken when first placed).
  engine::Ref<engine::RectTransform> RectTransform;

  /// Fills the references from the own object.
  void Reset();
  /// Registers the rectangle when present, else the transform.
  void Start() override;
  /// Marks the quit, so teardown does not unregister.
  void OnApplicationQuit() override { _isQuitting = true; }
  /// Unregisters the ID (not while quitting, and only when a registry exists).
  void OnDestroy() override;

 private:
  bool _isQuitting = false;
};

/// Maps IDs to cached transforms and interface rectangles; the first registration of an ID stays.
class TransformCacheController : public engine::Behaviour {
 public:
  /// The live registry of the loaded scenes (cached; empty when none).
  static engine::Ref<TransformCacheController> Instance();
  /// Enters the transform in the transform map when the ID is free there.
  void Register(const std::string& id, engine::Transform* transform);
  /// Enters the rectangle in both maps, each when the ID is free there.
  void Register(const std::string& id, engine::RectTransform* rectTransform);
  /// Removes the ID from both maps.
  void Unregister(const std::string& id);
  /// The transform under the ID (empty when none, silent).
  engine::Ref<engine::Transform> GetTransformForID(const std::string& id) const;
  /// The rectangle under the ID (empty when none, silent).
  engine::Ref<engine::RectTransform> GetRectTransformForID(const std::string& id) const;

  /// ID → transform.
  std::unordered_map<std::string, engine::Ref<engine::Transform>> _idToTransformDict;
  /// ID → interface rectangle.
  std::unordered_map<std::string, engine::Ref<engine::RectTransform>> _idToRectTransformDict;
};
