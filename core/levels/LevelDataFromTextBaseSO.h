// Level records parsed from a designer-typed text, and the asset that re-parses its record
// each time the level is picked.
#pragma once

#include <memory>
#include <string>

#include "core/levels/LevelDataBaseSO.h"

/// A level record built from `LevelDataAreaString`; the concrete record parses the text.
class LevelDataFromTextBaseSerializable : public LevelDataBaseSerializable {
 public:
  /// The typed level text; tabs are stripped before each parse.
  std::string LevelDataAreaString;
  /// What `ReplaceTabsWithSeparatorToken` puts in place of each tab.
  std::string TabReplacementSeparatorToken = ";";

  /// Strips tabs and parses; an empty text logs "The LevelDataArea string is empty, please
  /// assign the string!" and keeps the previous parsed content.
  void ConvertStringsToData();
  /// Removes every tab character from `LevelDataAreaString`.
  void RemoveTabsFromTextInputs();
  /// Replaces every tab character of `LevelDataAreaString` by `TabReplacementSeparatorToken`.
  void ReplaceTabsWithSeparatorToken();
  /// Builds the record's content from `LevelDataAreaString` (no tabs left by then).
  virtual void ParseLevelData() = 0;
};

/// A level data asset whose record comes from a typed text, parsed again at every pick.
class LevelDataFromTextBaseSO : public LevelDataBaseSO {
 public:
  /// Parses the record's text (`ConvertStringsToData`).
  void Initialize() override;
  /// The asset's own text record.
  virtual std::shared_ptr<LevelDataFromTextBaseSerializable> GetSerializableLevelDataFromText() = 0;
};
