// The image ID tag's sprite setting and its registry's lookup and set-up by ID.
#include "core/registries/UIImageID.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"

// Sets the sprite of an image found by its ID. The controller's Setup resolves the tag and passes
// the sprite on to the tag's Setup, which applies it to the referenced image.
void UIImageID::Reset() { _image = engine::Ref<engine::Image>(GetComponent<engine::Image>()); }
void UIImageID::Setup(engine::Sprite* sprite) {
  if (engine::Image* image = _image.get()) image->set_sprite(sprite);
}

// Despite its name, this searches the image tags, and a miss is silent; Setup adds the error
// itself.
engine::Ref<UIImageID> UIImageIDMainController::GetTextID(const std::string& uiImageID) const {
  return Find(uiImageID);
}
void UIImageIDMainController::Setup(const std::string& uiImageID, engine::Sprite* sprite) {
  if (engine::Ref<UIImageID> tag = GetTextID(uiImageID)) {
    tag->Setup(sprite);
  } else {
    engine::Log::Error("UIImageIDMainController - Setup: no UIImageID \"" + uiImageID + "\"", this);
  }
}

ENGINE_REGISTER_TYPE(UIImageID) {
  type.Base<IDTagBase>();
  type.Field("_image", &UIImageID::_image);
  type.Reset(&UIImageID::Reset);
}
ENGINE_REGISTER_TYPE(UIImageIDMainController) { type.Base<engine::Behaviour>(); }
