// The colour-assign component for a standard material's diffuse and emission colours.
#pragma once

#include "components/colour/ColorDataAssignBaseMono.h"
#include "engine/render/Material.h"

/// Applies the scheme's standard-material colour set `ID` to `Material`. The material is shared, so
/// every renderer that draws with it changes too.
class ColorDataAssignStandardShaderAlbedoEmissive : public ColorDataAssignBaseMono {
 public:
  /// The shared material of the own object's renderer (taken when the component is first placed).
  engine::Ref<engine::Material> Material;

  /// Fills `Material` from the own object's renderer.
  void Reset();
  /// Writes "_Color" and "_EmissionColor" from `StandardShaderDict[ID]` when the scheme holds it.
  void RefreshColors() override;
  /// Reads the material into the entry `ID` (a new entry when the scheme lacks it).
  void Cache(ColorDataGenericSerializable& cdgs) override;

 protected:
  bool HasTarget() const override { return static_cast<bool>(Material); }
  const char* TargetFieldName() const override { return "Material"; }
};
