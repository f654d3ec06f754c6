// The hidden tap-code grid.
#include "interface/devtools/InputGridUnlockController.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"

// Turns a press into a grid cell and matches it against every code in the list. `Update` picks at
// most one press per frame, `CellAt` converts its position, and `HandleCell` passes the cell to
// this method for each code in turn. The progress lives in each code's own `CurrentTapIndex`, so
// one tap can advance one code and restart another.
InputGridUnlockController::InputGridUnlockResultType InputGridUnlockController::InputGridCodeData::CheckInput(
    engine::Vector2Int cell) {
  if (CodeCoordinateList.empty()) return InputGridUnlockResultType::Fail;
  // The index is a registered field and the cell list can change, so a value outside the list
  // restarts the code instead of reading past its end.
  if (CurrentTapIndex < 0 || CurrentTapIndex >= static_cast<int>(CodeCoordinateList.size()))
    CurrentTapIndex = 0;
  // For the code (0,0), (1,0), the taps (0,0), (0,0), (1,0) answer `Progress`, `Fail`, `Fail`: the
  // second tap resets the index and is not itself counted as a new start.
  if (cell != CodeCoordinateList[static_cast<std::size_t>(CurrentTapIndex)]) {
    CurrentTapIndex = 0;
    return InputGridUnlockResultType::Fail;
  }
  ++CurrentTapIndex;
  if (CurrentTapIndex < static_cast<int>(CodeCoordinateList.size()))
    return InputGridUnlockResultType::Progress;
  // Rewound before the answer, so the same sequence can complete again. A code of one cell goes
  // straight to `Unlock` at each matching tap.
  CurrentTapIndex = 0;
  switch (LockType) {
    case InputGridUnlockController::LockType::UnlockOnce:
      IsUnlocked = true;
      break;
    case InputGridUnlockController::LockType::LockAfterUnlocking:
      IsUnlocked = false;
      break;
    case InputGridUnlockController::LockType::Toggle:
      IsUnlocked = !IsUnlocked;
      break;
  }
  return InputGridUnlockResultType::Unlock;
}

engine::Vector2Int InputGridUnlockController::CellAt(engine::Vector2 position) const {
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  // With 3 columns on a width of 1080, x = 500 gives 1500 / 1080 = 1.39, column 1. A position at x
  // = 1080 gives column 3, outside columns 0 to 2.
  return {engine::Mathf::FloorToInt(position.x * static_cast<float>(GridSubdivision.x) / width),
          engine::Mathf::FloorToInt(position.y * static_cast<float>(GridSubdivision.y) / height)};
}

void InputGridUnlockController::HandleCell(engine::Vector2Int cell) {
  for (std::size_t i = 0; i < CodeDataList.size(); ++i) {
    // Indexed: a listener may add codes while this runs.
    if (CodeDataList[i].CheckInput(cell) != InputGridUnlockResultType::Unlock) continue;
    // Copied before the call, because a listener that adds codes can make the vector reallocate
    // and leave a reference into it dangling.
    const std::string id = CodeDataList[i].ID;
    OnIDUnlocked.Invoke(id);
  }
}

void InputGridUnlockController::Awake() {
  for (auto it = CodeDataList.begin(); it != CodeDataList.end();) {
    if (it->CodeCoordinateList.empty()) {
      engine::Log::Error("InputGridUnlockController - code \"" + it->ID + "\" has no cells and is left out",
                         this);
      // `erase` returns the element after the removed one, so the iterator advances by itself only
      // when a code is kept.
      it = CodeDataList.erase(it);
    } else {
      ++it;
    }
  }
}

void InputGridUnlockController::Update() {
  if (!CanTrackInput) return;
  engine::Vector2 at;
  // A touch takes precedence: while one exists the mouse button is not looked at, and a touch held
  // or dragged from an earlier frame ends the method without a tap.
  if (engine::Input::touchCount() > 0) {
    const engine::Touch& t = engine::Input::GetTouch(0);
    if (t.phase != engine::TouchPhase::Began) return;
    at = t.position;
  } else if (engine::Input::GetMouseButtonDown(0)) {
    const engine::Vector3 m = engine::Input::mousePosition();
    at = engine::Vector2(m.x, m.y);
  } else {
    return;
  }
  HandleCell(CellAt(at));
}

ENGINE_ENUM_VALUES(InputGridUnlockController::LockType, UnlockOnce, LockAfterUnlocking, Toggle)
ENGINE_ENUM_VALUES(InputGridUnlockController::InputGridUnlockResultType, Progress, Fail, Unlock)

ENGINE_REGISTER_TYPE(InputGridUnlockController::InputGridCodeData) {
  using D = InputGridUnlockController::InputGridCodeData;
  type.Namespace("InputGridUnlockController");
  type.Name("InputGridCodeData");
  type.Field("ID", &D::ID);
  type.Field("CodeCoordinateList", &D::CodeCoordinateList);
  type.Field("CurrentTapIndex", &D::CurrentTapIndex);
  type.Field("LockType", &D::LockType);
  type.Field("IsUnlocked", &D::IsUnlocked);
}

ENGINE_REGISTER_TYPE(InputGridUnlockController) {
  using C = InputGridUnlockController;
  type.Base<engine::Behaviour>();
  type.Field("GridSubdivision", &C::GridSubdivision);
  type.Field("CanTrackInput", &C::CanTrackInput);
  type.Field("CodeDataList", &C::CodeDataList);
}
