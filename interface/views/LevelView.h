// The level number on screen (prefix and number in separate labels, the bonus count on a bonus
// level) and the row of level nodes marking the level's place.
#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "interface/views/LevelAreaNode.h"

namespace engine {
class RichText;
class Text;
}  // namespace engine

/// Follows the level manager's index; the number label holds digits only, so other code can read it back.
class LevelView : public engine::Behaviour {
 public:
  /// The number (plain label used when set, else the rich one).
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::RichText> LevelText_Glyphon;
  /// The prefix "关卡".
  engine::Ref<engine::Text> LevelPrefixText;
  engine::Ref<engine::RichText> LevelPrefixText_Glyphon;
  /// The row of nodes.
  std::vector<engine::Ref<LevelAreaNode>> LevelAreaNodeList;

  /// Follows the index (drawn at once) and the won levels.
  void Start() override;
  void OnDestroy() override;
  /// Redraws for level index `level`.
  void OnLevelNumberChangedListener(int level);
  /// Fills the node of a won level.
  void OnGameWon(int passedLevelIndex);
  /// Node p = level mod count is selected, those before it filled, p too when `isThisActive`.
  void SetLevelAreaNodesToLevelIndex(int level, bool isThisActive);
  /// The number shown for `level`: level + 1, or on a bonus level (the level manager's rule) the
  /// count of bonus levels reached.
  static int DisplayedNumber(int level);
};
