// The preview of the recogniser's mask in an interface image, and the recording tool's in-game
// stand-in.
#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class RawImage;
}

class ShapeRecognizeTextureController;

/// Shows the controller's preview texture each time it is updated.
class ShapeRecognizeTextureView : public engine::Behaviour {
 public:
  engine::Ref<engine::RawImage> RawImage;
  engine::Ref<ShapeRecognizeTextureController> TextureController;
  /// Subscribes to the controller's texture updates.
  void Start() override;
};

/// Belongs to the editor tool that records reference shapes; it does nothing in the game.
class ShapeRecognizeRecordController : public engine::Behaviour {
 public:
  engine::Ref<ShapeRecognizeTextureController> TextureController;
  /// Default folder of new reference assets (editor only).
  std::string EditorDefaultSavePath;
  /// Does nothing in the game.
  void Record() {}
};
