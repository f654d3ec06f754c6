// The colour record a curve level's cells name by colour ID, handed to the objects the curve
// builder places.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"

/// One colour a curve cell can name ("Gate_Red" names "Red"); IDs compare exactly.
struct GenericCurveColorData {
  /// The colour ID cells write after the first "_".
  std::string ID;
  /// The colour handed to the placed object (white by default).
  engine::Color Color = engine::Color::white();
  /// A material to go with the colour (optional).
  engine::Ref<engine::Material> Material;
};
