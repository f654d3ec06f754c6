// Setting and reading a sprite renderer's sprite.
#include "components/colour/ColorDataAssignSpriteToSpriteRenderer.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Ties one sprite renderer's sprite to a sprite entry: the inherited refresh writes through
// `SetSprite`, and the inherited `Cache` reads through `GetSprite`.
void ColorDataAssignSpriteToSpriteRenderer::Reset() {
  SpriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
}

engine::Sprite* ColorDataAssignSpriteToSpriteRenderer::GetSprite() {
  // Null can mean no target or a renderer without a sprite; the inherited `Cache` checks the
  // target first, so there it means the latter.
  if (!SpriteRenderer) return nullptr;
  return SpriteRenderer->sprite();
}

void ColorDataAssignSpriteToSpriteRenderer::SetSprite(engine::Sprite* s) {
  if (auto* t = SpriteRenderer.get()) {
    // `s` may be null when the scheme's entry has no sprite, and it is passed on as it is.
    t->set_sprite(s);
  } else {
    ReportMissingTarget();
  }
}

ENGINE_REGISTER_TYPE(ColorDataAssignSpriteToSpriteRenderer) {
  type.Base<ColorDataAssignSpriteBase>().Namespace("Quillfen.ZyrFramework.ColorData");
  type.Field("SpriteRenderer", &ColorDataAssignSpriteToSpriteRenderer::SpriteRenderer);
  type.Reset(&ColorDataAssignSpriteToSpriteRenderer::Reset);
}
