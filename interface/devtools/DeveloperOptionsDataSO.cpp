// Feature lookups, resets and the registrations of every developer-options data type.
#include "interface/devtools/DeveloperOptionsDataSO.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"

// Looks up features and properties by ID, resets or sets property values, and describes the data
// types to the reflection registry under one namespace. Lookups scan their list from the front, so
// the first of two equal IDs hides the second, and null entries are passed over. A value set by ID
// goes straight to the property and raises no change event. `OnAfterLoad` strips null properties
// once an asset is loaded, through the hook named in the registration.
void DeveloperOptionsDataSO::ResetAllProperties() {
  for (const auto& property : PropertyList)
    if (property) property->ResetToDefault();
}

DeveloperOptionsDataSerializableBase* DeveloperOptionsDataSO::GetPropertyByID(const std::string& id) const {
  for (const auto& property : PropertyList)
    if (property && property->ID == id) return property.get();
  return nullptr;
}

// The value is stored without limits: with limits 0 to 10, a boxed 50 leaves `CurrentValue` at 50,
// where `SetValue` would store 10. An unknown ID is ignored, and a value of the wrong kind is
// refused by the property itself.
void DeveloperOptionsDataSO::SetPropertyValue(const std::string& id, const engine::Value& value) {
  if (DeveloperOptionsDataSerializableBase* property = GetPropertyByID(id))
    property->SetCurrentValueFromObject(value);
}

void DeveloperOptionsDataSO::OnAfterLoad() {
  // `std::remove` moves the kept entries forward in their order and `erase` cuts the tail, so [A,
  // null, B] becomes [A, B] and the menu order holds.
  PropertyList.erase(std::remove(PropertyList.begin(), PropertyList.end(), nullptr), PropertyList.end());
}

DeveloperOptionsDataSO* DeveloperOptionsDataManager::GetFeatureByID(const std::string& id) const {
  for (const auto& feature : FeatureList)
    if (feature && feature->ID == id) return feature.get();
  return nullptr;
}

namespace {
constexpr const char* kNamespace = "Quillfen.DeveloperOptions";
}

ENGINE_REGISTER_TYPE(DeveloperOptionsDataSerializableBase) {
  using B = DeveloperOptionsDataSerializableBase;
  type.Namespace(kNamespace);
  type.Field("ID", &B::ID);
  type.Field("TitleText", &B::TitleText);
  type.Field("DescriptionText", &B::DescriptionText);
  type.Field("UseReflection", &B::UseReflection);
  type.Field("ReflectionNamesList", &B::ReflectionNamesList);
}

// The value types hold their fields in a template base; each concrete type registers them as its own.
namespace {
// The members belong to a template base, so `&C::CurrentValue` is a pointer to a member of that
// base and T is passed explicitly. The registered base is the common one, skipping the template
// level; `IsA` checks against the common base depend on it.
template <class C, class T>
void DefineValue(engine::TypeBuilder<C>& type) {
  type.Namespace(kNamespace);
  type.template Base<DeveloperOptionsDataSerializableBase>();
  type.template Field<T>("CurrentValue", &C::CurrentValue);
  type.template Field<T>("DefaultValue", &C::DefaultValue);
}
// Adds the limits on top of `DefineValue`, so a limited type registers four fields of its own.
template <class C, class T>
void DefineLimited(engine::TypeBuilder<C>& type) {
  DefineValue<C, T>(type);
  type.template Field<T>("MinimumValue", &C::MinimumValue);
  type.template Field<T>("MaximumValue", &C::MaximumValue);
}
}  // namespace

ENGINE_REGISTER_TYPE(DevOpsBool) { DefineValue<DevOpsBool, bool>(type); }
ENGINE_REGISTER_TYPE(DevOpsInt) { DefineValue<DevOpsInt, int>(type); }
ENGINE_REGISTER_TYPE(DevOpsFloat) { DefineValue<DevOpsFloat, float>(type); }
ENGINE_REGISTER_TYPE(DevOpsString) { DefineValue<DevOpsString, std::string>(type); }
ENGINE_REGISTER_TYPE(DevOpsColor) { DefineValue<DevOpsColor, engine::Color>(type); }
ENGINE_REGISTER_TYPE(DevOpsVector2) { DefineValue<DevOpsVector2, engine::Vector2>(type); }
ENGINE_REGISTER_TYPE(DevOpsVector2Int) { DefineValue<DevOpsVector2Int, engine::Vector2Int>(type); }
ENGINE_REGISTER_TYPE(DevOpsVector3) { DefineValue<DevOpsVector3, engine::Vector3>(type); }
ENGINE_REGISTER_TYPE(DevOpsLimitedInt) { DefineLimited<DevOpsLimitedInt, int>(type); }
ENGINE_REGISTER_TYPE(DevOpsLimitedFloat) { DefineLimited<DevOpsLimitedFloat, float>(type); }
ENGINE_REGISTER_TYPE(DevOpsLimitedVector2) { DefineLimited<DevOpsLimitedVector2, engine::Vector2>(type); }
ENGINE_REGISTER_TYPE(DevOpsLimitedVector2Int) {
  DefineLimited<DevOpsLimitedVector2Int, engine::Vector2Int>(type);
}
ENGINE_REGISTER_TYPE(DevOpsLimitedVector3) { DefineLimited<DevOpsLimitedVector3, engine::Vector3>(type); }

ENGINE_REGISTER_TYPE(DeveloperOptionsDataSO) {
  using S = DeveloperOptionsDataSO;
  type.Namespace(kNamespace);
  type.Base<engine::Asset>();
  type.Field("ID", &S::ID);
  type.Field("ViewID", &S::ViewID);
  type.Field("TitleText", &S::TitleText);
  type.Field("DescriptionText", &S::DescriptionText);
  type.Field("PropertyList", &S::PropertyList);
  type.AfterLoad(&S::OnAfterLoad);
}

ENGINE_REGISTER_TYPE(DeveloperOptionsDataManager) {
  type.Namespace(kNamespace);
  type.Base<engine::Asset>();
  type.Field("FeatureList", &DeveloperOptionsDataManager::FeatureList);
}
