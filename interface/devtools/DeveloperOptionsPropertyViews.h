// The property views of the developer-options menu: a toggle, a colour field and the float and
// int sliders, each with a reset button, built from a property record.
#pragma once

#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "interface/devtools/DeveloperOptionsDataSerializable.h"

class ColorInputField;

/// The shared part of a property view: title, help line and the change notification.
class DeveloperOptionsPropertyViewBase : public engine::Behaviour {
 public:
  /// Shows the property's title.
  engine::Ref<engine::Text> TitleText;
  /// Shows the property's description.
  engine::Ref<engine::Text> DescriptionText;
  /// Active exactly when the property has a description.
  engine::Ref<engine::GameObject> DescriptionRoot;
  /// Raised after a tester's change was stored in the property.
  SafeEvent<> OnCurrentValueChanged;

  /// Shows the texts, then `CustomSetup(data)`.
  void Setup(DeveloperOptionsDataSerializableBase* data);
  /// Fills the controls from `data` (of the view's own property type) and listens to them.
  virtual void CustomSetup(DeveloperOptionsDataSerializableBase* data) = 0;
};

/// A `DevOpsBool` as a toggle.
class DeveloperOptionsPropertyViewBool : public DeveloperOptionsPropertyViewBase {
 public:
  /// Resets on pointer down.
  engine::Ref<engine::Button> ResetButton;
  /// Shows and changes the value.
  engine::Ref<engine::Toggle> Toggle;
  void CustomSetup(DeveloperOptionsDataSerializableBase* data) override;
  /// `ResetToDefault`, then the toggle shows the value (a change of the toggle runs the user path).
  void ResetValue();

 private:
  DevOpsBool* data_ = nullptr;
};

/// A `DevOpsColor` as a hexadecimal colour field.
class DeveloperOptionsPropertyViewColor : public DeveloperOptionsPropertyViewBase {
 public:
  /// Resets on pointer down.
  engine::Ref<engine::Button> ResetButton;
  /// Shows and changes the value.
  engine::Ref<::ColorInputField> ColorInputField;
  void CustomSetup(DeveloperOptionsDataSerializableBase* data) override;
  /// The field shows `DefaultValue` (which, when it changes the colour, runs the user path).
  void ResetValue();

 private:
  DevOpsColor* data_ = nullptr;
};

/// A `DevOpsLimitedFloat` as a slider over its limits.
class DeveloperOptionsPropertyViewLimitedFloat : public DeveloperOptionsPropertyViewBase {
 public:
  /// Resets on pointer down.
  engine::Ref<engine::Button> ResetButton;
  /// Shows the minimum.
  engine::Ref<engine::Text> MinValueText;
  /// Shows and changes the value within [minimum, maximum].
  engine::Ref<engine::Slider> Slider;
  /// Shows the maximum.
  engine::Ref<engine::Text> MaxValueText;
  /// Shows the stored value.
  engine::Ref<engine::Text> CurrentValueText;
  /// Decimals written (fixed-point notation).
  int DecimalCount = 2;
  void CustomSetup(DeveloperOptionsDataSerializableBase* data) override;
  /// The slider takes `DefaultValue`, clamped by the slider; a change runs the user path.
  void ResetValue();

 private:
  std::string Write(float value) const;
  DevOpsLimitedFloat* data_ = nullptr;
};

/// A `DevOpsLimitedInt` as a whole-number slider over its limits.
class DeveloperOptionsPropertyViewLimitedInt : public DeveloperOptionsPropertyViewBase {
 public:
  /// Resets on pointer down.
  engine::Ref<engine::Button> ResetButton;
  /// Shows the minimum.
  engine::Ref<engine::Text> MinValueText;
  /// Shows and changes the value within [minimum, maximum].
  engine::Ref<engine::Slider> Slider;
  /// Shows the maximum.
  engine::Ref<engine::Text> MaxValueText;
  /// Shows the stored value.
  engine::Ref<engine::Text> CurrentValueText;
  void CustomSetup(DeveloperOptionsDataSerializableBase* data) override;
  /// The slider takes `DefaultValue`, clamped by the slider; a change runs the user path.
  void ResetValue();

 private:
  DevOpsLimitedInt* data_ = nullptr;
};
