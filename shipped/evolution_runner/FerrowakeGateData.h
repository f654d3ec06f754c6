// The evolution runner's gate pictures: named sets dealt in order or at random without repeats,
// and the gate component that shows the next picture of its set.
#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class RichText;
class SpriteRenderer;
}  // namespace engine

/// The scene's gate picture sets (one per scene).
class FerrowakeGateData : public engine::Behaviour {
 public:
  /// One picture of a set.
  struct FerrowakeGateSingleData {
    /// Also the gate's label.
    std::string ID;
    /// The picture.
    engine::Ref<engine::Sprite> Sprite;
  };
  /// A named set of pictures; its dealing state lives as long as the scene's component.
  struct FerrowakeGateDataSet {
    std::string ID;
    /// Deal every picture once, at random, before any repeats; else in order, cycling.
    bool UseRandomSampling = false;
    std::vector<FerrowakeGateSingleData> SpriteList;
    int _currentIndex = 0;
    std::vector<int> _indicesList;

    /// The next picture; null (with one error) for an empty set.
    const FerrowakeGateSingleData* GetNextData();
  };

  /// The sets; IDs compare exactly, the first set of an ID is used.
  std::vector<FerrowakeGateDataSet> _dataSetList;

  /// The cached instance, searched by type when none is cached or it is gone.
  static engine::Ref<FerrowakeGateData> Instance();
  /// The next picture of set `id`; null, with one error, for an unknown ID or an empty set.
  const FerrowakeGateSingleData* GetDataForID(const std::string& id);
};

/// On a gate: shows the next picture and label of its set whenever it is enabled.
class FerrowakeGateDataController : public engine::Behaviour {
 public:
  /// The set's ID.
  std::string _dataId;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  engine::Ref<engine::RichText> _text;

  /// Takes the next picture of `_dataId`; without one the gate keeps its editor picture.
  void OnEnable() override;
};
