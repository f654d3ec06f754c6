// The coin counter on screen: it shows the balance, bounces its icon on each change and sends
// coin pop-ups from points of the level to the counter, crediting them when they land.
#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class RichText;
class Text;
}  // namespace engine
class FloatingText;
class RestartableScaleTween;

/// A credit whose pop-up cannot be made (no template, counter or camera) is logged and credited at
/// once, so no coin is lost; a pop-up destroyed before it lands credits nothing.
class CurrencyVisualController : public engine::Behaviour {
 public:
  /// The cached controller while it lives, else the first one in the loaded scenes; none is created
  /// (may be empty).
  static engine::Ref<CurrencyVisualController> Instance();

  /// Parent of the coin pop-ups: an overlay canvas, so positions are screen pixels.
  engine::Ref<engine::RectTransform> RootRectTransform;
  /// The counter icon the coins fly to.
  engine::Ref<engine::RectTransform> TargetRectTransform;
  /// Counter label, preferred.
  engine::Ref<engine::Text> CurrencyAmountText;
  /// Counter label used when the plain one is not set.
  engine::Ref<engine::RichText> CurrencyAmountText_Glyphon;
  /// Bounce of the counter icon.
  engine::Ref<RestartableScaleTween> RestartableScaleTweenCurrencyImage;
  /// Pop-up of a single coin (holds a `FloatingText`).
  engine::Ref<engine::GameObject> CurrencyFloatingPrefab;
  /// Pop-up that shows "+" and an amount (holds a `FloatingText`).
  engine::Ref<engine::GameObject> CurrencyWithNumberFloatingPrefab;
  /// Screen pixels added to the start point when the caller gives no offset.
  engine::Vector3 DefaultSourcePositionOffset{};
  /// Added to the counter's world position to form the pop-ups' end point.
  engine::Vector3 DefaultTargetPositionOffset{};

  /// A single-coin pop-up worth 1 from `worldSpacePosition`'s screen point plus `customOffset`;
  /// returns the pop-up, or null when the coin was credited at once.
  engine::GameObject* SpawnCurrencySingleAtPosition(const engine::Vector3& worldSpacePosition,
                                                    const engine::Vector3& customOffset);
  /// The same with `DefaultSourcePositionOffset`.
  engine::GameObject* SpawnCurrencySingleAtPosition(const engine::Vector3& worldSpacePosition);
  /// A numbered pop-up "+amount" worth `amount`; returns it, or null when credited at once.
  engine::GameObject* SpawnCurrencyCustomAmountAtPosition(const engine::Vector3& worldSpacePosition,
                                                          std::int32_t amount,
                                                          const engine::Vector3& customOffset);
  /// The same with `DefaultSourcePositionOffset`.
  engine::GameObject* SpawnCurrencyCustomAmountAtPosition(const engine::Vector3& worldSpacePosition,
                                                          std::int32_t amount);
  /// Shows `amount` on the label and restarts the bounce.
  void OnCurrencyChangedCallback(int amount);
  /// Credits the landed pop-up's `Amount`.
  void OnFloatingTextCompletedSafeCallback(engine::Ref<FloatingText> floatingText);

  /// For callers that credit through a pop-up: the scene's visual controller makes it (numbered or
  /// single, `customOffset` or the controller's default when null); without a controller the amount
  /// is logged and credited at once.
  static void SpawnOrCredit(const engine::Object* caller, const engine::Vector3& worldSpacePosition,
                            std::int32_t amount, bool numbered, const engine::Vector3* customOffset);
  /// Adds `amount` to the balance now; without a `CurrencyController` logs and adds nothing.
  static void CreditAtOnce(const engine::Object* caller, std::int32_t amount);

  /// Follows the balance and shows it at once (0 when the controller has not loaded yet; its load
  /// announcement corrects it).
  void Awake() override;

 private:
  engine::GameObject* Spawn(const engine::Vector3& worldSpacePosition, std::int32_t amount, bool numbered,
                            const engine::Vector3& offset);
};
