// The font asset of rich texts: a font file and the material its glyphs are drawn with.
#pragma once

#include "engine/object/Object.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class Font;
class Material;

/// A font for rich texts with its drawing material.
class FontAsset : public Object {
 public:
  /// The per-runtime default asset: the default font, no material.
  static FontAsset* GetDefault();

  /// The font the metrics come from; empty uses the default font.
  Font* sourceFont() const;
  void set_sourceFont(Font* value);
  /// The material glyphs are drawn with (shared by every text using the asset); may be empty.
  Material* material() const;
  void set_material(Material* value);

 private:
  ENGINE_REGISTRY_ACCESS;
  Ref<Font> sourceFont_;
  Ref<Material> material_;
};

}  // namespace engine
