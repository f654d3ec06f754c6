// One marker of the level view's row: its background tells the current level, its fill a passed one.
#pragma once

#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Image;
}

/// A level node; colours are scene data.
class LevelAreaNode : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> BGImage;
  engine::Ref<engine::Image> FillImage;
  engine::Color BGSelectedColor = engine::Color::white();
  engine::Color BGDeselectedColor{0.5f, 0.5f, 0.5f, 1.0f};
  engine::Color FillActiveColor{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Color FillInactiveColor{0.5f, 0.5f, 0.5f, 1.0f};

  /// Background: the selected colour when `value`, else the deselected one.
  void SetBGSelected(bool value);
  /// Fill: the active colour when `value`, else the inactive one.
  void SetFillActive(bool value);
};
