// A rich text whose font alone follows the current language.
#pragma once

#include "engine/object/Ref.h"
#include "interface/localization/LocalizationAssignBase.h"

namespace engine {
class RichText;
}

/// Applies the current language's font `FontIndex` to `Text`.
class LocalizationUIFontOnlyAssign : public LocalizationAssignBase {
 public:
  /// Which font of the current language; −1 its first (the data's default when it has none).
  int FontIndex = -1;
  /// The rich text.
  engine::Ref<engine::RichText> Text;
  /// Refresh and subscribe when enabled.
  bool ShouldSubscribeAndSetupInEnable = true;

  /// With `ShouldSubscribeAndSetupInEnable`: the refresh check, then `Setup`.
  void OnEnable() override;
  /// The font rule.
  void UpdateContent() override;
  /// `UpdateContent`.
  void ForceUpdate() { UpdateContent(); }
  /// Fills `Text` from the own object.
  void Reset();
};
