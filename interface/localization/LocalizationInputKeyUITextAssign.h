// A text by key on a rich text only, whose raw values are shown in the data's default font.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "interface/localization/LocalizationAssignBase.h"

namespace engine {
class RichText;
}

/// Shows the current language's text of `NoneKey` on `Text` (a missing key shows the key).
class LocalizationInputKeyUITextAssign : public LocalizationAssignBase {
 public:
  /// The key looked up.
  std::string NoneKey;
  /// The composite-format parameters ({0}, {1}, …).
  std::vector<std::string> Params;
  /// Which font of the current language the text uses; −1 its first.
  int FontIndex = -1;
  /// The rich text.
  engine::Ref<engine::RichText> Text;
  /// Refresh and subscribe when enabled.
  bool ShouldSubscribeAndSetupInEnable = true;
  /// Subscribe when a caller first sets the content.
  bool ShouldSubscribeAndSetupOnFirstExternalSetup = false;
  /// Number of parameters in use; formatting reads no more than `Params` holds.
  int ParamsLength = 0;
  /// The parameters are keys, looked up before formatting.
  bool LocalizeParameters = false;

  /// With `ShouldSubscribeAndSetupInEnable`: `ParamsLength` = the parameters' count, the refresh
  /// check, then `Setup`.
  void OnEnable() override;
  /// The current language's font, then the looked-up (and formatted) text.
  void UpdateContent() override;
  /// As `LocalizationUITextAssign::SetupKeyAndLocalize`.
  void SetupKeyAndLocalize(const std::string& newKey,
                           const std::optional<std::vector<std::string>>& parameters = std::nullopt,
                           bool localizeParameters = false);
  /// Writes `text` (nothing without a text).
  void SetTextRaw(const std::string& text);
  /// Shows a text that is not a key, in the data's default font.
  void SetRawValueExplicit(const std::string& rawValue);
  /// The font rule with the current language's font.
  void UpdateFont();
  /// Empties the text.
  void ClearText();
  /// Fills `Text` from the own object.
  void Reset();
};
