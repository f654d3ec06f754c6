// The developer-options menu view: an overlay canvas with a column of feature buttons and one
// panel per feature, built at run time from the controller's feature list; the panel template's
// feature view; and the mapping from property types to their view templates.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/devtools/DeveloperOptionsDataSO.h"

class DeveloperOptionsController;
class DeveloperOptionsPropertyViewBase;

/// Which view template shows each property type.
class DeveloperOptionsViewDataMappingController : public engine::Behaviour {
 public:
  /// One property type and its view template.
  struct ViewDataMapping {
    /// Full name of a property type, namespace included ("Quillfen.DeveloperOptions.DevOpsBool").
    std::string TypeName;
    /// Template of the view for that type (it carries the matching property view).
    engine::Ref<engine::GameObject> Template;

    /// The editor's choices for `TypeName`: the full names of every concrete registered property type.
    static std::vector<std::string> GetFilteredTypeList();
  };
  /// The mappings; the first one naming a type wins.
  std::vector<ViewDataMapping> ViewDataMappingList;

  /// The template of the first mapping whose `TypeName` is `type`'s full name, or null.
  engine::GameObject* GetTemplateForType(const engine::TypeInfo* type) const;
};

/// The panel of one feature: its title, its help line and the root its property views go under.
class DeveloperOptionsFeatureView : public engine::Behaviour {
 public:
  /// Receives the property views.
  engine::Ref<engine::RectTransform> RootTransform;
  /// Shows the feature's title.
  engine::Ref<engine::Text> TitleText;
  /// Shows the feature's description.
  engine::Ref<engine::Text> DescriptionText;
  /// Active exactly when the feature has a description.
  engine::Ref<engine::GameObject> DescriptionRoot;

  /// Shows the feature's texts.
  void Setup(DeveloperOptionsDataSO* data);
};

/// Builds and shows the menu for its controller.
class DeveloperOptionsView : public engine::Behaviour {
 public:
  /// The controller served (set by `Setup`).
  engine::Ref<DeveloperOptionsController> _controller;
  /// Picks the view template of each property type.
  engine::Ref<DeveloperOptionsViewDataMappingController> ViewDataMappingController;
  /// The overlay canvas: enabled exactly while the menu is open.
  engine::Ref<engine::Canvas> Canvas;
  /// Closes the menu on pointer down.
  engine::Ref<engine::Button> CloseButton;
  /// Receives the feature buttons.
  engine::Ref<engine::RectTransform> FeatureRootTransform;
  /// Receives the feature panels.
  engine::Ref<engine::RectTransform> PropertyRootTransform;
  /// Template of a feature button (a button with a text among its children).
  engine::Ref<engine::GameObject> FeatureButtonTemplate;
  /// Template of a feature panel (carrying a `DeveloperOptionsFeatureView`).
  engine::Ref<engine::GameObject> PropertyRootTemplate;
  /// The feature whose panel is shown ("" before the menu is built).
  std::string CurrentFeatureID;

  /// Hides the canvas and wires the close button.
  void Awake() override;
  /// Stores the controller, follows its visibility, then builds the menu.
  void Setup(DeveloperOptionsController* controller);
  /// One button and one panel per feature, one view per property; the first panel shown.
  void CreateData();
  /// Hides the current panel and shows the panel of `id` (when there is one).
  void SetCurrentFeature(const std::string& id);
  /// Opens or closes the menu through the controller.
  void SetVisibleToController(bool value);
  /// Forwards a property view's change to the controller.
  void OnPropertyValueChangedListener(const std::string& featureID, const std::string& propertyID,
                                      DeveloperOptionsDataSerializableBase* property);
  /// The panel root of a feature, or null.
  engine::GameObject* PanelOf(const std::string& featureID) const;

 private:
  void OnIsVisibleChanged(bool visible);

  std::map<std::string, engine::Ref<engine::GameObject>> _featureIDToRootDict;
};
