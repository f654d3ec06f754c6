// Setting and reading an interface image's sprite.
#include "components/colour/ColorDataAssignSpriteToUIImage.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Ties one interface image to a sprite entry; the inherited code does the lookup and storage, and
// the accessors here reach the image.
void ColorDataAssignSpriteToUIImage::Reset() {
  Image = engine::Ref<engine::Image>(GetComponent<engine::Image>());
}

engine::Sprite* ColorDataAssignSpriteToUIImage::GetSprite() {
  // Guards the dereference below; a null result alone does not show whether the image or its
  // sprite is missing.
  if (!Image) return nullptr;
  return Image->sprite();
}

void ColorDataAssignSpriteToUIImage::SetSprite(engine::Sprite* s) {
  if (auto* t = Image.get()) {
    // A null `s` is passed on too, not skipped.
    t->set_sprite(s);
  } else {
    ReportMissingTarget();
  }
}

ENGINE_REGISTER_TYPE(ColorDataAssignSpriteToUIImage) {
  type.Base<ColorDataAssignSpriteBase>().Namespace("Quillfen.ZyrFramework.ColorData");
  type.Field("Image", &ColorDataAssignSpriteToUIImage::Image);
  type.Reset(&ColorDataAssignSpriteToUIImage::Reset);
}
