// The scene-changing sequence steps. A missing registry is one error and the step still completes,
// so a composite never stalls on a scene that lacks it.
#include "components/effects/SceneSteps.h"

#include "core/registries/AnimatorID.h"
#include "core/registries/TextID.h"
#include "core/registries/TransformID.h"
#include "core/registries/UIImageID.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RichText.h"

namespace {

// Carries out small scene changes, each made and reported within a single CustomExecute call. The
// steps that address a target by ID fetch the matching registry at every run and pass the ID to
// it, while the others write straight to the preference store or to a reference they hold.
// Completion is reported on every path, after the change, so a listener started by the report
// already sees the new state. A failure therefore shows up in the log and not in the sequence.
void ReportNoRegistry(const SequenceEffectBase* step, const char* type, const char* registry) {
  // The first operand has to be a std::string, as two C strings cannot be joined with +. A call
  // may yield: SetTextContentEffect - no TextIDMainController in the loaded scenes for "Intro";
  // nothing is changed.
  engine::Log::Error(std::string(type) + " - no " + registry + " in the loaded scenes for \"" + step->name() +
                         "\"; nothing is changed",
                     step);
}

}  // namespace

void SetPlayerPrefsIntEffect::CustomExecute() {
  engine::Prefs::SetInt(_playerPrefsKey, _playerPrefsValue);
  ReportExecuted();
}

void SetGlyphonTextEffect::Reset() {
  // Overwrites the current reference, including a label that was chosen by hand.
  _textComponent =
      engine::Ref<engine::RichText>(gameObject()->GetComponentInChildren<engine::RichText>(true));
}

void SetGlyphonTextEffect::CustomExecute() {
  if (engine::RichText* label = _textComponent.get())
    label->set_text(_textContent);
  else
    engine::Log::Warning("SetGlyphonTextEffect - no label set on \"" + name() + "\"; no text is written",
                         this);
  ReportExecuted();
}

void SetTextContentEffect::CustomExecute() {
  // Only the registry's presence is checked here; whether the ID is known is left to the registry.
  if (engine::Ref<TextIDMainController> registry = TextIDMainController::Instance())
    registry->Setup(_textID, _textContent);
  else
    ReportNoRegistry(this, "SetTextContentEffect", "TextIDMainController");
  ReportExecuted();
}

void SetUIImageIDContentEffect::CustomExecute() {
  if (engine::Ref<UIImageIDMainController> registry = UIImageIDMainController::Instance())
    registry->Setup(_uiImageID, _sprite.get());
  else
    ReportNoRegistry(this, "SetUIImageIDContentEffect", "UIImageIDMainController");
  ReportExecuted();
}

void SetTransformPropertyEffect::CustomExecute() {
  engine::Ref<TransformIDMainController> registry = TransformIDMainController::Instance();
  if (!registry) {
    ReportNoRegistry(this, "SetTransformPropertyEffect", "TransformIDMainController");
    ReportExecuted();
    return;
  }
  engine::Ref<TransformID> tag = registry->GetTransformID(_transformId);
  // An unknown ID gives a null target, which fails both tests below, so the step goes straight to
  // its report without a second message.
  engine::Transform* target = tag ? tag->Transform() : nullptr;
  engine::Transform* source = _sourceTransform.get();
  // The source is checked only once a target exists, so a run logs at most one problem from this
  // step. Past this test both pointers are non-null.
  if (target && !source) {
    engine::Log::Warning(
        "SetTransformPropertyEffect - no source transform on \"" + name() + "\"; nothing is copied", this);
  } else if (target) {
    // The three flags act independently; with the defaults only the world position is copied. Take
    // a source at local (1, 0, 0) under an unrotated, unscaled parent at (10, 0, 0): world mode
    // puts the target at world (11, 0, 0), while local mode gives it local position (1, 0, 0)
    // under its own parent.
    if (_applyPosition) {
      if (_isLocal)
        target->set_localPosition(source->localPosition());
      else
        target->set_position(source->position());
    }
    if (_applyRotation) {
      if (_isLocal)
        target->set_localRotation(source->localRotation());
      else
        target->set_rotation(source->rotation());
    }
    // Scale is copied as a local value in both modes, so under parents of different scale the two
    // objects can still differ in world size.
    if (_applyScale) target->set_localScale(source->localScale());
  }
  ReportExecuted();
}

void PlayAnimationEffect::CustomExecute() {
  if (engine::Ref<AnimatorIDMainController> registry = AnimatorIDMainController::Instance())
    registry->Play(_characterID, _animationID, _isTrigger, _animationLayerIndex);
  else
    ReportNoRegistry(this, "PlayAnimationEffect", "AnimatorIDMainController");
  // Follows the request to the registry directly; nothing here waits for the animation to end, so
  // the next step of a sequence may start while it is still playing.
  ReportExecuted();
}

ENGINE_REGISTER_TYPE(SetPlayerPrefsIntEffect) {
  type.Base<SequenceEffectBase>();
  type.Field("_playerPrefsKey", &SetPlayerPrefsIntEffect::_playerPrefsKey);
  type.Field("_playerPrefsValue", &SetPlayerPrefsIntEffect::_playerPrefsValue);
}
ENGINE_REGISTER_TYPE(SetGlyphonTextEffect) {
  type.Base<SequenceEffectBase>();
  type.Field("_textComponent", &SetGlyphonTextEffect::_textComponent);
  type.Field("_textContent", &SetGlyphonTextEffect::_textContent);
  // Hands Reset to the type registry, as none of the steps call it themselves.
  type.Reset(&SetGlyphonTextEffect::Reset);
}
ENGINE_REGISTER_TYPE(SetTextContentEffect) {
  type.Base<SequenceEffectBase>();
  type.Field("_textID", &SetTextContentEffect::_textID);
  type.Field("_textContent", &SetTextContentEffect::_textContent);
  type.Property("TextID", &SetTextContentEffect::TextID);
}
ENGINE_REGISTER_TYPE(SetUIImageIDContentEffect) {
  type.Base<SequenceEffectBase>();
  type.Field("_uiImageID", &SetUIImageIDContentEffect::_uiImageID);
  type.Field("_sprite", &SetUIImageIDContentEffect::_sprite);
  type.Property("UIImageID", &SetUIImageIDContentEffect::UIImageID);
}
ENGINE_REGISTER_TYPE(SetTransformPropertyEffect) {
  type.Base<SequenceEffectBase>();
  type.Field("_transformId", &SetTransformPropertyEffect::_transformId);
  type.Field("_sourceTransform", &SetTransformPropertyEffect::_sourceTransform);
  type.Field("_isLocal", &SetTransformPropertyEffect::_isLocal);
  type.Field("_applyPosition", &SetTransformPropertyEffect::_applyPosition);
  type.Field("_applyRotation", &SetTransformPropertyEffect::_applyRotation);
  type.Field("_applyScale", &SetTransformPropertyEffect::_applyScale);
}
ENGINE_REGISTER_TYPE(PlayAnimationEffect) {
  type.Base<SequenceEffectBase>();
  type.Field("_characterID", &PlayAnimationEffect::_characterID);
  type.Field("_animationID", &PlayAnimationEffect::_animationID);
  type.Field("_animationLayerIndex", &PlayAnimationEffect::_animationLayerIndex);
  type.Field("_isTrigger", &PlayAnimationEffect::_isTrigger);
  // Only a getter is given here; the ID itself is registered as the _characterID field above.
  type.Property("CharacterID", &PlayAnimationEffect::CharacterID);
}
