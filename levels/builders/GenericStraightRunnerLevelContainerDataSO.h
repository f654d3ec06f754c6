// A data asset holding one list of ID records shared by several levels and builders.
#pragma once

#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "levels/builders/GenericStraightRunnerLevelSerializableData.h"

/// A shared list of ID records; a builder that names it uses it in place of its own list.
class GenericStraightRunnerLevelContainerDataSO : public engine::Asset {
 public:
  /// The records in designer order; the first record of an ID wins.
  std::vector<GenericStraightRunnerLevelSerializableData> DataList;

  /// The template of the first record whose ID equals `id`; empty, silently, when none does.
  engine::Ref<engine::GameObject> GetObjectForID(const std::string& id) const;
};
