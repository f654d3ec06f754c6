// The part of a colour-assign component that the generic scene colour info needs to read
// the scene's colours back into a scheme.
#pragma once

class ColorDataGenericSerializable;

/// Implemented by scene components bound to an ID of the generic colour data.
class IColorDataGenericCacheable {
 public:
  virtual ~IColorDataGenericCacheable() = default;
  /// Writes the component's present value into `cdgs` under its ID, updating map and list together.
  virtual void Cache(ColorDataGenericSerializable& cdgs) = 0;
};
