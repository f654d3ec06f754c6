// Shared pieces of the grid tests: a tracing tile, the tile templates of a board (floor, wall on
// the obstacle layer, a two-cell tile, a template without a tile) and texts for cells and boards.
#pragma once

#include <string>
#include <vector>

#include "engine/device/Format.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"
#include "levels/builders/GenericGridLevelController.h"
#include "levels/builders/GridElementBase.h"

namespace grid_testing {

/// "(x,y)".
inline std::string Cell(Vector2Int c) { return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")"; }

/// "(x,y,z)" in the shortest form of each number.
inline std::string Pos(const engine::Vector3& p) {
  return "(" + engine::FormatNumber(p.x + 0.0f, "0.###") + "," + engine::FormatNumber(p.y + 0.0f, "0.###") +
         "," + engine::FormatNumber(p.z + 0.0f, "0.###") + ")";
}

/// The layer obstacles stand on ("Obstacle" in the project's layer list).
constexpr int kObstacleLayer = 9;

}  // namespace grid_testing

/// A tile that traces its crossings as "Cross(x,y)" (then raises `OnInteractEvent`) and shapes its
/// collider when it wakes.
class TraceTile : public GridElementBase {
 public:
  /// Also traces "MyAwake(<name>)" when set.
  bool TraceAwake = false;
  void OnInteract() override {
    engine::testing::Trace("Cross" + grid_testing::Cell(ElementCordinate));
    OnInteractEvent.Invoke();
  }
  void MyAwake() override {
    if (TraceAwake) engine::testing::Trace("MyAwake(" + name() + ")");
    if (_boxCollider) SetupCollider();
  }
};

namespace grid_testing {

/// A tile template with a box collider: `type` is its kind, `layer` its object's layer.
inline engine::GameObject* TileTemplate(const std::string& name, const std::string& type, int layer = 0) {
  engine::GameObject* go = engine::CreateTemplate(name);
  go->set_layer(layer);
  go->AddComponent<engine::BoxCollider>();
  go->AddComponent<TraceTile>()->GridElementTypeID = type;
  return go;
}

/// The templates every grid test uses and the records naming them: "F" floor, "W" wall (obstacle
/// layer), "B" a two-cell tile (kind "B", its part in the next row of kind "b"), "N" a template
/// without a tile, "E" a record without a template, "G" the floor piece.
struct GridTemplates {
  engine::GameObject* F = TileTemplate("F", "F");
  engine::GameObject* W = TileTemplate("W", "W", kObstacleLayer);
  engine::GameObject* B = MakeTwoCell();
  engine::GameObject* N = engine::CreateTemplate("N");
  engine::GameObject* G = engine::CreateTemplate("G");

  std::vector<GenericStraightRunnerLevelSerializableData> Records() const {
    return {{"F", F, true}, {"W", W, false}, {"B", B, false}, {"N", N, false}, {"E", {}, true}};
  }

  static engine::GameObject* MakeTwoCell() {
    engine::GameObject* root = TileTemplate("B", "B");
    auto* big = root->GetComponent<TraceTile>();
    engine::GameObject* part = engine::GameObject::Create("B part", root->transform());
    part->transform()->set_localPosition(engine::Vector3(0, 0, 1));
    auto* partTile = part->AddComponent<TraceTile>();
    partTile->GridElementTypeID = "b";
    big->IsMultipleBlockElement = true;
    big->BlocksToOverride = {{partTile, Vector2Int{0, 1}}};
    return root;
  }
};

/// Lanes separated by "/", one character per row: the tile kind, "." for an empty cell and "!" for a
/// tile whose `ElementCordinate` is not its cell.
inline std::string Board(const GridElementArray& grid) {
  std::string out;
  for (std::size_t x = 0; x < grid.size(); ++x) {
    if (x > 0) out += "/";
    for (std::size_t y = 0; y < grid[x].size(); ++y) {
      const GridElementBase* tile = grid[x][y].get();
      if (!tile) {
        out += ".";
      } else if (tile->ElementCordinate.x != static_cast<int>(x) ||
                 tile->ElementCordinate.y != static_cast<int>(y)) {
        out += "!";
      } else {
        out += tile->GridElementTypeID.empty() ? "?" : tile->GridElementTypeID.substr(0, 1);
      }
    }
  }
  return out;
}

}  // namespace grid_testing
