// The curve-lane builder of the evolution runner: takes the scene's track or the level's own track
// template, spreads the level's cells evenly along it by curve parameter and across its width, and
// removes them again.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/gameplay/GameplayBehaviourBase.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "levels/builders/GenericStraightRunnerLevelSerializableData.h"
#include "levels/curves/BezierSegment3DMeshGenerator.h"
#include "shipped/evolution_runner/LevelDataSerializable_Orvask2.h"
#include "shipped/evolution_runner/Orvask2ColorData.h"

/// Gameplay behaviour that builds `LevelManager::CurrentLevelData` as a curve-lane level at `Setup`.
/// Lane i of L stands at the side offset i / (L - 1) * `SpawnWidth` - `SpawnWidth` / 2 (one lane:
/// 0); cell j of a lane of n cells at curve parameter j / (n - 1) (one cell: 0). List it before the
/// controllers that follow its track.
class Orvask2LevelController : public GameplayBehaviourBase {
 public:
  /// The track; a level with a track template builds on that template's track, a level without
  /// one on the track the scene gave.
  engine::Ref<BezierSegment3DMeshGenerator> MeshGenerator;
  /// Colour records; IDs should be unique (the first of an ID is kept).
  std::vector<Orvask2ColorData> ColorDataList;
  /// When clear, `TotalWantedLevelDuration` is computed at `Setup`.
  bool UseFixedWantedLevelDuration = true;
  /// World units per second used for that computation.
  float LevelSpeedUnitsPerSecond = 10.0f;
  /// World distance between the outermost lanes.
  float SpawnWidth = 4.0f;
  /// Cells are written ELEMENT_COLOUR; off, the whole cell is the element and the colour ID is "".
  bool UseColors = true;
  /// Regenerate the track mesh at every `Setup` (else only when it has none yet).
  bool AlwaysGenerateMesh = true;
  /// Element ID to template; the first record of an ID wins.
  std::vector<GenericStraightRunnerLevelSerializableData> LevelPieceList;
  /// The instance of the level's track template; empty when the level has none.
  engine::Ref<engine::GameObject> LevelInstance;
  /// Every object placed by the last `Setup`.
  std::vector<engine::Ref<engine::GameObject>> InstanceList;
  /// For content; nothing reads it.
  std::string InitialColorID = "0";
  /// Seconds: track length / `LevelSpeedUnitsPerSecond` when computed.
  float TotalWantedLevelDuration = 1.0f;

  /// Builds the colour and element lookups (once).
  void Start() override;
  /// Builds the current level. A record of another type or no track: one error, nothing built.
  void Setup() override;
  /// Destroys `LevelInstance` and every placed object, and empties the list.
  void Unsetup(bool isQuittingGameplay) override;

  /// Position at curve parameter t of the track, with its normal and forward (zero, up and +z
  /// when there is no track).
  engine::Vector3 GetPositionForwardNormalForT(float t, engine::Vector3& normal,
                                               engine::Vector3& forward) const;
  /// The colour record of `id`; null when none is listed.
  const Orvask2ColorData* GetColorDataByID(const std::string& id) const;

  /// Side offset of lane `laneIndex` of `laneCount` (one lane: 0).
  static float LaneOffset(int laneIndex, int laneCount, float spawnWidth);
  /// Curve parameter of cell `cellIndex` of `cellCount` (one cell: 0).
  static float CellT(int cellIndex, int cellCount);

 private:
  void FillLookups();
  bool TakeTrack(const LevelDataSerializable_Orvask2& record);
  void Place(const GenericStraightRunnerLevelSerializableData& piece, const std::string& cell,
             const std::string& colorID, int line, int cellNumber, float t, float x);

  std::unordered_map<std::string, GenericStraightRunnerLevelSerializableData> _idToPiece;
  std::unordered_map<std::string, Orvask2ColorData> _idToColorData;
  // The track the scene gave, kept while a template's track stands in for it.
  engine::Ref<BezierSegment3DMeshGenerator> _sceneMeshGenerator;
  bool _meshGeneratorFromTemplate = false;
  bool _lookupsFilled = false;
};
