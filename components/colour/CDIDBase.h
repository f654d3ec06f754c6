// The ID-keyed entry records of the generic colour data: colours, gradients, sprites,
// materials, textures, standard-material colour sets and shader properties.
#pragma once

#include <string>

#include "components/colour/ColorDataStandardShaderAlbedoEmissive.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector4.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

/// Base of every entry of the generic colour data: the ID the assign components look up.
class CDIDBase : public engine::Record {
 public:
  /// The entry's ID; compared exactly (case and spaces count).
  std::string ID;

 protected:
  CDIDBase() = default;
  explicit CDIDBase(std::string id) : ID(std::move(id)) {}
};

/// A colour by ID.
class CDColorID : public CDIDBase {
 public:
  /// An entry without ID and with the default value.
  CDColorID() = default;
  /// The entry `id` holding the given value.
  CDColorID(std::string id, engine::Color color) : CDIDBase(std::move(id)), Color(color) {}
  /// The colour (transparent black when new).
  engine::Color Color;
};

/// A colour gradient by ID.
class CDGradientID : public CDIDBase {
 public:
  /// An entry without ID and with the default value.
  CDGradientID() = default;
  /// The entry `id` holding the given value.
  CDGradientID(std::string id, engine::GradientPtr gradient)
      : CDIDBase(std::move(id)), Gradient(std::move(gradient)) {}
  /// The gradient (opaque white when new); assign components set this very object on their renderer.
  engine::GradientPtr Gradient = engine::Gradient::Create();
};

/// A sprite by ID.
class CDSpriteID : public CDIDBase {
 public:
  /// An entry without ID and with the default value.
  CDSpriteID() = default;
  /// The entry `id` holding the given value.
  CDSpriteID(std::string id, engine::Sprite* sprite) : CDIDBase(std::move(id)), Sprite(sprite) {}
  /// The sprite (none when new).
  engine::Ref<engine::Sprite> Sprite;
};

/// A material by ID.
class CDMaterialID : public CDIDBase {
 public:
  /// An entry without ID and with the default value.
  CDMaterialID() = default;
  /// The entry `id` holding the given value.
  CDMaterialID(std::string id, engine::Material* material) : CDIDBase(std::move(id)), Material(material) {}
  /// The material (none when new).
  engine::Ref<engine::Material> Material;
};

/// A 2D texture by ID.
class CDTextureID : public CDIDBase {
 public:
  /// An entry without ID and with the default value.
  CDTextureID() = default;
  /// The entry `id` holding the given value.
  CDTextureID(std::string id, engine::Texture2D* texture) : CDIDBase(std::move(id)), Texture(texture) {}
  /// The texture (none when new).
  engine::Ref<engine::Texture2D> Texture;
};

/// A standard-material colour set (diffuse and emission colours) by ID.
class CDSSAEID : public CDIDBase {
 public:
  /// An entry without ID and with the default value.
  CDSSAEID() = default;
  /// The entry `id` holding the given value.
  CDSSAEID(std::string id, const ColorDataStandardShaderAlbedoEmissive& data)
      : CDIDBase(std::move(id)), CDSSData(data) {}
  /// The colours written to and read from the material.
  ColorDataStandardShaderAlbedoEmissive CDSSData;
};

/// Which value of a shader property entry is meant (stored numbers).
enum class CDShaderPropType { Color = 0, Texture = 1, Float = 2, Vector4 = 3 };
ENGINE_ENUM_NAME(CDShaderPropType, "Quillfen.ZyrFramework.ColorData.CDShaderPropType")

/// A shader property value by ID. Nothing in the framework applies these entries; game code
/// decides the property name and which field carries a `Float` value.
class CDShaderProp : public CDIDBase {
 public:
  /// The kind of value meant.
  CDShaderPropType Type = CDShaderPropType::Color;
  /// The value of a `Color` entry.
  engine::Color Color;
  /// The value of a `Vector4` entry.
  engine::Vector4 Vector;
  /// The value of a `Texture` entry.
  engine::Ref<engine::Texture2D> Texture;
};

/// A shader property wrapped in a further ID (kept for data written with it; nothing reads it).
class CDShaderPropID : public CDIDBase {
 public:
  /// The wrapped property.
  CDShaderProp ShaderProp;
};
