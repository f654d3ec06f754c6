// The curve builder: spreads the current curve level's cells across lanes beside a Bezier track and
// along its length, measures the track by arc length, and removes the level again.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/gameplay/GameplayBehaviourBase.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "levels/builders/GenericCurveColorData.h"
#include "levels/builders/GenericStraightRunnerLevelSerializableData.h"
#include "levels/builders/LevelDataSerializable_GenericCurve.h"
#include "levels/curves/BezierSegment3DMeshGenerator.h"

/// Gameplay behaviour that builds `LevelManager::CurrentLevelData` as a curve level at `Setup`.
/// Cell j of a lane of M cells stands at the arc-length fraction j / (M - 1) of the track, lane i
/// of N at the side offset (i / (N - 1)) * `SpawnWidth` - `SpawnWidth` / 2 (one lane: 0; one
/// cell: the track's end). The text is checked before anything is spawned: in colour mode a cell
/// of a listed ID without a colour part logs one error naming its line and cell and builds
/// nothing. List it before the movers that read its track.
class GenericCurveLevelController : public GameplayBehaviourBase {
 public:
  /// One arc-length sample: x = track fraction t, y = track length from the start to t.
  using TLengthTable = std::vector<engine::Vector2>;

  /// The track; replaced by the track of the level's track template when the record has one.
  engine::Ref<BezierSegment3DMeshGenerator> MeshGenerator;
  /// The colours cells can name; IDs should be unique (the first record of an ID is used).
  std::vector<GenericCurveColorData> ColorDataList;
  /// World width across which the lanes are spread, centred on the track.
  float SpawnWidth = 4.0f;
  /// Cells are written ID_COLOUR; off, the whole cell is the ID and the colour ID is empty.
  bool UseColors = true;
  /// Rebuild the track mesh at every `Setup` (else only when the track has none yet).
  bool AlwaysGenerateMesh = true;
  /// Warn about cell IDs that no record carries.
  bool DebugLogInvalidCharacters = false;
  /// IDs never warned about.
  std::vector<std::string> IgnoredCharactersList{"_"};
  /// The ID records; the first record of an ID wins.
  std::vector<GenericStraightRunnerLevelSerializableData> LevelPieceList;
  /// The instantiated track template of the current level; empty when the record has none.
  engine::Ref<engine::GameObject> LevelInstance;
  /// Everything `Setup` placed, in placement order; emptied by `Unsetup`.
  std::vector<engine::Ref<engine::GameObject>> InstanceList;
  /// Entries of the arc-length table; values below 2 are read as 2 (with a warning).
  int _sampleCount = 100;

  /// Fills the ID, colour and ignore lookups from the lists (runs when the component starts).
  void Start() override;
  /// Builds the current curve level (appending to `InstanceList`).
  void Setup() override;
  /// Destroys `LevelInstance` and every live object of `InstanceList` (at the end of the frame)
  /// and empties the list; the flag is ignored.
  void Unsetup(bool isQuittingGameplay) override;

  /// The colour record of `id`; an unlisted ID logs an error and gives a white record of that ID.
  GenericCurveColorData GetColorDataByID(const std::string& id) const;
  /// Position of the track at fraction t, with its normal and forward; zero position, up normal
  /// and +z forward when there is no track.
  engine::Vector3 GetPositionForwardNormalForT(float t, engine::Vector3& normal,
                                               engine::Vector3& forward) const;
  /// Rebuilds the arc-length table from `MeshGenerator` with `_sampleCount` entries.
  void PresampleDistances();
  /// Track fraction at arc length `distance` (0 or more) from the table; 1 at or past its last length.
  float GetTForDistance(float distance) const;
  /// The arc-length table of the last `PresampleDistances`.
  const TLengthTable& TLengthList() const { return _tLengthList; }

  /// Samples `track` at `sampleCount` evenly spaced fractions (at least 2): entry i holds
  /// (i / (count - 1), summed chord length up to there), the first (0, 0). Empty without a track.
  static TLengthTable SampleTLengthTable(const BezierSegment3DMeshGenerator* track, int sampleCount);
  /// The lookup behind `GetTForDistance`: the first entry c whose length exceeds `distance`
  /// (strictly) and the one before it, p, give t(p) + (t(c) - t(p)) * the clamped share of
  /// `distance` between their lengths; 1 when no length exceeds it, t of the first entry for a
  /// negative distance.
  static float TForDistance(const TLengthTable& table, float distance);

 private:
  // Fills the lookups from the lists.
  void FillLookups();
  // The current level as a curve record; null, with an error, when it is none.
  std::shared_ptr<LevelDataSerializable_GenericCurve> CurrentCurveRecord() const;
  // " \"asset name\"" of the current level, or "".
  std::string LevelNameSuffix() const;
  // Instantiates the record's track template and takes its track; false when no track is left to build on.
  bool TakeTrack(const LevelDataSerializable_GenericCurve& record);
  // Places one template at its cell and hands it its colour and place.
  void Place(const GenericStraightRunnerLevelSerializableData& piece, const std::string& id,
             const std::string& colorID, float f, float x, float length);

  std::unordered_map<std::string, GenericStraightRunnerLevelSerializableData> _idToPrefab;
  std::unordered_map<std::string, GenericCurveColorData> _idToColorData;
  std::unordered_set<std::string> _ignoredCharactersSet;
  TLengthTable _tLengthList;
  // The track `MeshGenerator` held before a template's track replaced it; levels without a
  // template build on it again.
  engine::Ref<BezierSegment3DMeshGenerator> _sceneMeshGenerator;
  // True while `MeshGenerator` is the track of a template instance.
  bool _meshGeneratorFromTemplate = false;
  bool _lookupsFilled = false;
};
