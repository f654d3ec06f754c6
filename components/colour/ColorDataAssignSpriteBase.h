// The sprite kind of the colour-assign components: a sprite entry of the generic data set on a
// sprite renderer or interface image of the own object.
#pragma once

#include "components/colour/ColorDataAssignBaseMono.h"
#include "engine/render/Sprite.h"

/// Looks `ID` up in `SpriteDict`; leaves implement the property's getter and setter.
class ColorDataAssignSpriteBase : public ColorDataAssignBaseMono {
 public:
  /// Sets the entry's sprite when the scheme holds `ID`.
  void RefreshColors() override;
  /// Writes `GetSprite()` under `ID`: a new entry (map, then list), or the map's entry and the first list
  /// entry of that ID.
  void Cache(ColorDataGenericSerializable& cdgs) override;
  /// Reads the property.
  virtual engine::Sprite* GetSprite() = 0;
  /// Writes the property.
  virtual void SetSprite(engine::Sprite* s) = 0;
};
