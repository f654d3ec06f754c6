// Scrolls a named texture of a shared material, like `MaterialPan` does the main texture.
#pragma once

#include <string>

#include "components/materials/MaterialPan.h"

/// `MaterialPan` on the offset of the texture property `TextureIDToPan`.
class MaterialPanCustomTexture : public MaterialPan {
 public:
  /// The texture property scrolled.
  std::string TextureIDToPan;

 protected:
  engine::Vector2 ReadOffset(const engine::Material& m) const override { return m.GetTextureOffset(_id); }
  void WriteOffset(engine::Material& m, engine::Vector2 offset) const override {
    m.SetTextureOffset(_id, offset);
  }
  void ResolveIDs() override;

 private:
  int _id = 0;
};
