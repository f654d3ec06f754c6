// Loading the texture settings and turning a gradient into a texture.
#include "components/colour/TextureCreationSettings.h"

#include "core/utilities/RenderUtilityZyr.h"
#include "engine/data/Resources.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Runtime.h"

namespace {
// Holds the texture settings once per runtime and uses their size to turn gradients into textures.
// Instance reads and fills the slot in this service, so the resource is loaded on the first call
// that needs it, and GenerateTextureFromGradient checks its input before handing the work to
// TextureUtilityZyr.
struct SettingsCache : engine::RuntimeService {
  engine::Ref<TextureCreationSettings> _instance;
};
constexpr int kMaxSide = 16384;
}  // namespace

engine::Ref<TextureCreationSettings> TextureCreationSettings::Instance() {
  // A reference into the service, so the assignment below fills the cache itself; a copy would
  // make every call load again.
  engine::Ref<TextureCreationSettings>& slot = engine::Runtime::Current().Service<SettingsCache>()._instance;
  if (slot) return slot;
  slot = engine::Resources::Load<TextureCreationSettings>("TextureCreationSettings");
  // After a failed load the slot stays empty, so the next call tries the load again and logs
  // again.
  if (!slot)
    engine::Log::Error(
        "TextureCreationSettings - the resource \"TextureCreationSettings\" is missing or not a "
        "TextureCreationSettings");
  return slot;
}

engine::Texture2D* TextureCreationSettings::GenerateTextureFromGradient(
    const engine::GradientPtr& gradient) const {
  const int w = GradientToTextureWidth, h = GradientToTextureHeight;
  // Both limits are inclusive: 1 x 512 passes, 0 x 512 does not. The gradient decides the message,
  // so a missing one is reported even when the size is wrong too.
  if (!gradient || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
    engine::Log::Error(std::string("TextureCreationSettings - ") +
                           (gradient ? "a texture of " + std::to_string(w) + " x " + std::to_string(h) +
                                           " pixels is outside 1 to 16384 a side"
                                     : std::string("no gradient was given")) +
                           "; no texture is made",
                       this);
    return nullptr;
  }
  return TextureUtilityZyr::GenerateTextureFromGradient(gradient, w, h, engine::TextureWrapMode::Clamp,
                                                        false);
}

ENGINE_REGISTER_TYPE(TextureCreationSettings) {
  using C = TextureCreationSettings;
  type.Base<engine::Asset>();
  type.Field("GradientToTextureWidth", &C::GradientToTextureWidth);
  type.Field("GradientToTextureHeight", &C::GradientToTextureHeight);
  type.Field("EditDefaultTextureSavePath", &C::EditDefaultTextureSavePath);
}
