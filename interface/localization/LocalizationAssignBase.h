// What the localized interface components share: the language index they show, catching up
// when enabled, one subscription to the manager's change event, and the font rule.
#pragma once

#include "engine/object/Component.h"

struct LanguageFontData;
namespace engine {
class RichText;
}

/// Base of the localized text, sprite and font components.
class LocalizationAssignBase : public engine::Behaviour {
 public:
  /// The language index whose content is shown; −1 before the first.
  int LastLanguageIndexAssigned = -1;
  /// Subscribed to the manager's `OnLanguageChanged`.
  bool _didFirstEnable = false;

  /// Refreshes the content for the current language.
  virtual void UpdateContent() = 0;
  /// The refresh check: while this component is enabled and `newLanguageID` is not the one shown,
  /// takes it and refreshes. Runs inside the manager's change event.
  void OnLanguageChangedListener(int lastLanguageID, int newLanguageID);
  /// Subscribes to the manager's change event, the first time only.
  void Setup();
  /// Leaves the change event while a manager lives; never creates one.
  void OnDestroy() override;

  /// The font rule: when the record's font is not the text's, the text takes it, and the record's
  /// material when one is set (never without a change of font). Null `text` does nothing.
  static void ApplyFont(engine::RichText* text, const LanguageFontData& font);

 protected:
  /// The refresh check with the manager's current index, then `Setup`.
  void RefreshAndSetup();
  /// The manager's current index.
  static int CurrentIndex();
};
