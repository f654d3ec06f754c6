// Building a designer-configured tween from its fields and driving it with the component's commands.
#include "engine/tween/TweenAnimation.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The component of kind `T`: the target itself when it is one, else the first on the object.
template <class T>
T* Find(Component* target, GameObject* go) {
  // dynamic_cast on a null target gives null, so an unset `target` falls through to the object's
  // own components.
  if (auto* t = dynamic_cast<T*>(target)) return t;
  return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

// Picks the factory call for `animationType` and returns its handle without ease, delay or loops,
// which `CreateTween` adds. An empty handle means no tween was made.
Tween TweenAnimation::Build() {
  Component* t = target.get();
  // With a target set, its object is animated even when this component sits on a different one.
  GameObject* go = t ? t->gameObject() : gameObject();
  Transform* tr = go ? go->transform() : nullptr;
  auto missing = [&](const char* what) {
    Log::Error(std::string("TweenAnimation: \"") + (go ? go->name() : std::string()) + "\" has no " + what +
                   " to animate; no tween was made.",
               this);
    return Tween();
  };
  switch (animationType) {
    case TweenAnimationType::None:
      return {};
    case TweenAnimationType::Move:
      return Tweens::Move(tr, endValueV3, duration);
    case TweenAnimationType::LocalMove:
      return Tweens::LocalMove(tr, endValueV3, duration);
    case TweenAnimationType::AnchorPos: {
      auto* rect = Find<RectTransform>(t, go);
      if (!rect) return missing("rect transform");
      return Tweens::AnchorPos(rect, Vector2(endValueV3.x, endValueV3.y), duration);
    }
    case TweenAnimationType::Rotate:
      return Tweens::Rotate(tr, endValueV3, duration, rotateMode);
    case TweenAnimationType::LocalRotate:
      return Tweens::LocalRotate(tr, endValueV3, duration, rotateMode);
    case TweenAnimationType::Scale:
      return Tweens::Scale(tr, endValueV3, duration);
    // The first kind found wins, and each search also covers the whole object: with `target` set
    // to a graphic whose object also has a canvas group, the group is faded.
    case TweenAnimationType::Fade: {
      if (auto* group = Find<CanvasGroup>(t, go)) return Tweens::Fade(group, endValueFloat, duration);
      if (auto* graphic = Find<Graphic>(t, go)) return Tweens::Fade(graphic, endValueFloat, duration);
      if (auto* sprite = Find<SpriteRenderer>(t, go)) return Tweens::Fade(sprite, endValueFloat, duration);
      if (auto* renderer = Find<Renderer>(t, go))
        return Tweens::Fade(renderer->material(), endValueFloat, duration);
      return missing("canvas group, graphic or renderer");
    }
    case TweenAnimationType::Color: {
      if (auto* graphic = Find<Graphic>(t, go)) return Tweens::ColorTo(graphic, endValueColor, duration);
      if (auto* sprite = Find<SpriteRenderer>(t, go)) return Tweens::ColorTo(sprite, endValueColor, duration);
      if (auto* light = Find<Light>(t, go)) return Tweens::ColorTo(light, endValueColor, duration);
      if (auto* renderer = Find<Renderer>(t, go))
        return Tweens::ColorTo(renderer->material(), endValueColor, duration);
      return missing("graphic, light or renderer");
    }
    case TweenAnimationType::Value: {
      // The lambdas hold a Ref instead of `this`, so once the component is gone reads give 0 and
      // writes are dropped. `SetTarget` also ties the tween's life to the component.
      Ref<TweenAnimation> self(this);
      return Tweens::To([self] { return self ? self->value : 0.0f; },
                        [self](float v) {
                          if (self) self->value = v;
                        },
                        endValueFloat, duration)
          .SetTarget(this);
    }
  }
  // Reached when the stored number matches no enumerator, for example 12.
  return {};
}

void TweenAnimation::CreateTween() {
  tween_.Kill();
  // Set before the build result is known, so a failed build is not retried, nor its error logged
  // again, by each later command.
  built_ = true;
  tween_ = Build();
  if (!tween_) return;
  if (easeType == Ease::INTERNAL_Custom) {
    tween_.SetEase(easeCurve);
  } else {
    tween_.SetEase(easeType);
  }
  // `isSpeedBased` changes the meaning of the `duration` passed in `Build`: with 5, a change of 10
  // units takes 2 seconds.
  tween_.SetDelay(delay).SetLoops(loops, loopType).SetRelative(isRelative).SetSpeedBased(isSpeedBased);
  tween_.SetIgnoreTimeScale(ignoreTimeScale).SetAutoKill(autoKill);
  if (isFrom) tween_.From();
  // An empty string would still make a text id, because `TweenId::empty()` is true only when
  // nothing was set.
  if (!id.empty()) tween_.SetId(id);
  Ref<TweenAnimation> self(this);
  tween_.OnComplete([self] {
    // The flag is read when the tween ends, not when it is built, so switching `hasOnComplete`
    // later still takes effect.
    if (TweenAnimation* a = self.get(); a && a->hasOnComplete) a->onComplete.Invoke();
  });
  tween_.OnRewind([self] {
    if (TweenAnimation* a = self.get(); a && a->hasOnRewind) a->onRewind.Invoke();
  });
  tween_.Pause();
}

// Builds on first use and tells whether there is a live tween to command. After an auto-kill this
// stays false, because `built_` is still set; another `CreateTween` call is needed to play again.
bool TweenAnimation::Built() {
  if (!built_) CreateTween();
  return tween_.IsActive();
}

void TweenAnimation::Restart() {
  if (Built()) tween_.Restart();
}
void TweenAnimation::Play() {
  if (Built()) tween_.Play();
}
void TweenAnimation::Pause() {
  if (Built()) tween_.Pause();
}
void TweenAnimation::Complete() {
  if (Built()) tween_.Complete();
}
void TweenAnimation::PlayForward() {
  if (Built()) tween_.PlayForward();
}
void TweenAnimation::PlayBackwards() {
  if (Built()) tween_.PlayBackwards();
}
void TweenAnimation::Rewind() {
  if (Built()) tween_.Rewind();
}
void TweenAnimation::Flip() {
  if (Built()) tween_.Flip();
}
// Skips `Built()`, so killing before the first build makes no tween and leaves later commands free
// to build one.
void TweenAnimation::Kill() { tween_.Kill(); }

void TweenAnimation::Start() {
  if (!autoPlay) return;
  // A command called before `Start` may have built the tween already; it is then reused with its
  // progress.
  if (!built_) CreateTween();
  tween_.Play();
}

// Needed because the animated target may be on another object that lives on, and the tween would
// keep moving it.
void TweenAnimation::OnDestroy() { tween_.Kill(); }

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::TweenAnimation) {
  using engine::TweenAnimation;
  type.Base<engine::Behaviour>();
  // Fields are registered under the quoted text, so renaming a C++ member leaves the registered
  // name as it is unless the text changes too.
  type.Field("animationType", &TweenAnimation::animationType);
  type.Field("target", &TweenAnimation::target);
  type.Field("endValueV3", &TweenAnimation::endValueV3);
  type.Field("endValueFloat", &TweenAnimation::endValueFloat);
  type.Field("endValueColor", &TweenAnimation::endValueColor);
  type.Field("duration", &TweenAnimation::duration);
  type.Field("easeType", &TweenAnimation::easeType);
  type.Field("easeCurve", &TweenAnimation::easeCurve);
  type.Field("delay", &TweenAnimation::delay);
  type.Field("loops", &TweenAnimation::loops);
  type.Field("loopType", &TweenAnimation::loopType);
  type.Field("isRelative", &TweenAnimation::isRelative);
  type.Field("isFrom", &TweenAnimation::isFrom);
  type.Field("isSpeedBased", &TweenAnimation::isSpeedBased);
  type.Field("ignoreTimeScale", &TweenAnimation::ignoreTimeScale);
  type.Field("rotateMode", &TweenAnimation::rotateMode);
  type.Field("autoPlay", &TweenAnimation::autoPlay);
  type.Field("autoKill", &TweenAnimation::autoKill);
  type.Field("hasOnComplete", &TweenAnimation::hasOnComplete);
  type.Field("hasOnRewind", &TweenAnimation::hasOnRewind);
  type.Field("id", &TweenAnimation::id);
  type.Field("onComplete", &TweenAnimation::onComplete);
  type.Field("onRewind", &TweenAnimation::onRewind);
  type.Field("value", &TweenAnimation::value);
  type.Method("CreateTween", &TweenAnimation::CreateTween);
  type.Method("Restart", &TweenAnimation::Restart);
  type.Method("Play", &TweenAnimation::Play);
  type.Method("Pause", &TweenAnimation::Pause);
  type.Method("Complete", &TweenAnimation::Complete);
  type.Method("PlayForward", &TweenAnimation::PlayForward);
  type.Method("PlayBackwards", &TweenAnimation::PlayBackwards);
  type.Method("Rewind", &TweenAnimation::Rewind);
  type.Method("Flip", &TweenAnimation::Flip);
  type.Method("Kill", &TweenAnimation::Kill);
}

namespace {
[[maybe_unused]] const bool kTweenAnimationTypeNames = [] {
  // A name's place is its stored number: "Fade" at index 7 matches `TweenAnimationType::Fade`. A
  // new name must follow its enumerator's value, and the loop bound of 10 must grow with the list.
  const char* names[] = {"None",        "Move",  "LocalMove", "AnchorPos", "Rotate",
                         "LocalRotate", "Scale", "Fade",      "Color",     "Value"};
  for (int i = 0; i < 10; ++i) engine::EnumRegistry::Add("TweenAnimationType", names[i], i);
  return true;
}();
}  // namespace
