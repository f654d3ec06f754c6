// The scoring strip: a repeating value part and empty part, each split into weighted sections, and
// the section under a position along the strip.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Texture2D.h"

/// One scoring section: its share of its part, score, text and colour.
struct ScoringTextureData {
  /// Length as a share of the part (over the part's total quants).
  int Quants = 8;
  /// Score value (scoring factor).
  float Value = 10.0f;
  std::string DisplayText;
  engine::Color Color = engine::Color::white();
};

/// Scene singleton describing the strip; the game asks it for the section under a position.
class ScoringTextureController : public engine::Behaviour {
 public:
  /// Length of the value part of each period.
  float ValueUnits = 20.0f;
  /// Length of the empty part after it.
  float EmptyUnits = 20.0f;
  /// Sections of the value part, in order along the axis.
  std::vector<ScoringTextureData> ScoringTextureDataList;
  /// Sections of the empty part.
  std::vector<ScoringTextureData> EmptyDataList;
  /// Strip-texture authoring settings (read by the editor only).
  bool IsHorizontal = true;
  int TotalSizeQuantIndepedent = 512;
  int PixelsPerQuant = 32;
  engine::Ref<engine::Transform> SamplingTransform;
  engine::Ref<engine::Texture2D> GeneratedTexture;
  engine::Ref<engine::Transform> TextLayoutRoot;
  engine::Ref<engine::GameObject> Preview;

  /// The cached controller, searched for (and cached) when none is cached or it is gone.
  static ScoringTextureController* Instance();
  /// Registers itself when no instance is cached.
  void Awake() override;

  /// The `Value` of the section under `position`; 0 with an error when none matches.
  float GetValueForPosition(float position);
  /// The section under `position` and its absolute limits (start, end). When none matches: the first
  /// section of the part (white, 0, "" when the part has none) and limits (0, 0); returns false then.
  bool GetScoringSectionDataForPosition(float position, engine::Color& c, float& scoringFactor,
                                        std::string& displayText, engine::Vector2& limits);

 private:
  struct Lookup {
    const std::vector<ScoringTextureData>* list = nullptr;
    int index = -1;  // -1: no section matches
    engine::Vector2 limits;
  };
  Lookup Find(float position) const;
};
