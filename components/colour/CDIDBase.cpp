// Registration of the generic colour data's entry records and the shader property kinds.
#include "components/colour/CDIDBase.h"

#include "engine/reflect/TypeRegistry.h"

namespace {
// Ties the registered name of each record's fields to the C++ members, all under one namespace. ID
// is registered once, on the base, and the other records reach it by naming CDIDBase as their
// base. The name strings stand apart from the member pointers, so renaming a member does not
// change the registered name.
constexpr const char* kNamespace = "Quillfen.ZyrFramework.ColorData";
}

// The names follow the order of the enum's numbers, 0 to 3.
ENGINE_ENUM_VALUES(CDShaderPropType, Color, Texture, Float, Vector4)

ENGINE_REGISTER_TYPE(CDIDBase) {
  type.Namespace(kNamespace);
  type.Field("ID", &CDIDBase::ID);
}
ENGINE_REGISTER_TYPE(CDColorID) {
  type.Base<CDIDBase>().Namespace(kNamespace);
  type.Field("Color", &CDColorID::Color);
}
ENGINE_REGISTER_TYPE(CDGradientID) {
  type.Base<CDIDBase>().Namespace(kNamespace);
  type.Field("Gradient", &CDGradientID::Gradient);
}
ENGINE_REGISTER_TYPE(CDSpriteID) {
  type.Base<CDIDBase>().Namespace(kNamespace);
  type.Field("Sprite", &CDSpriteID::Sprite);
}
ENGINE_REGISTER_TYPE(CDMaterialID) {
  type.Base<CDIDBase>().Namespace(kNamespace);
  type.Field("Material", &CDMaterialID::Material);
}
ENGINE_REGISTER_TYPE(CDTextureID) {
  type.Base<CDIDBase>().Namespace(kNamespace);
  type.Field("Texture", &CDTextureID::Texture);
}
ENGINE_REGISTER_TYPE(CDSSAEID) {
  type.Base<CDIDBase>().Namespace(kNamespace);
  type.Field("CDSSData", &CDSSAEID::CDSSData);
}
ENGINE_REGISTER_TYPE(CDShaderProp) {
  type.Base<CDIDBase>().Namespace(kNamespace);
  type.Field("Type", &CDShaderProp::Type);
  type.Field("Color", &CDShaderProp::Color);
  type.Field("Vector", &CDShaderProp::Vector);
  type.Field("Texture", &CDShaderProp::Texture);
}
// The wrapped property is itself a CDIDBase, so such an entry carries two IDs: its own and the
// inner one.
ENGINE_REGISTER_TYPE(CDShaderPropID) {
  type.Base<CDIDBase>().Namespace(kNamespace);
  type.Field("ShaderProp", &CDShaderPropID::ShaderProp);
}
