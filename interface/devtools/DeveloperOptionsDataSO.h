// A developer-options feature (a data asset listing its properties in menu order) and the
// manager asset listing every feature in menu order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/object/Ref.h"
#include "interface/devtools/DeveloperOptionsDataSerializable.h"

/// One feature of the menu: a button, a panel and its properties.
class DeveloperOptionsDataSO : public engine::Asset {
 public:
  /// Feature identifier (unique among the manager's features).
  std::string ID = "ID";
  /// View style name; nothing in the program reads it.
  std::string ViewID = "Default";
  /// Feature button and panel title.
  std::string TitleText;
  /// Panel help text.
  std::string DescriptionText;
  /// The properties in menu order; entries whose "$type" is unknown are reported by the loader
  /// and left out.
  std::vector<std::shared_ptr<DeveloperOptionsDataSerializableBase>> PropertyList;

  /// `ResetToDefault` on every property.
  void ResetAllProperties();
  /// The first property whose `ID` equals `id` exactly, or null.
  DeveloperOptionsDataSerializableBase* GetPropertyByID(const std::string& id) const;
  /// `SetCurrentValueFromObject(value)` on that property; nothing when there is none.
  void SetPropertyValue(const std::string& id, const engine::Value& value);

  /// Drops the entries the loader could not make.
  void OnAfterLoad();
};

/// Every feature of the menu, in menu order.
class DeveloperOptionsDataManager : public engine::Asset {
 public:
  /// The features in menu order.
  std::vector<engine::Ref<DeveloperOptionsDataSO>> FeatureList;

  /// The first feature whose `ID` equals `id` exactly, or null.
  DeveloperOptionsDataSO* GetFeatureByID(const std::string& id) const;
};
