// A small data asset mapping string IDs to templates.
#pragma once

#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

/// One ID-to-template pair.
struct IDPrefab {
  /// Compared exactly (case-sensitive).
  std::string ID;
  /// The template of that ID.
  engine::Ref<engine::GameObject> Prefab;
};

/// An ordered list of ID-to-template pairs; the list should hold at least one pair.
class IDToPrefabDataSO : public engine::Asset {
 public:
  /// The pairs in designer order; the first pair is the fallback.
  std::vector<IDPrefab> List;

  /// The template of the first pair whose ID equals `id`, else the first pair's template
  /// (empty, with an error, when the list is empty).
  engine::Ref<engine::GameObject> GetPrefabForID(const std::string& id) const;
};
