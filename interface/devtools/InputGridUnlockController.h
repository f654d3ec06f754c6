// A hidden tap code: the screen is an invisible grid, and tapping a code's cells in order
// announces the code's ID. Codes are scene data; none is built in.
#pragma once

#include <string>
#include <vector>

#include "core/events/SafeEvent.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/object/Component.h"
#include "engine/reflect/FieldCodec.h"

/// Reads the primary pointer's presses (it never takes them from anyone else) and tracks every
/// code independently.
class InputGridUnlockController : public engine::Behaviour {
 public:
  /// What a completed code does to its `IsUnlocked`.
  enum class LockType { UnlockOnce = 0, LockAfterUnlocking = 1, Toggle = 2 };
  /// The answer of one tap.
  enum class InputGridUnlockResultType { Progress = 0, Fail = 1, Unlock = 2 };

  /// One code: cells tapped in order.
  struct InputGridCodeData {
    /// Announced by `OnIDUnlocked` at each completion.
    std::string ID = "ID";
    /// The cells in order, column then row from the bottom-left cell (0, 0); at least one.
    std::vector<engine::Vector2Int> CodeCoordinateList;
    /// Index of the next cell expected.
    int CurrentTapIndex = 0;
    /// How a completion changes `IsUnlocked`.
    InputGridUnlockController::LockType LockType = InputGridUnlockController::LockType::UnlockOnce;
    /// State for the code's owner; never consulted here.
    bool IsUnlocked = false;

    /// A wrong cell restarts the code (`Fail`; the wrong tap is no first tap); a right one
    /// advances it (`Progress`) or completes it (`Unlock`, at every completion).
    InputGridUnlockResultType CheckInput(engine::Vector2Int cell);
  };

  /// Columns and rows of the grid over the whole screen.
  engine::Vector2Int GridSubdivision{3, 3};
  /// Presses are examined only while set.
  bool CanTrackInput = true;
  /// Raised with a code's ID each time that code is completed; listeners run inside `Update`.
  SafeEvent<std::string> OnIDUnlocked;
  /// The codes, examined in order; a code without cells is reported when the scene starts and left out.
  std::vector<InputGridCodeData> CodeDataList;

  /// The cell under a screen position in pixels (origin at the bottom left).
  engine::Vector2Int CellAt(engine::Vector2 position) const;
  /// Gives `cell` to every code in order and announces each completed one at once.
  void HandleCell(engine::Vector2Int cell);

  /// Drops the codes without cells, with one error each.
  void Awake() override;
  /// Examines this frame's press of the primary pointer.
  void Update() override;
};

ENGINE_ENUM_NAME(InputGridUnlockController::LockType, "InputGridUnlockController.LockType")
ENGINE_ENUM_NAME(InputGridUnlockController::InputGridUnlockResultType,
                 "InputGridUnlockController.InputGridUnlockResultType")
