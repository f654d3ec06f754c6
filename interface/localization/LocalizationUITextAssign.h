// A text by key on a plain or rich interface text, with optional composite-format parameters
// that may themselves be keys, following the current language.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "interface/localization/LocalizationAssignBase.h"

namespace engine {
class RichText;
class Text;
}  // namespace engine

/// Shows the current language's text of `ContentKey` (a missing key shows the key).
class LocalizationUITextAssign : public LocalizationAssignBase {
 public:
  /// The key looked up.
  std::string ContentKey;
  /// The composite-format parameters ({0}, {1}, …).
  std::vector<std::string> Params;
  /// Which font of the current language the rich text uses; −1 its first.
  int FontIndex = -1;
  /// Write to the plain text (else to the rich text).
  bool UseOstrelText = true;
  /// The plain text.
  engine::Ref<engine::Text> OstrelText;
  /// The rich text.
  engine::Ref<engine::RichText> GlyphonText;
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
  /// The rich text's font, then the looked-up (and formatted) text through `SetTextRaw`.
  void UpdateContent() override;
  /// New key and, when `parameters` holds any, new parameters (else the old ones stay); shows the
  /// current language at once, and subscribes when `ShouldSubscribeAndSetupOnFirstExternalSetup`.
  void SetupKeyAndLocalize(const std::string& newKey,
                           const std::optional<std::vector<std::string>>& parameters = std::nullopt,
                           bool localizeParameters = false);
  /// Writes `text` to the chosen target; a missing target logs an error and changes nothing.
  void SetTextRaw(const std::string& text);
  /// Shows a text that is not a key, in the current language's font.
  void SetRawValueExplicit(const std::string& rawValue);
  /// The font rule on the rich text; nothing while writing to the plain text or without a rich text.
  void UpdateFont();
  /// `SetTextRaw("")`.
  void ClearText();
  /// Fills both texts from the own object; `UseOstrelText` = whether a plain text was found.
  void Reset();
};
