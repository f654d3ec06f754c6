// A rich text assembled from localized keys and raw pieces, joined without separators.
#pragma once

#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "interface/localization/LocalizationAssignBase.h"

namespace engine {
class RichText;
}

/// One piece of an assembled text.
struct LocalizationPiece {
  /// A key when `IsKey`, else shown as it is.
  std::string KeyOrRawValue;
  /// Parameters of a key piece ({0}, {1}, …).
  std::vector<std::string> Params;
  /// The piece is a key.
  bool IsKey = false;
};

/// Shows `Pieces` joined in list order, key pieces in the current language.
class LocalizationUITextAssignMultipleKey : public LocalizationAssignBase {
 public:
  /// The pieces.
  std::vector<LocalizationPiece> Pieces;
  /// Which font of the current language the text uses; −1 its first.
  int FontIndex = -1;
  /// The rich text.
  engine::Ref<engine::RichText> Text;
  /// Refresh and subscribe when enabled.
  bool ShouldSubscribeAndSetupInEnable = true;
  /// Subscribe when a caller first sets the content.
  bool ShouldSubscribeAndSetupOnFirstExternalSetup = false;

  /// With `ShouldSubscribeAndSetupInEnable`: the refresh check, then `Setup`.
  void OnEnable() override;
  /// The font rule, then the joined pieces: a key piece with parameters is its formatted text (a
  /// missing key bare), one without parameters its text, a raw piece itself.
  void UpdateContent() override;
  /// `UpdateContent`, then `Setup` when `ShouldSubscribeAndSetupOnFirstExternalSetup`; the shown
  /// language index stays as it was.
  void ExternalSetup();
  /// Empties the text.
  void ClearText();
  /// Fills `Text` from the own object.
  void Reset();
};
