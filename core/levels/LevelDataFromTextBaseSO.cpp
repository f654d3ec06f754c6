// Text-backed level records: tab handling and the parse entry point.
#include "core/levels/LevelDataFromTextBaseSO.h"

#include <algorithm>

#include "core/base/TypeNames.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Turns a level text into parsed record content each time its asset is initialised. The asset's
// Initialize fetches its record and calls ConvertStringsToData, which strips the tabs and then
// hands over to the concrete ParseLevelData. The steps share LevelDataAreaString, which is edited
// in place, so the tabs are gone from the record itself afterwards.
void LevelDataFromTextBaseSerializable::ConvertStringsToData() {
  if (LevelDataAreaString.empty()) {
    engine::Log::Error("The LevelDataArea string is empty, please assign the string!");
    return;
  }
  // Must come before the parse, which relies on a text without tabs.
  RemoveTabsFromTextInputs();
  ParseLevelData();
}

void LevelDataFromTextBaseSerializable::RemoveTabsFromTextInputs() {
  LevelDataAreaString.erase(std::remove(LevelDataAreaString.begin(), LevelDataAreaString.end(), '\t'),
                            LevelDataAreaString.end());
}

void LevelDataFromTextBaseSerializable::ReplaceTabsWithSeparatorToken() {
  // Built in a second string because the token may be longer than the tab it replaces; with ", "
  // the text "x\ty\t" becomes "x, y, ".
  std::string out;
  out.reserve(LevelDataAreaString.size());
  for (char c : LevelDataAreaString) {
    if (c == '\t') {
      out += TabReplacementSeparatorToken;
    } else {
      out += c;
    }
  }
  LevelDataAreaString = std::move(out);
}

void LevelDataFromTextBaseSO::Initialize() {
  auto record = GetSerializableLevelDataFromText();
  if (!record) {
    engine::Log::Error(TypeNames::OfObject(this) + " has no level record to parse", this);
    return;
  }
  record->ConvertStringsToData();
}

ENGINE_REGISTER_TYPE(LevelDataFromTextBaseSerializable) {
  type.Base<LevelDataBaseSerializable>();
  type.Field("LevelDataAreaString", &LevelDataFromTextBaseSerializable::LevelDataAreaString);
  type.Field("TabReplacementSeparatorToken",
             &LevelDataFromTextBaseSerializable::TabReplacementSeparatorToken);
}
ENGINE_REGISTER_TYPE(LevelDataFromTextBaseSO) { type.Base<LevelDataBaseSO>(); }
