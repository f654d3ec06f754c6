// The curve-lane builder: lookups, the track (scene or template), placement along the track and removal.
#include "shipped/evolution_runner/Orvask2LevelController.h"

#include "core/levels/LevelManager.h"
#include "core/utilities/ListUtilityZyr.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Destroy.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"

namespace {
// Builds a curve-lane level along a track and takes it down again. Setup reads the current record,
// has TakeTrack choose between the scene's track and the level's own, then looks up each cell's
// element and lets Place put a copy at its curve point and side offset. Both lookups are filled
// from the content lists by Start, or by Setup if that comes first, so later list edits need
// another fill. Setup only appends to InstanceList, so Unsetup has to run before the next Setup.
constexpr const char* kTag = "Orvask2LevelController - ";
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
}  // namespace

void Orvask2LevelController::Start() { FillLookups(); }

void Orvask2LevelController::FillLookups() {
  // Clearing lets Start refill lookups that an earlier Setup has filled, without reporting each
  // colour ID as a duplicate.
  _idToColorData.clear();
  for (const Orvask2ColorData& data : ColorDataList) {
    // emplace leaves an existing key alone, so the first record stays and each further one logs an
    // error: three records of one ID give two errors.
    if (!_idToColorData.emplace(data.ID, data).second)
      engine::Log::Error(std::string(kTag) + "colour ID " + Quoted(data.ID) +
                             " is listed more than once in ColorDataList; the first record is kept",
                         this);
  }
  _idToPiece.clear();
  // Repeated element IDs are dropped without a message, unlike repeated colour IDs.
  for (const auto& piece : LevelPieceList) _idToPiece.emplace(piece.ID, piece);
  _lookupsFilled = true;
}

float Orvask2LevelController::LaneOffset(int laneIndex, int laneCount, float spawnWidth) {
  // A single lane would divide by zero below. With width 4, three lanes come out at -2, 0 and 2.
  if (laneCount <= 1) return 0.0f;
  return static_cast<float>(laneIndex) / static_cast<float>(laneCount - 1) * spawnWidth - spawnWidth / 2.0f;
}

float Orvask2LevelController::CellT(int cellIndex, int cellCount) {
  if (cellCount <= 1) return 0.0f;
  // The casts come before the division; in integers, each cell but the last would land on 0. Five
  // cells give 0, 0.25, 0.5, 0.75 and 1.
  return static_cast<float>(cellIndex) / static_cast<float>(cellCount - 1);
}

bool Orvask2LevelController::TakeTrack(const LevelDataSerializable_Orvask2& record) {
  // Remembers the track only while it is the scene's. Without the test, a second templated level
  // would store the previous template's track as the scene's.
  if (!_meshGeneratorFromTemplate) _sceneMeshGenerator = MeshGenerator;
  if (record.LevelTemplate) {
    engine::GameObject* prefab = record.LevelTemplate.get();
    engine::GameObject* instance =
        engine::Instantiate(prefab, prefab->transform()->position(), prefab->transform()->rotation());
    // Stored before the track is looked for, so Unsetup also removes an instance that turns out to
    // hold none.
    LevelInstance = engine::Ref<engine::GameObject>(instance);
    auto* track = instance ? instance->GetComponentInChildren<BezierSegment3DMeshGenerator>() : nullptr;
    if (track) {
      MeshGenerator = engine::Ref<BezierSegment3DMeshGenerator>(track);
      _meshGeneratorFromTemplate = true;
    } else {
      engine::Log::Error(std::string(kTag) + "the track template " + Quoted(prefab->name()) +
                             " holds no BezierSegment3DMeshGenerator; the level is not built",
                         this);
      return false;
    }
  } else {
    // Undoes the switch made by an earlier templated level, whose track went away with its
    // instance.
    MeshGenerator = _sceneMeshGenerator;
    _meshGeneratorFromTemplate = false;
  }
  if (!MeshGenerator) {
    engine::Log::Error(std::string(kTag) + "no track (MeshGenerator); the level is not built", this);
    return false;
  }
  return true;
}

void Orvask2LevelController::Setup() {
  // Covers a Setup that runs before Start.
  if (!_lookupsFilled) FillLookups();
  engine::Ref<LevelManager> levels = LevelManager::Instance();
  // No manager, no current level and a record of another type all give null and end in the same
  // error.
  auto record =
      levels ? std::dynamic_pointer_cast<LevelDataSerializable_Orvask2>(levels->CurrentLevelData) : nullptr;
  if (!record) {
    engine::Log::Error(
        std::string(kTag) + "the current level is not a curve-lane level; the level is not built", this);
    return;
  }
  record->ConvertStringsToData();
  if (!TakeTrack(*record)) return;
  BezierSegment3DMeshGenerator* track = MeshGenerator.get();
  // Comes before the loop asks the track for positions and before TotalLength is read.
  if (!track->HasGeneratedMesh || AlwaysGenerateMesh) track->GenerateMesh();

  // A copy: templates woken below may touch the record.
  const std::vector<LevelDataSerializable_Orvask2::LaneData> lanes = record->Data;
  const int laneCount = static_cast<int>(lanes.size());
  for (int i = 0; i < laneCount; ++i) {
    const float x = LaneOffset(i, laneCount, SpawnWidth);
    const auto& cells = lanes[static_cast<std::size_t>(i)].IDList;
    const int n = static_cast<int>(cells.size());
    for (int j = 0; j < n; ++j) {
      const std::string& cell = cells[static_cast<std::size_t>(j)];
      std::string element = cell;
      std::string colorID;
      if (UseColors) {
        // "C_1_x" gives element "C" and colour "1", and the rest is ignored; a cell without "_"
        // stays whole and has colour ID "".
        const std::size_t first = cell.find('_');
        if (first != std::string::npos) {
          element = cell.substr(0, first);
          const std::string rest = cell.substr(first + 1);
          colorID = rest.substr(0, rest.find('_'));
        }
      }
      auto it = _idToPiece.find(element);
      // A skipped cell still counts in `j` and `n`, which is how fillers hold a place: in
      // "Z_0,A_0,___" the A stands at 1 / 2.
      if (it == _idToPiece.end() || !it->second.Prefab) continue;
      // Line and cell numbers count from 1 and serve the error message; they count parsed lanes
      // and cells, so dropped blanks are not included.
      Place(it->second, cell, colorID, i + 1, j + 1, CellT(j, n), x);
    }
  }
  // Speed 0 would divide by zero, so the old duration is kept. A track of length 40 at speed 10
  // gives 4 seconds.
  if (!UseFixedWantedLevelDuration && LevelSpeedUnitsPerSecond != 0.0f)
    TotalWantedLevelDuration = track->TotalLength / LevelSpeedUnitsPerSecond;
}

void Orvask2LevelController::Place(const GenericStraightRunnerLevelSerializableData& piece,
                                   const std::string& cell, const std::string& colorID, int line,
                                   int cellNumber, float t, float x) {
  engine::Vector3 normal, forward;
  const engine::Vector3 position = GetPositionForwardNormalForT(t, normal, forward);
  // With normal up and forward +z this is +x, so positive offsets lie to the right when looking
  // along the track.
  const engine::Vector3 side = engine::Vector3::Cross(normal, forward).normalized();
  engine::GameObject* instance = engine::Instantiate(piece.Prefab.get(), position + side * x,
                                                     engine::Quaternion::LookRotation(forward, normal));
  if (!instance) return;
  // Listed before the colour step, so an object placed without its colour is still removed by
  // Unsetup.
  InstanceList.emplace_back(instance);
  auto* setupable = instance->GetComponent<IOrvask2ColorDataSetupable>();
  // Objects without this component skip the colour lookup, so an unknown colour ID on them is not
  // reported.
  if (!setupable) return;
  if (const Orvask2ColorData* data = GetColorDataByID(colorID)) {
    setupable->Setup(*data);
    return;
  }
  engine::Log::Error(std::string(kTag) + "cell " + Quoted(cell) + " in line " + std::to_string(line) +
                         ", cell " + std::to_string(cellNumber) + " names colour ID " + Quoted(colorID) +
                         ", which ColorDataList lacks; placed without its colour",
                     this);
}

// Behaves the same whether or not gameplay is quitting. MeshGenerator is left as it is; the next
// TakeTrack puts the scene's track back.
void Orvask2LevelController::Unsetup(bool isQuittingGameplay) {
  if (LevelInstance) engine::Destroy(LevelInstance.get());
  LevelInstance = {};
  ListUtilityZyr::DestroyObjects(InstanceList);
}

// The pointer leads into the lookup, so it must not be kept across a FillLookups, which clears the
// map.
const Orvask2ColorData* Orvask2LevelController::GetColorDataByID(const std::string& id) const {
  auto it = _idToColorData.find(id);
  return it == _idToColorData.end() ? nullptr : &it->second;
}

engine::Vector3 Orvask2LevelController::GetPositionForwardNormalForT(float t, engine::Vector3& normal,
                                                                     engine::Vector3& forward) const {
  // Both outputs are set here too, so a caller can still derive a side direction from them.
  if (!MeshGenerator) {
    normal = engine::Vector3::up();
    forward = engine::Vector3::forward();
    return engine::Vector3::zero();
  }
  return MeshGenerator->GetPositionForwardNormalForT(t, normal, forward);
}

ENGINE_REGISTER_TYPE(Orvask2ColorData) {
  type.Field("ID", &Orvask2ColorData::ID);
  type.Field("Color", &Orvask2ColorData::Color);
  type.Field("Material", &Orvask2ColorData::Material);
}
// The lookups, the remembered scene track and the two flags are not registered; FillLookups and
// TakeTrack set them at run time.
ENGINE_REGISTER_TYPE(Orvask2LevelController) {
  using C = Orvask2LevelController;
  type.Base<GameplayBehaviourBase>();
  type.Field("MeshGenerator", &C::MeshGenerator);
  type.Field("ColorDataList", &C::ColorDataList);
  type.Field("UseFixedWantedLevelDuration", &C::UseFixedWantedLevelDuration);
  type.Field("LevelSpeedUnitsPerSecond", &C::LevelSpeedUnitsPerSecond);
  type.Field("SpawnWidth", &C::SpawnWidth);
  type.Field("UseColors", &C::UseColors);
  type.Field("AlwaysGenerateMesh", &C::AlwaysGenerateMesh);
  type.Field("LevelPieceList", &C::LevelPieceList);
  type.Field("LevelInstance", &C::LevelInstance);
  type.Field("InstanceList", &C::InstanceList);
  type.Field("InitialColorID", &C::InitialColorID);
  type.Field("TotalWantedLevelDuration", &C::TotalWantedLevelDuration);
}
