// Font assets.
#include "engine/ui/FontAsset.h"

#include "engine/object/Destroy.h"
#include "engine/render/Material.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Font.h"

namespace engine {

namespace {
// Holds one default font asset per runtime, created on first request, and resolves an asset's font
// and material references for callers.
class DefaultFontAsset : public RuntimeService {
 public:
  Ref<FontAsset> asset;
};
}  // namespace

FontAsset* FontAsset::GetDefault() {
  auto& d = Runtime::Current().Service<DefaultFontAsset>();
  if (!d.asset) d.asset = CreateAsset<FontAsset>("DejaVuSans");
  return d.asset.get();
}

// The default is looked up on each call and not stored, so an asset without a font keeps
// sourceFont_ empty and follows Font::GetDefault.
Font* FontAsset::sourceFont() const { return sourceFont_ ? sourceFont_.get() : Font::GetDefault(); }
void FontAsset::set_sourceFont(Font* value) { sourceFont_ = value; }
Material* FontAsset::material() const { return material_.get(); }
void FontAsset::set_material(Material* value) { material_ = value; }

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::FontAsset) {
  type.Base<Object>();
  type.Field("sourceFont", &FontAsset::sourceFont_);
  type.Field("material", &FontAsset::material_);
}
