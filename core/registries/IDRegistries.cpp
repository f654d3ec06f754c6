// ID tags and their registries: registration while enabled, lookups, and the per-registry operations.
#include "core/registries/IDRegistries.h"

#include "core/base/SceneSingleton.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace {

// Lets scene components be found by a string ID. A tag enters itself in its scene registry when
// enabled and leaves when disabled, through shared templates that differ only in the tag and
// registry types; the registry's lookups then read the same map, and some forward a call to the
// tag found. Transform cache elements take a separate path: they register at Start, leave on
// destruction, and may fill two maps. Some lookups are silent on a miss and others log it, but
// both return an empty Ref.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Enters `tag` unless a live tag already holds its ID; a refusal names both objects.
template <class Tag>
void RegisterUnique(std::unordered_map<std::string, engine::Ref<Tag>>& map, Tag* tag, const char* registry,
                    const char* tagType) {
  auto it = map.find(tag->ID());
  // Three cases go on to the write below: no entry, an entry whose Ref is empty, and the tag's own
  // entry. With two live tags on the ID "door", the second is logged and the map keeps the first.
  if (it != map.end() && it->second && it->second.get() != tag) {
    engine::Log::Error(std::string(registry) + " - duplicate " + tagType + " ID " + Quoted(tag->ID()) +
                           " on game object " + Quoted(tag->gameObject()->name()) + " and " +
                           Quoted(it->second->gameObject()->name()),
                       tag);
    // The refused tag is not queued. It can take the ID only when Register runs for it again, such
    // as on its next enable, after the first tag has gone.
    return;
  }
  // Assignment replaces an empty Ref left under the ID; an emplace would keep it.
  map[tag->ID()] = engine::Ref<Tag>(tag);
}

// Removes the entry of the tag's ID only when it holds this tag, so a refused duplicate
// going away leaves the first tag reachable.
template <class Tag>
void UnregisterOwn(std::unordered_map<std::string, engine::Ref<Tag>>& map, Tag* tag) {
  // The ID is read again at removal, so it must still be the one the tag was registered under for
  // the entry to be found.
  auto it = map.find(tag->ID());
  // An entry whose Ref is empty is dropped as well, whichever tag it once held.
  if (it != map.end() && (!it->second || it->second.get() == tag)) map.erase(it);
}

// Gives an empty Ref for an unknown ID, the same result as for an entry whose Ref is empty, so
// callers need to test only the Ref. Using find also keeps a lookup from adding an entry.
template <class Tag>
engine::Ref<Tag> Lookup(const std::unordered_map<std::string, engine::Ref<Tag>>& map, const std::string& id) {
  auto it = map.find(id);
  return it == map.end() ? engine::Ref<Tag>() : it->second;
}

// Logs for an unknown ID and for an empty stored Ref alike, because it tests what Lookup returned.
// The label starts the message: "ButtonID" with the ID "ok" logs ButtonID "ok" not found!
template <class Tag>
engine::Ref<Tag> LookupReported(const std::unordered_map<std::string, engine::Ref<Tag>>& map, const std::string& id,
                                const char* what) {
  engine::Ref<Tag> found = Lookup(map, id);
  if (!found) engine::Log::Error(std::string(what) + " " + Quoted(id) + " not found!");
  return found;
}

// Tag side of the enable/disable registration.
template <class Registry, class Tag>
void EnableTag(Tag* tag) {
  // With no registry present the tag stays unregistered, and nothing is logged here.
  if (engine::Ref<Registry> registry = Registry::Instance()) registry->Register(tag);
}
template <class Registry, class Tag>
void DisableTag(Tag* tag, bool quitting) {
  // Tested before Instance(), so no singleton lookup is made during quit.
  if (quitting) return;
  if (engine::Ref<Registry> registry = Registry::Instance()) registry->Unregister(tag);
}

}  // namespace

// ---- TextID ----
void TextID::Reset() {
  _glyphonText = engine::Ref<engine::RichText>(GetComponent<engine::RichText>());
  _ostrelText = engine::Ref<engine::Text>(GetComponent<engine::Text>());
}
void TextID::OnEnable() { EnableTag<TextIDMainController>(this); }
void TextID::OnDisable() { DisableTag<TextIDMainController>(this, _isQuitting); }
// Rich text comes first: when both components are set only the rich one gets the content, and when
// neither is set the call does nothing.
void TextID::Setup(const std::string& content) {
  if (engine::RichText* rich = _glyphonText.get()) {
    rich->set_text(content);
  } else if (engine::Text* plain = _ostrelText.get()) {
    plain->set_text(content);
  }
}

engine::Ref<TextIDMainController> TextIDMainController::Instance() {
  return SceneSingleton<TextIDMainController>::Find();
}
// Despite its name, _textIDToAnimatorID holds TextID tags. The two strings only label the
// duplicate error.
void TextIDMainController::Register(TextID* tag) {
  RegisterUnique(_textIDToAnimatorID, tag, "TextIDMainController", "TextID");
}
void TextIDMainController::Unregister(TextID* tag) { UnregisterOwn(_textIDToAnimatorID, tag); }
// Silent on a miss. Setup logs that case itself, so one failed Setup gives one error, not two.
engine::Ref<TextID> TextIDMainController::GetTextID(const std::string& textID) const {
  return Lookup(_textIDToAnimatorID, textID);
}
void TextIDMainController::Setup(const std::string& textID, const std::string& content) {
  if (engine::Ref<TextID> tag = GetTextID(textID)) {
    tag->Setup(content);
  } else {
    engine::Log::Error("TextIDMainController - Setup: no TextID " + Quoted(textID), this);
  }
}

// ---- UIImageID ----
void UIImageID::Reset() { _image = engine::Ref<engine::Image>(GetComponent<engine::Image>()); }
void UIImageID::OnEnable() { EnableTag<UIImageIDMainController>(this); }
void UIImageID::OnDisable() { DisableTag<UIImageIDMainController>(this, _isQuitting); }
// A null sprite is handed on to the image as it is; only an empty image Ref stops the call.
void UIImageID::Setup(engine::Sprite* sprite) {
  if (engine::Image* image = _image.get()) image->set_sprite(sprite);
}

engine::Ref<UIImageIDMainController> UIImageIDMainController::Instance() {
  return SceneSingleton<UIImageIDMainController>::Find();
}
void UIImageIDMainController::Register(UIImageID* tag) {
  RegisterUnique(_uiImageIDdict, tag, "UIImageIDMainController", "UIImageID");
}
void UIImageIDMainController::Unregister(UIImageID* tag) { UnregisterOwn(_uiImageIDdict, tag); }
// Searches the image tags by their IDs, although it is named GetTextID. A miss is silent, and
// Setup reports it.
engine::Ref<UIImageID> UIImageIDMainController::GetTextID(const std::string& uiImageID) const {
  return Lookup(_uiImageIDdict, uiImageID);
}
void UIImageIDMainController::Setup(const std::string& uiImageID, engine::Sprite* sprite) {
  if (engine::Ref<UIImageID> tag = GetTextID(uiImageID)) {
    tag->Setup(sprite);
  } else {
    engine::Log::Error("UIImageIDMainController - Setup: no UIImageID " + Quoted(uiImageID), this);
  }
}

// ---- LightID ----
void LightID::Reset() { _light = engine::Ref<engine::Light>(GetComponent<engine::Light>()); }
void LightID::OnEnable() { EnableTag<LightIDController>(this); }
void LightID::OnDisable() { DisableTag<LightIDController>(this, _isQuitting); }

engine::Ref<LightIDController> LightIDController::Instance() { return SceneSingleton<LightIDController>::Find(); }
void LightIDController::Register(LightID* tag) {
  RegisterUnique(_lightIDToAnimatorID, tag, "LightIDController", "LightID");
}
void LightIDController::Unregister(LightID* tag) { UnregisterOwn(_lightIDToAnimatorID, tag); }
// A miss is not logged here, unlike in the transform, button and animator registries, so the
// caller has to test the Ref.
engine::Ref<LightID> LightIDController::GetLightID(const std::string& lightID) const {
  return Lookup(_lightIDToAnimatorID, lightID);
}

// ---- TransformID ----
void TransformID::OnEnable() { EnableTag<TransformIDMainController>(this); }
void TransformID::OnDisable() { DisableTag<TransformIDMainController>(this, _isQuitting); }

engine::Ref<TransformIDMainController> TransformIDMainController::Instance() {
  return SceneSingleton<TransformIDMainController>::Find();
}
void TransformIDMainController::Register(TransformID* tag) {
  RegisterUnique(_idToTransformID, tag, "TransformIDMainController", "TransformID");
}
void TransformIDMainController::Unregister(TransformID* tag) { UnregisterOwn(_idToTransformID, tag); }
// A miss is logged, but the empty Ref is still returned, so callers must test it before use.
engine::Ref<TransformID> TransformIDMainController::GetTransformID(const std::string& transformID) const {
  return LookupReported(_idToTransformID, transformID, "TransformID");
}

// ---- ButtonID ----
void ButtonID::Reset() { _button = engine::Ref<engine::Button>(GetComponent<engine::Button>()); }
void ButtonID::OnEnable() { EnableTag<ButtonIDController>(this); }
void ButtonID::OnDisable() { DisableTag<ButtonIDController>(this, _isQuitting); }

engine::Ref<ButtonIDController> ButtonIDController::Instance() { return SceneSingleton<ButtonIDController>::Find(); }
void ButtonIDController::Register(ButtonID* tag) {
  RegisterUnique(_idToButtonID, tag, "ButtonIDController", "ButtonID");
}
void ButtonIDController::Unregister(ButtonID* tag) { UnregisterOwn(_idToButtonID, tag); }
engine::Ref<ButtonID> ButtonIDController::GetButtonID(const std::string& buttonID) const {
  return LookupReported(_idToButtonID, buttonID, "ButtonID");
}

// ---- AnimatorID ----
void AnimatorID::OnEnable() { EnableTag<AnimatorIDMainController>(this); }
void AnimatorID::OnDisable() { DisableTag<AnimatorIDMainController>(this, _isQuitting); }
// The event comes after the animator call and is raised even if _animator is empty, so a listener
// cannot take it as proof that a state started.
void AnimatorID::Play(const std::string& animationID, int animationLayerIndex) {
  if (engine::Animator* animator = _animator.get()) animator->Play(animationID, animationLayerIndex);
  OnPlay.Invoke(animationID);
}
void AnimatorID::Trigger(const std::string& triggerID) {
  if (engine::Animator* animator = _animator.get()) animator->SetTrigger(triggerID);
  OnTrigger.Invoke(triggerID);
}

engine::Ref<AnimatorIDMainController> AnimatorIDMainController::Instance() {
  return SceneSingleton<AnimatorIDMainController>::Find();
}
void AnimatorIDMainController::Register(AnimatorID* tag) {
  RegisterUnique(_characterIDToAnimatorID, tag, "AnimatorIDMainController", "AnimatorID");
}
void AnimatorIDMainController::Unregister(AnimatorID* tag) { UnregisterOwn(_characterIDToAnimatorID, tag); }
engine::Ref<AnimatorID> AnimatorIDMainController::GetAnimatorID(const std::string& characterID) const {
  // This registry is keyed by character, so the error is labelled CharacterID and not AnimatorID.
  return LookupReported(_characterIDToAnimatorID, characterID, "CharacterID");
}
// isTrigger decides whether animationID is read as a trigger name or a state name. Play("hero",
// "Jump", true, 2) sets the trigger Jump on the tag "hero" and ignores the 2.
void AnimatorIDMainController::Play(const std::string& characterID, const std::string& animationID, bool isTrigger,
                                    int animationLayerIndex) {
  engine::Ref<AnimatorID> tag = GetAnimatorID(characterID);  // reports a missing ID
  if (!tag) return;
  if (isTrigger) {
    tag->Trigger(animationID);
  } else {
    tag->Play(animationID, animationLayerIndex);
  }
}

// ---- TransformCacheElement ----
void TransformCacheElement::Reset() {
  Transform = engine::Ref<engine::Transform>(transform());
  // The cast gives null when the object's transform is not a RectTransform. The second Ref is then
  // empty, and Start goes by that to choose the Register overload.
  RectTransform = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
}
// Disabling the element does not remove its entry, so its transform can still be found while it is
// inactive.
void TransformCacheElement::Start() {
  engine::Ref<TransformCacheController> registry = TransformCacheController::Instance();
  if (!registry) return;
  // The rectangle is tested first because Reset fills both Refs for such an object. Registered as
  // a plain transform, it would be missing from GetRectTransformForID.
  if (engine::RectTransform* rect = RectTransform.get()) {
    registry->Register(ID, rect);
  } else if (engine::Transform* t = Transform.get()) {
    registry->Register(ID, t);
  }
}
void TransformCacheElement::OnDestroy() {
  if (_isQuitting) return;
  if (engine::Ref<TransformCacheController> registry = TransformCacheController::Instance()) registry->Unregister(ID);
}

engine::Ref<TransformCacheController> TransformCacheController::Instance() {
  return SceneSingleton<TransformCacheController>::Find();
}
// try_emplace leaves an existing entry alone, so the first transform under an ID stays and a later
// one is ignored without a log.
void TransformCacheController::Register(const std::string& id, engine::Transform* t) {
  _idToTransformDict.try_emplace(id, engine::Ref<engine::Transform>(t));
}
// A rectangle goes into both maps so that either getter can find it.
void TransformCacheController::Register(const std::string& id, engine::RectTransform* rect) {
  _idToTransformDict.try_emplace(id, engine::Ref<engine::Transform>(rect));
  _idToRectTransformDict.try_emplace(id, engine::Ref<engine::RectTransform>(rect));
}
// Nothing records which overload filled the entry, so both maps are cleared; erasing an ID that a
// map lacks does nothing.
void TransformCacheController::Unregister(const std::string& id) {
  _idToTransformDict.erase(id);
  _idToRectTransformDict.erase(id);
}
engine::Ref<engine::Transform> TransformCacheController::GetTransformForID(const std::string& id) const {
  return Lookup(_idToTransformDict, id);
}
// Finds only what came in through the RectTransform overload. An ID registered with a plain
// transform gives an empty Ref here, though GetTransformForID finds it.
engine::Ref<engine::RectTransform> TransformCacheController::GetRectTransformForID(const std::string& id) const {
  return Lookup(_idToRectTransformDict, id);
}

// The shared _id is registered once here; the tag types below get it by naming IDTagBase as their
// base.
ENGINE_REGISTER_TYPE(IDTagBase) {
  type.Base<engine::Behaviour>();
  type.Field("_id", &IDTagBase::_id);
}
ENGINE_REGISTER_TYPE(TextID) {
  type.Base<IDTagBase>();
  type.Field("_glyphonText", &TextID::_glyphonText);
  type.Field("_ostrelText", &TextID::_ostrelText);
  type.Reset(&TextID::Reset);
}
// No fields are registered for the registry, as its map is filled at run time by the tags.
ENGINE_REGISTER_TYPE(TextIDMainController) { type.Base<engine::Behaviour>(); }
ENGINE_REGISTER_TYPE(UIImageID) {
  type.Base<IDTagBase>();
  type.Field("_image", &UIImageID::_image);
  type.Reset(&UIImageID::Reset);
}
ENGINE_REGISTER_TYPE(UIImageIDMainController) { type.Base<engine::Behaviour>(); }
ENGINE_REGISTER_TYPE(LightID) {
  type.Base<IDTagBase>();
  type.Field("_light", &LightID::_light);
  type.Reset(&LightID::Reset);
}
ENGINE_REGISTER_TYPE(LightIDController) { type.Base<engine::Behaviour>(); }
// No Reset is registered here, unlike for the text, image, light and button tags.
ENGINE_REGISTER_TYPE(TransformID) {
  type.Base<IDTagBase>();
  type.Field("_transform", &TransformID::_transform);
}
ENGINE_REGISTER_TYPE(TransformIDMainController) { type.Base<engine::Behaviour>(); }
ENGINE_REGISTER_TYPE(ButtonID) {
  type.Base<IDTagBase>();
  type.Field("_button", &ButtonID::_button);
  type.Reset(&ButtonID::Reset);
}
ENGINE_REGISTER_TYPE(ButtonIDController) { type.Base<engine::Behaviour>(); }
ENGINE_REGISTER_TYPE(AnimatorID) {
  type.Base<IDTagBase>();
  type.Field("_animator", &AnimatorID::_animator);
  type.Field("OnPlay", &AnimatorID::OnPlay);
  type.Field("OnTrigger", &AnimatorID::OnTrigger);
}
ENGINE_REGISTER_TYPE(AnimatorIDMainController) { type.Base<engine::Behaviour>(); }
// This type is based on Behaviour and not on IDTagBase, so it registers an ID field of its own.
ENGINE_REGISTER_TYPE(TransformCacheElement) {
  type.Base<engine::Behaviour>();
  type.Field("ID", &TransformCacheElement::ID);
  type.Field("Transform", &TransformCacheElement::Transform);
  type.Field("RectTransform", &TransformCacheElement::RectTransform);
  type.Reset(&TransformCacheElement::Reset);
}
ENGINE_REGISTER_TYPE(TransformCacheController) { type.Base<engine::Behaviour>(); }
