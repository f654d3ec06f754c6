// Parsing of lane level texts, and the registration of the lane record and its asset.
#include "levels/builders/LevelDataSerializable_GenericRunnerLanes.h"

#include "engine/reflect/TypeRegistry.h"
#include "levels/builders/LevelDataSO_GenericRunnerLanes.h"
#include "levels/builders/LevelTextSplitter.h"

// Parses lane level text into Data, remembers the typed line of each lane for messages, and
// registers the record and its asset for reflection.
void LevelDataSerializable_GenericRunnerLanes::ParseLevelData() {
  LevelTextSplitter(SeparatorToken).SplitLanes(LevelDataAreaString, Data, _laneLines);
}

int LevelDataSerializable_GenericRunnerLanes::TextLineOfLane(std::size_t laneIndex) const {
  if (_laneLines.size() == Data.size() && laneIndex < _laneLines.size()) return _laneLines[laneIndex];
  return static_cast<int>(laneIndex) + 1;
}

ENGINE_REGISTER_TYPE(LevelDataSerializable_GenericRunnerLanes::LaneData) {
  type.Namespace("LevelDataSerializable_GenericRunnerLanes");
  type.Field("IDList", &LevelDataSerializable_GenericRunnerLanes::LaneData::IDList);
}
// _laneLines is not registered, so Data set through reflection alone leaves TextLineOfLane to its
// fallback or to an earlier parse.
ENGINE_REGISTER_TYPE(LevelDataSerializable_GenericRunnerLanes) {
  type.Base<LevelDataFromTextBaseSerializable>();
  type.Field("Data", &LevelDataSerializable_GenericRunnerLanes::Data);
  type.Field("CustomDataStringList", &LevelDataSerializable_GenericRunnerLanes::CustomDataStringList);
  type.Field("SeparatorToken", &LevelDataSerializable_GenericRunnerLanes::SeparatorToken);
}
ENGINE_REGISTER_TYPE(LevelDataSO_GenericRunnerLanes) {
  type.Base<LevelDataFromTextBaseSO>();
  type.Field("LevelDataSerializable", &LevelDataSO_GenericRunnerLanes::LevelDataSerializable);
}
