// A material paired with a colour gradient: applying it at t sets the material's main colour
// to the gradient's colour at t (a damage flash, for example).
#pragma once

#include "engine/math/Gradient.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/render/Material.h"

/// One material's flash colours.
class ExtraBlinkSet : public engine::Record {
 public:
  /// Colours over the flash, t in [0, 1] (opaque white when new).
  engine::GradientPtr Gradient = engine::Gradient::Create();
  /// The material whose main colour ("_Color") is set.
  engine::Ref<engine::Material> Material;

  /// Sets the material's main colour to `Gradient` at `t` (clamped to [0, 1]). Without a material
  /// or gradient nothing is set (reported once per record: flashes apply every frame).
  void Apply(float t);

 private:
  bool _reportedMissing = false;
};
