// The data asset of a curve level, owning its one curve record.
#pragma once

#include <memory>

#include "core/levels/LevelDataFromTextBaseSO.h"
#include "levels/builders/LevelDataSerializable_GenericCurve.h"

/// A curve level asset; listed in a `LevelDataManager`, it parses its record each time the level
/// is picked, and both getters hand out that same record.
class LevelDataSO_GenericCurve : public LevelDataFromTextBaseSO {
 public:
  /// The asset's record, created with it.
  std::shared_ptr<LevelDataSerializable_GenericCurve> LevelDataSerializable =
      std::make_shared<LevelDataSerializable_GenericCurve>();

  /// Returns `LevelDataSerializable`.
  std::shared_ptr<LevelDataBaseSerializable> GetSerializableLevelData() override {
    return LevelDataSerializable;
  }
  /// Returns `LevelDataSerializable`.
  std::shared_ptr<LevelDataFromTextBaseSerializable> GetSerializableLevelDataFromText() override {
    return LevelDataSerializable;
  }
  /// Runs the record's pregenerator; its output replaces the typed text (designer command).
  void ParsePregenerator();
};
