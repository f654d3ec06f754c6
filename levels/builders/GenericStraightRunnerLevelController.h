// The straight-lane builder: lays the current lane level out (cells, row heights, floors, finish
// line, side objects) and removes it again.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/gameplay/GameplayBehaviourBase.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "levels/builders/GenericStraightRunnerLevelContainerDataSO.h"
#include "levels/builders/GenericStraightRunnerLevelSerializableData.h"
#include "levels/builders/LevelDataSO_GenericRunnerLanes.h"

/// Gameplay behaviour that builds `LevelManager::CurrentLevelData` as a lane level at `Setup`.
/// Lane L of N stands at x = (L - N/2 + 0.5) * `LaneSize`, row i at z = `QuantSize` * i; the
/// finish line goes `FinishLineUnitOffsetAfterLastContent` past the longest lane. The text is
/// checked before anything is placed: a heights entry that is not a whole number or a lane
/// longer than the heights line logs one error naming its line and cell and builds nothing.
/// List it before the controllers that read what it builds (`FinishLineTransform`).
class GenericStraightRunnerLevelController : public GameplayBehaviourBase {
 public:
  /// ID → record, the first record of an ID winning.
  using RecordMap = std::unordered_map<std::string, GenericStraightRunnerLevelSerializableData>;

  /// Moved to the finish position, (0, last row height, F), by every `Setup`; must be set.
  engine::Ref<engine::Transform> FinishLineTransform;
  /// Parent of everything spawned; positions stay world positions (empty: scene root).
  engine::Ref<engine::Transform> LevelRootTransform;
  /// Spawn floor pieces under cells and after the content.
  bool ShouldSpawnFloor = false;
  /// The floor piece.
  engine::Ref<engine::GameObject> FloorPrefab;
  /// Optional; moved to the end of the floors after the content.
  engine::Ref<engine::Transform> LongFloorRootTransform;
  /// Optional decoration spawned in pairs along both sides.
  engine::Ref<engine::GameObject> SideObjectPrefab;
  /// World z distance between side pairs; above 0.
  float SideObjectSpacing = 8.0f;
  /// Side objects stand at x = -`SideX` and x = +`SideX`.
  float SideX = 4.0f;
  /// ID records used when no container asset is set.
  std::vector<GenericStraightRunnerLevelSerializableData> LevelPieceList;
  /// Optional shared records; when set they replace `LevelPieceList`.
  engine::Ref<GenericStraightRunnerLevelContainerDataSO> LevelContainerDataSO;
  /// World z distance between rows; above 0 for the floors after the content.
  float QuantSize = 4.0f;
  /// World x distance between lanes.
  float LaneSize = 1.0f;
  /// World z distance from the end of the longest lane to the finish line.
  float FinishLineUnitOffsetAfterLastContent = 20.0f;
  /// Warn about cell texts that no record carries.
  bool UseCheckIDSettings = false;
  /// Cell texts never warned about (the filler "_" by default).
  std::vector<std::string> CheckIDIgnoreList{"_"};
  /// The asset the designer command `CheckIDLevelDataLocal` examines.
  engine::Ref<LevelDataSO_GenericRunnerLanes> CheckIDLevelDataSOGenericRunnerLanes;
  /// The text's first line holds the row heights, in whole units, instead of a lane.
  bool UseFirstLaneDataAsHeight = false;
  /// World height of one height unit.
  float HeightPerQuant = 4.0f;
  /// Spawn one height floor per heights entry.
  bool SpawnHeightFloors = false;
  /// Raise height floors to their row's height (else y = 0).
  bool UseHeightInHeightFloors = false;
  /// Always use `GenericHeightFloorPrefab` for height floors, never the entry's own record.
  bool UseGenericHeightFloorPrefab = false;
  /// The default height floor.
  engine::Ref<engine::GameObject> GenericHeightFloorPrefab;
  /// Everything `Setup` spawned, in spawn order; emptied by `Unsetup`.
  std::vector<engine::Ref<engine::GameObject>> InstanceList;

  /// Builds the current lane level (appending to `InstanceList`, which it does not empty first).
  void Setup() override;
  /// Destroys every object of `InstanceList` in list order and empties it; the flag is ignored.
  void Unsetup(bool isQuittingGameplay) override;
  /// A `FloorPrefab` copy at the world `position`, no rotation, under `LevelRootTransform`,
  /// appended to `InstanceList`; null (with one warning per build) when `FloorPrefab` is empty.
  engine::GameObject* SpawnFloor(const engine::Vector3& position);
  /// Designer command: logs which parsed cell texts of `levelDataSO` (heights line included) no
  /// record carries, or an information line when every one is found. Changes nothing.
  void CheckIDLevelData(engine::Ref<LevelDataSO_GenericRunnerLanes> levelDataSO);
  /// Designer command: `CheckIDLevelData(CheckIDLevelDataSOGenericRunnerLanes)`.
  void CheckIDLevelDataLocal();

  /// World x of lane `laneIndex` of `laneCount`, lanes `laneSize` apart around x = 0.
  static float LaneX(int laneIndex, int laneCount, float laneSize);

 protected:
  /// The records in use (container when set, else `LevelPieceList`), first record of an ID winning.
  RecordMap BuildRecordMap() const;
  /// The current level as a lane record; null, with an error, when it is none.
  std::shared_ptr<LevelDataSerializable_GenericRunnerLanes> CurrentLaneRecord();
  /// Logs the unlisted-ID warning for `text` when the check is on and the text is neither ignored nor listed.
  void WarnIfUnlisted(const std::string& text, const RecordMap& records) const;
  /// Copies `prefab` to the world `position` under `LevelRootTransform`, hands the first
  /// `IStraightRunnerObjectSetupable` of the copy (x, laneIndex, laneCount), appends the copy to
  /// `InstanceList` and returns it.
  engine::GameObject* PlaceTemplate(engine::GameObject* prefab, const engine::Vector3& position, float x,
                                    int laneIndex, int laneCount);

 private:
  // Reads the heights line into world heights and checks every lane against it; false after
  // logging the one error that names the bad line and cell.
  bool ReadHeights(const LevelDataSerializable_GenericRunnerLanes& record,
                   const std::vector<LevelDataSerializable_GenericRunnerLanes::LaneData>& lanes,
                   std::vector<float>& heights);
  std::string LevelNameSuffix() const;

  bool _warnedMissingFloor = false;
};
