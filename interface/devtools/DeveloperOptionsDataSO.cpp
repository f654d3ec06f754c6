// Feature lookups, resets and the registrations of every developer-options data type.
#include "interface/devtools/DeveloperOptionsDataSO.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"

void DeveloperOptionsDataSO::ResetAllProperties() {
  for (const auto& property : PropertyList)
    if (property) property->ResetToDefault();
}

DeveloperOptionsDataSerializableBase* DeveloperOptionsDataSO::GetPropertyByID(const std::string& id) const {
  for (const auto& property : PropertyList)
    if (property && property->ID == id) return property.get();
  return nullptr;
}

void DeveloperOptionsDataSO::SetPropertyValue(const std::string& id, const engine::Value& value) {
  if (DeveloperOptionsDataSerializableBase* property = GetPropertyByID(id)) property->SetCurrentValueFromObject(value);
}

void DeveloperOptionsDataSO::OnAfterLoad() {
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
#define HC_DEVOPS_VALUE(Class, T)                                  \
  ENGINE_REGISTER_TYPE(Class) {                                    \
    type.Namespace(kNamespace);                                    \
    type.Base<DeveloperOptionsDataSerializableBase>();             \
    type.Field<T>("CurrentValue", &Class::CurrentValue);           \
    type.Field<T>("DefaultValue", &Class::DefaultValue);           \
  }
#define HC_DEVOPS_LIMITED(Class, T)                                \
  ENGINE_REGISTER_TYPE(Class) {                                    \
    type.Namespace(kNamespace);                                    \
    type.Base<DeveloperOptionsDataSerializableBase>();             \
    type.Field<T>("CurrentValue", &Class::CurrentValue);           \
    type.Field<T>("DefaultValue", &Class::DefaultValue);           \
    type.Field<T>("MinimumValue", &Class::MinimumValue);           \
    type.Field<T>("MaximumValue", &Class::MaximumValue);           \
  }
HC_DEVOPS_VALUE(DevOpsBool, bool)
HC_DEVOPS_VALUE(DevOpsInt, int)
HC_DEVOPS_VALUE(DevOpsFloat, float)
HC_DEVOPS_VALUE(DevOpsString, std::string)
HC_DEVOPS_VALUE(DevOpsColor, engine::Color)
HC_DEVOPS_VALUE(DevOpsVector2, engine::Vector2)
HC_DEVOPS_VALUE(DevOpsVector2Int, engine::Vector2Int)
HC_DEVOPS_VALUE(DevOpsVector3, engine::Vector3)
HC_DEVOPS_LIMITED(DevOpsLimitedInt, int)
HC_DEVOPS_LIMITED(DevOpsLimitedFloat, float)
HC_DEVOPS_LIMITED(DevOpsLimitedVector2, engine::Vector2)
HC_DEVOPS_LIMITED(DevOpsLimitedVector2Int, engine::Vector2Int)
HC_DEVOPS_LIMITED(DevOpsLimitedVector3, engine::Vector3)
#undef HC_DEVOPS_VALUE
#undef HC_DEVOPS_LIMITED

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
