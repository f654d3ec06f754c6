// The straight-lane builder: checking the text, placing cells, floors, finish line and side
// objects, removing them, and the designer's ID check.
#include "levels/builders/GenericStraightRunnerLevelController.h"

#include <algorithm>

#include "core/levels/LevelManager.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"
#include "levels/builders/IStraightRunnerObjectSetupable.h"
#include "levels/builders/LevelTextSplitter.h"

namespace {

using LaneData = LevelDataSerializable_GenericRunnerLanes::LaneData;

// Builds a straight lane level from parsed text, in which each cell holds an ID that names a
// template. `Setup` checks the heights before it spawns anything, then places height floors,
// cells, the finish line, the floors after the content and the side objects. That order matters:
// the longest lane fixes the finish line, which in turn bounds the side objects. What is spawned
// goes into `InstanceList`, which `Unsetup` empties; `Setup` does not, so `Unsetup` belongs
// between two builds. The ID check reads a level asset and only logs.
bool Contains(const std::vector<std::string>& list, const std::string& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

// Centres the lanes on x = 0: three lanes of size 2 lie at -2, 0 and 2, two lanes at -1 and 1.
float GenericStraightRunnerLevelController::LaneX(int laneIndex, int laneCount, float laneSize) {
  return (static_cast<float>(laneIndex) - static_cast<float>(laneCount) / 2.0f + 0.5f) * laneSize;
}

GenericStraightRunnerLevelController::RecordMap GenericStraightRunnerLevelController::BuildRecordMap() const {
  // The shared asset replaces the local list completely; the two are not merged.
  const auto& list = LevelContainerDataSO ? LevelContainerDataSO->DataList : LevelPieceList;
  RecordMap records;
  // `emplace` keeps an existing key, so the first record of a repeated ID wins, as in the asset's
  // own lookup.
  for (const auto& record : list) records.emplace(record.ID, record);
  return records;
}

std::shared_ptr<LevelDataSerializable_GenericRunnerLanes>
GenericStraightRunnerLevelController::CurrentLaneRecord() {
  engine::Ref<LevelManager> levels = LevelManager::Instance();
  if (!levels) {
    engine::Log::Error("Level Controller - no LevelManager in the scene; the level is not built", this);
    return nullptr;
  }
  // The cast gives null both for a level of another type and for no level data at all; the two end
  // in the same error.
  auto record = std::dynamic_pointer_cast<LevelDataSerializable_GenericRunnerLanes>(levels->CurrentLevelData);
  if (!record)
    engine::Log::Error("Level Controller - the current level" + LevelNameSuffix() +
                           " is not a lane level; the level is not built",
                       this);
  return record;
}

// Brings its own leading space, so a message reads well with a name (`level "A"`) and without one
// (`level`).
std::string GenericStraightRunnerLevelController::LevelNameSuffix() const {
  engine::Ref<LevelManager> levels = LevelManager::Instance();
  if (!levels || !levels->LevelDataSOSource) return "";
  return " " + Quoted(levels->LevelDataSOSource->name());
}

// Only warns; the caller goes on with the cell. Ignored IDs and listed IDs pass silently.
void GenericStraightRunnerLevelController::WarnIfUnlisted(const std::string& text,
                                                          const RecordMap& records) const {
  if (!UseCheckIDSettings || Contains(CheckIDIgnoreList, text) || records.count(text) != 0) return;
  engine::Log::Warning("Level Controller - ID " + Quoted(text) + " not found in data list", this);
}

engine::GameObject* GenericStraightRunnerLevelController::PlaceTemplate(engine::GameObject* prefab,
                                                                        const engine::Vector3& position,
                                                                        float x, int laneIndex,
                                                                        int laneCount) {
  engine::GameObject* instance =
      engine::Instantiate(prefab, position, engine::Quaternion::identity(), LevelRootTransform.get());
  if (!instance) return nullptr;
  // Listed before the object's own `Setup` runs, so `Unsetup` can already find it.
  InstanceList.emplace_back(instance);
  if (auto* setupable = instance->GetComponentInChildren<IStraightRunnerObjectSetupable>())
    setupable->Setup(x, laneIndex, laneCount);
  return instance;
}

engine::GameObject* GenericStraightRunnerLevelController::SpawnFloor(const engine::Vector3& position) {
  if (!FloorPrefab) {
    // One warning per build: `Setup` clears the flag at its start, however many floors are asked
    // for.
    if (!_warnedMissingFloor)
      engine::Log::Warning("Level Controller - FloorPrefab is empty; no floors are spawned", this);
    _warnedMissingFloor = true;
    return nullptr;
  }
  engine::GameObject* floor = engine::Instantiate(FloorPrefab.get(), position, engine::Quaternion::identity(),
                                                  LevelRootTransform.get());
  if (floor) InstanceList.emplace_back(floor);
  return floor;
}

// Turns the first lane into one height per row and returns false, after logging, on the first bad
// entry or overlong lane. It must run while `lanes` still holds the heights line, because
// `TextLineOfLane` is given the same lane index as `lanes`.
bool GenericStraightRunnerLevelController::ReadHeights(const LevelDataSerializable_GenericRunnerLanes& record,
                                                       const std::vector<LaneData>& lanes,
                                                       std::vector<float>& heights) {
  const std::vector<std::string>& entries = lanes.front().IDList;
  for (std::size_t r = 0; r < entries.size(); ++r) {
    int units = 0;
    if (!LevelTextSplitter::TryParseInt(entries[r], units)) {
      engine::Log::Error("Level Controller - height " + Quoted(entries[r]) + " in line " +
                             std::to_string(record.TextLineOfLane(0)) + ", cell " + std::to_string(r + 1) +
                             " of level" + LevelNameSuffix() +
                             " is not a whole number; the level is not built",
                         this);
      return false;
    }
    // With `HeightPerQuant` 0.5 the entry "3" becomes y 1.5.
    heights.push_back(HeightPerQuant * static_cast<float>(units));
  }
  // An empty heights line is accepted: `Setup` then places the cells at y 0.
  if (heights.empty()) return true;
  for (std::size_t lane = 1; lane < lanes.size(); ++lane) {
    const std::size_t cells = lanes[lane].IDList.size();
    // A lane may be shorter than the heights line but not longer, since `Setup` reads `heights[i]`
    // for each cell. With 10 heights and 12 cells the error names cell 11.
    if (cells <= heights.size()) continue;
    engine::Log::Error("Level Controller - line " + std::to_string(record.TextLineOfLane(lane)) +
                           " of level" + LevelNameSuffix() + " has " + std::to_string(cells) +
                           " cells but the heights line has " + std::to_string(heights.size()) + "; cell " +
                           std::to_string(heights.size() + 1) + " has no height; the level is not built",
                       this);
    return false;
  }
  return true;
}

void GenericStraightRunnerLevelController::Setup() {
  _warnedMissingFloor = false;
  std::shared_ptr<LevelDataSerializable_GenericRunnerLanes> record = CurrentLaneRecord();
  if (!record) return;
  const RecordMap records = BuildRecordMap();
  // A copy: templates set up below may touch the record, and the record itself stays as parsed.
  std::vector<LaneData> lanes = record->Data;

  // Everything the text can get wrong is checked here, before the first object is spawned.
  std::vector<float> heights;
  std::vector<std::string> heightEntries;
  if (UseFirstLaneDataAsHeight && !lanes.empty()) {
    if (!ReadHeights(*record, lanes, heights)) return;
    // The texts are kept beside the parsed heights, because the height floors below look them up
    // as IDs.
    heightEntries = std::move(lanes.front().IDList);
    // From here on lane 0 is the first content lane, so the heights line takes no part in the lane
    // count or the centring.
    lanes.erase(lanes.begin());
  }
  const int laneCount = static_cast<int>(lanes.size());

  if (SpawnHeightFloors) {
    bool warnedMissingTemplate = false;
    // Without a heights line `heightEntries` is empty and no height floor is placed.
    for (std::size_t r = 0; r < heightEntries.size(); ++r) {
      engine::GameObject* prefab = GenericHeightFloorPrefab.get();
      if (!UseGenericHeightFloorPrefab) {
        auto it = records.find(heightEntries[r]);
        // A record with a template overrides the generic one for its row; an unknown entry or an
        // empty template falls back to the generic one.
        if (it != records.end() && it->second.Prefab) prefab = it->second.Prefab.get();
      }
      if (!prefab) {
        if (!warnedMissingTemplate)
          engine::Log::Warning("Level Controller - no height floor template for row " + std::to_string(r) +
                                   " (" + Quoted(heightEntries[r]) +
                                   "); rows without one get no height floor",
                               this);
        warnedMissingTemplate = true;
        continue;
      }
      const float y = UseHeightInHeightFloors ? heights[r] : 0.0f;
      // A height floor spans the row at x 0, so the row number is passed where a cell passes its
      // lane index.
      PlaceTemplate(prefab, engine::Vector3(0.0f, y, QuantSize * static_cast<float>(r)), 0.0f,
                    static_cast<int>(r), laneCount);
    }
  }

  std::size_t longest = 0;
  for (int lane = 0; lane < laneCount; ++lane) {
    const float x = LaneX(lane, laneCount, LaneSize);
    const std::vector<std::string>& cells = lanes[static_cast<std::size_t>(lane)].IDList;
    longest = std::max(longest, cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const engine::Vector3 position(x, heights.empty() ? 0.0f : heights[i],
                                     QuantSize * static_cast<float>(i));
      WarnIfUnlisted(cells[i], records);
      auto it = records.find(cells[i]);
      if (it == records.end()) {
        // An ID with no record places no object but still gets a floor, so a gap in the content is
        // not a hole in the track.
        if (ShouldSpawnFloor) SpawnFloor(position);
        continue;
      }
      if (it->second.Prefab) PlaceTemplate(it->second.Prefab.get(), position, x, lane, laneCount);
      // Here the record decides about the floor, even if it has no template and nothing was
      // placed.
      if (ShouldSpawnFloor && it->second.RequiresFloor) SpawnFloor(position);
    }
  }

  // The height of the last row of the heights line, even when the lanes end earlier; the finish
  // line, the floors after the content and the side objects all use it.
  const float lastHeight = heights.empty() ? 0.0f : heights.back();
  // One step past the last cell of the longest lane: 20 cells of size 2 end at z 40, the last one
  // standing at 38. An offset of 5 then puts the finish line at 45.
  const float contentEnd = QuantSize * static_cast<float>(longest);
  const float finishZ = contentEnd + FinishLineUnitOffsetAfterLastContent;
  if (FinishLineTransform) {
    FinishLineTransform->set_position(engine::Vector3(0.0f, lastHeight, finishZ));
  } else {
    engine::Log::Error("Level Controller - FinishLineTransform is not set; the finish line is not placed",
                       this);
  }

  if (ShouldSpawnFloor) {
    int tailFloors = 0;
    if (QuantSize > 0.0f) {
      // Rounded up so that the floors reach the finish line: an offset of 5 with size 2 gives 3
      // floors, at z 40, 42 and 44 in the example above.
      tailFloors = engine::Mathf::CeilToInt(FinishLineUnitOffsetAfterLastContent / QuantSize);
    } else {
      engine::Log::Warning(
          "Level Controller - QuantSize must be above 0 to lay the floors after the content; none "
          "are spawned",
          this);
    }
    for (int k = 0; k < tailFloors; ++k)
      SpawnFloor(engine::Vector3(0.0f, lastHeight, QuantSize * static_cast<float>(longest + k)));
    // The long floor follows the last of these floors, at z 46 in the example. The counts are
    // converted one by one, as a negative int added to the unsigned `longest` would wrap around.
    if (LongFloorRootTransform)
      LongFloorRootTransform->set_position(engine::Vector3(
          0.0f, lastHeight, QuantSize * (static_cast<float>(longest) + static_cast<float>(tailFloors))));
  }

  if (SideObjectPrefab) {
    if (SideObjectSpacing > 0.0f) {
      // Pairs stand from z 0 up to the finish line: a finish at 45 and a spacing of 10 give 4, so
      // k runs from 0 to 4 and makes five pairs. A finish below 0 gives none.
      const int lastPair = engine::Mathf::FloorToInt(finishZ / SideObjectSpacing);
      // The wider counter can step past the largest int, so the loop ends even if `lastPair` has
      // that value.
      for (long long k = 0; k <= lastPair; ++k) {
        const float z = SideObjectSpacing * static_cast<float>(k);
        for (float side : {-SideX, SideX}) {
          engine::GameObject* instance =
              engine::Instantiate(SideObjectPrefab.get(), engine::Vector3(side, lastHeight, z),
                                  engine::Quaternion::identity(), LevelRootTransform.get());
          if (instance) InstanceList.emplace_back(instance);
        }
      }
    } else {
      engine::Log::Warning(
          "Level Controller - SideObjectSpacing must be above 0; no side objects are spawned", this);
    }
  }
}

// Skips objects that are already gone. The finish line and the long floor are not in the list, so
// they stay where the last build put them until the next one moves them.
void GenericStraightRunnerLevelController::Unsetup(bool isQuittingGameplay) {
  for (const auto& instance : InstanceList)
    if (instance) engine::Destroy(instance.get());
  InstanceList.clear();
}

// Needs no built level, just the asset and the list `Setup` would use. An empty asset reference,
// or one without data, ends it silently.
void GenericStraightRunnerLevelController::CheckIDLevelData(
    engine::Ref<LevelDataSO_GenericRunnerLanes> levelDataSO) {
  if (!levelDataSO || !levelDataSO->LevelDataSerializable) return;
  const auto& list = LevelContainerDataSO ? LevelContainerDataSO->DataList : LevelPieceList;
  auto listed = [&list](const std::string& text) {
    return std::any_of(list.begin(), list.end(), [&text](const auto& record) { return record.ID == text; });
  };
  std::vector<std::string> missing;
  for (const auto& lane : levelDataSO->LevelDataSerializable->Data)
    for (const auto& cell : lane.IDList)
      if (!Contains(CheckIDIgnoreList, cell) && !listed(cell)) missing.push_back(cell);
  const std::string& name = levelDataSO->name();
  if (missing.empty()) {
    engine::Log::Info("Check IDs - All IDs from levelDataSO " + name + " were found in the list.");
    return;
  }
  std::string joined;
  for (std::size_t i = 0; i < missing.size(); ++i) joined += (i > 0 ? ", " : "") + Quoted(missing[i]);
  engine::Log::Error(
      "IDs missing for levelDataSO " + name + ":" + std::to_string(missing.size()) + " IDs: " + joined,
      levelDataSO.get());
}

void GenericStraightRunnerLevelController::CheckIDLevelDataLocal() {
  CheckIDLevelData(CheckIDLevelDataSOGenericRunnerLanes);
}

ENGINE_REGISTER_TYPE(GenericStraightRunnerLevelController) {
  using C = GenericStraightRunnerLevelController;
  type.Base<GameplayBehaviourBase>();
  type.Field("FinishLineTransform", &C::FinishLineTransform);
  type.Field("LevelRootTransform", &C::LevelRootTransform);
  type.Field("ShouldSpawnFloor", &C::ShouldSpawnFloor);
  type.Field("FloorPrefab", &C::FloorPrefab);
  type.Field("LongFloorRootTransform", &C::LongFloorRootTransform);
  type.Field("SideObjectPrefab", &C::SideObjectPrefab);
  type.Field("SideObjectSpacing", &C::SideObjectSpacing);
  type.Field("SideX", &C::SideX);
  type.Field("LevelPieceList", &C::LevelPieceList);
  type.Field("LevelContainerDataSO", &C::LevelContainerDataSO);
  type.Field("QuantSize", &C::QuantSize);
  type.Field("LaneSize", &C::LaneSize);
  type.Field("FinishLineUnitOffsetAfterLastContent", &C::FinishLineUnitOffsetAfterLastContent);
  type.Field("UseCheckIDSettings", &C::UseCheckIDSettings);
  type.Field("CheckIDIgnoreList", &C::CheckIDIgnoreList);
  // Read by `CheckIDLevelDataLocal`; `Setup` takes its level from the `LevelManager` instead.
  type.Field("CheckIDLevelDataSOGenericRunnerLanes", &C::CheckIDLevelDataSOGenericRunnerLanes);
  type.Field("UseFirstLaneDataAsHeight", &C::UseFirstLaneDataAsHeight);
  type.Field("HeightPerQuant", &C::HeightPerQuant);
  type.Field("SpawnHeightFloors", &C::SpawnHeightFloors);
  type.Field("UseHeightInHeightFloors", &C::UseHeightInHeightFloors);
  type.Field("UseGenericHeightFloorPrefab", &C::UseGenericHeightFloorPrefab);
  type.Field("GenericHeightFloorPrefab", &C::GenericHeightFloorPrefab);
  type.Field("InstanceList", &C::InstanceList);
  type.Method("CheckIDLevelData", &C::CheckIDLevelData);
  type.Method("CheckIDLevelDataLocal", &C::CheckIDLevelDataLocal);
}
