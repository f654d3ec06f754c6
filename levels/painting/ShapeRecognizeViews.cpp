// Mask preview and the recording stand-in.
#include "levels/painting/ShapeRecognizeViews.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "levels/painting/ShapeRecognizeTextureController.h"

// Shows the recogniser's mask in a UI image by assigning the preview texture whenever the
// controller reports an update. The image therefore gets no texture from here before the first
// update.
void ShapeRecognizeTextureView::Start() {
  ShapeRecognizeTextureController* c = TextureController.get();
  if (!c) return;
  // The texture is fetched at each update because the controller replaces it when the mask's side
  // changes. Both references are tested at that moment too, not just at the start.
  c->OnTextureUpdated.AddListener([this] {
    if (RawImage && TextureController) RawImage->set_texture(TextureController->PreviewTexture());
  });
}

ENGINE_REGISTER_TYPE(ShapeRecognizeTextureView) {
  type.Base<engine::Behaviour>();
  type.Field("RawImage", &ShapeRecognizeTextureView::RawImage);
  type.Field("TextureController", &ShapeRecognizeTextureView::TextureController);
}

ENGINE_REGISTER_TYPE(ShapeRecognizeRecordController) {
  type.Base<engine::Behaviour>();
  type.Field("TextureController", &ShapeRecognizeRecordController::TextureController);
  type.Field("EditorDefaultSavePath", &ShapeRecognizeRecordController::EditorDefaultSavePath);
  type.Method("Record", &ShapeRecognizeRecordController::Record);
}
