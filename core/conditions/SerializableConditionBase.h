// The gate that designers put into components to decide whether something may run now, and
// the base of the gates that carry an ID.
#pragma once

#include <string>

#include "engine/reflect/FieldCodec.h"

/// A serializable gate: ask `IsValid`, tell it with `Consume` that the guarded thing ran, and
/// `Reset` it. Every concrete kind is reset when constructed (after its own defaults are in
/// place) and again after its designer values are loaded or copied.
class SerializableConditionBase : public engine::Record {
 public:
  /// True when the guarded thing may run now.
  virtual bool IsValid() = 0;
  /// The guarded thing ran.
  virtual void Consume() = 0;
  /// Back to the starting state.
  virtual void Reset() = 0;
};

/// A gate that can be shared under a string ID.
class SerializableIDConditionBase : public SerializableConditionBase {
 public:
  /// The sharing ID (compared exactly); empty by default.
  std::string ID;
};
