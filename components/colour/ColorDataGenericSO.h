// The framework's own colour scheme asset: one generic colour data record.
#pragma once

#include <memory>

#include "components/colour/ColorDataBaseSO.h"
#include "components/colour/ColorDataGenericSerializable.h"

/// A scheme of ID-keyed colours, gradients, sprites, materials, textures, standard-material
/// colour sets and shader properties; `SceneColorInfoGenericMono` makes it current.
class ColorDataGenericSO : public ColorDataBaseSO {
 public:
  /// The scheme's data (made with the asset; shared with the scene colour info while current).
  std::shared_ptr<ColorDataGenericSerializable> ColorData = std::make_shared<ColorDataGenericSerializable>();

  /// An editor check of the IDs used in the scene; does nothing in the running game.
  void CheckIDsInScene() {}
};
