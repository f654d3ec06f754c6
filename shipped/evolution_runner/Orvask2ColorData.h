// The colour record a curve-lane cell names by colour ID, and the callback through which a placed
// object receives it.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"

/// One colour a curve-lane cell can name ("coin_2" names "2"); IDs compare exactly.
struct Orvask2ColorData {
  /// The colour ID cells write after the first "_".
  std::string ID;
  /// The colour handed to the placed object (white by default).
  engine::Color Color = engine::Color::white();
  /// A material to go with the colour (optional).
  engine::Ref<engine::Material> Material;
};

/// Implemented by a component on the root object of a curve-lane template; the builder calls it
/// right after placing the copy, when the cell's colour ID has a record.
class IOrvask2ColorDataSetupable {
 public:
  virtual ~IOrvask2ColorDataSetupable() = default;
  /// `data`: the record of the cell's colour ID.
  virtual void Setup(Orvask2ColorData data) = 0;
};
