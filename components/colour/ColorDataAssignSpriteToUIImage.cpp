// Setting and reading an interface image's sprite.
#include "components/colour/ColorDataAssignSpriteToUIImage.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

void ColorDataAssignSpriteToUIImage::Reset() {
  Image = engine::Ref<engine::Image>(GetComponent<engine::Image>());
}

engine::Sprite* ColorDataAssignSpriteToUIImage::GetSprite() {
  if (!Image) return nullptr;
  return Image->sprite();
}

void ColorDataAssignSpriteToUIImage::SetSprite(engine::Sprite* s) {
  if (!Image) return;
  Image->set_sprite(s);
}

ENGINE_REGISTER_TYPE(ColorDataAssignSpriteToUIImage) {
  type.Base<ColorDataAssignSpriteBase>().Namespace("Quillfen.ZyrFramework.ColorData");
  type.Field("Image", &ColorDataAssignSpriteToUIImage::Image);
  type.Reset(&ColorDataAssignSpriteToUIImage::Reset);
}
