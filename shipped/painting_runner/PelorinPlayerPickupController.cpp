// The painting runner's brush stack.
#include "shipped/painting_runner/PelorinPlayerPickupController.h"

#include <cmath>
#include <string>

#include "core/states/State.h"
#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Templates.h"
#include "shipped/painting_runner/PelorinBrushSegment.h"
#include "shipped/painting_runner/PelorinLogicController.h"
#include "shipped/painting_runner/PelorinPickup.h"

void PelorinPlayerPickupController::Setup(int startingSegmentsNumber, bool useBrushAsPlayerSegment) {
  _useBrush = useBrushAsPlayerSegment;
  // The listeners go in before the first brush is added, so the starting brushes are numbered and
  // laid out by the same event as later ones.
  OnSegmentChangeNumber.AddListener(this, &PelorinPlayerPickupController::UpdateIndexes);
  OnSegmentChangeNumber.AddListener(this, &PelorinPlayerPickupController::UpdateSegmentsPositions);
  for (int i = 0; i < startingSegmentsNumber; ++i) AddSegment(nullptr, true);
}

// The pickup's colour and kind win over the random palette entry; without a pickup or a logic
// controller the brush is white and Blue. The pickup must still be alive during the call, because
// its position is read at the end.
void PelorinPlayerPickupController::AddSegment(PelorinPickup* pickup, bool instantScaleUp) {
  auto logic = PelorinLogicController::Instance();
  std::pair<engine::Color, ColorTypeEnum> colour{engine::Color::white(), ColorTypeEnum::Blue};
  if (logic) colour = logic->GetRandomColor();
  if (pickup) colour = {pickup->PickupColor, pickup->ColorType};

  engine::GameObject* templ = SegmentTemplate.get();
  // Without a holder, the brushes hang under the controller's own transform.
  engine::Transform* holder = _brushSegmentHolder ? _brushSegmentHolder.get() : transform();
  if (!templ) {
    engine::Log::Error("PelorinPlayerPickupController - SegmentTemplate is not set; no brush is added", this);
    return;
  }
  engine::GameObject* copy = engine::Instantiate(templ, holder, false);
  copy->transform()->set_position(holder->position() + engine::Vector3(0, _useBrush ? -1.35f : -0.92f, 0));
  auto* brush = copy->GetComponent<PelorinBrushSegment>();
  if (!brush) brush = copy->GetComponentInChildren<PelorinBrushSegment>(true);
  if (!brush) {
    engine::Log::Error("PelorinPlayerPickupController - the brush template '" + templ->name() +
                           "' has no PelorinBrushSegment; no brush is added",
                       this);
    // The copy is already in the scene at this point, so it is destroyed rather than left behind
    // as an object the stack does not know.
    engine::Destroy(copy);
    return;
  }
  // The count is read before the brush is stored, which makes it the new brush's index: with three
  // brushes in the stack, the fourth gets index 3.
  brush->SetSegment(this, colour.first, colour.second, instantScaleUp, GetSegmentAmount(), _useBrush);
  _brushSegments.emplace_back(brush);
  // Raised after the brush is stored, because both layout listeners walk the stack itself and
  // would otherwise miss it.
  OnSegmentChangeNumber.Invoke(GetSegmentAmount());
  if (pickup) OnPickup.Invoke(pickup->transform()->position());
}

// Removing a brush while others remain hands it to its own RemoveSegment. Taking the last one
// instead destroys the obstacle, if there is one, and opens the paused state; the brush is put
// back at the end.
void PelorinPlayerPickupController::RemoveSegment(int index, engine::Collider* other) {
  engine::Log::Info("移除代号：" + std::to_string(index), this);
  if (index < 0 || index >= GetSegmentAmount()) {
    engine::Log::Error("PelorinPlayerPickupController - no brush at index " + std::to_string(index) + " of " +
                           std::to_string(GetSegmentAmount()) + "; nothing is removed",
                       this);
    return;
  }
  // Copied out before the erase, since the slot is gone afterwards and the brush is still needed
  // for its position and for the continue rule.
  engine::Ref<PelorinBrushSegment> removed = _brushSegments[static_cast<std::size_t>(index)];
  _brushSegments.erase(_brushSegments.begin() + index);
  if (!_brushSegments.empty()) {
    if (removed) removed->RemoveSegment();
  } else if (other) {
    engine::GameObject* obstacle = other->gameObject();
    engine::Log::Info("要移除的障碍物名称：" + obstacle->name(), this);
    engine::Destroy(obstacle);
    // The state object is found by its exact name, so renaming it in the scene would keep the
    // continue screen from opening.
    if (engine::GameObject* paused = engine::GameObject::Find("GS Paused")) {
      if (auto* state = paused->GetComponent<State>()) state->ChangeToThisState();
    } else {
      engine::Log::Error(
          "PelorinPlayerPickupController - no object \"GS Paused\" with a State; the continue screen "
          "cannot open",
          this);
    }
  }
  const engine::Vector3 removedPosition =
      removed ? removed->transform()->position() : engine::Vector3(0, 0, 0);
  // For the last brush this reports 0 and the stack really is empty while the listeners run, so
  // the layout code has nothing to move.
  OnSegmentChangeNumber.Invoke(GetSegmentAmount());
  OnRemoveSegment.Invoke(removedPosition);
  // The continue rule: the last brush is kept, where it was.
  if (_brushSegments.empty() && removed) {
    engine::Log::Info("111111", this);
    // Put back after both events and without a new one: listeners last heard 0, while
    // GetSegmentAmount returns 1 again.
    _brushSegments.push_back(removed);
    removed->_isDestroyed = false;
  }
}

// Unlike RemoveSegment, this can empty the stack, which is how the throwing end comes to its
// finish. With no event raised, the remaining brushes keep their places and stored indexes.
void PelorinPlayerPickupController::ShootBrush(int index, engine::Vector3 endAreaShootPosition) {
  if (_brushSegments.empty()) return;
  if (index < 0 || index >= GetSegmentAmount()) return;
  if (PelorinBrushSegment* brush = _brushSegments[static_cast<std::size_t>(index)].get())
    brush->ShootTowards(endAreaShootPosition);
  // The entry is erased even if its brush is already gone, so the count still falls with each
  // shot.
  _brushSegments.erase(_brushSegments.begin() + index);
}

float PelorinPlayerPickupController::FindMidPosition(int rowAmount) {
  // An odd row is centred on a brush and an even one between two: 7 gives 3, while 4 gives 1.5.
  if (rowAmount % 2 == 1) return static_cast<float>(rowAmount / 2);
  return static_cast<float>(rowAmount / 2 * 2 - 1) * 0.5f;
}

// The layout works from the stack's own size, not from the event's number. Nine brushes in rows of
// 7 make two rows; the second holds two brushes, centred at x -0.15 and 0.15 with z 0.3 under the
// default paddings.
void PelorinPlayerPickupController::UpdateSegmentsPositions(int num) {
  const int count = GetSegmentAmount();
  // A row size of 0 or less is treated as 1, which avoids a division by zero in the row count.
  const int perRow = _maxRowBrushNumber > 0 ? _maxRowBrushNumber : 1;
  const int rows = (count + perRow - 1) / perRow;
  for (int r = 0; r < rows; ++r) {
    // Rows before the last are full and the last takes the rest: for 9 brushes, row 0 has 7 and
    // row 1 has 9 - 7 = 2.
    const int n = perRow * (r + 1) < count ? perRow : count - r * perRow;
    const float m = FindMidPosition(n);
    for (int i = 0; i < n; ++i) {
      PelorinBrushSegment* brush = _brushSegments[static_cast<std::size_t>(r * perRow + i)].get();
      if (brush)
        brush->MoveSegmentToNewPositionNew((static_cast<float>(i) - m) * _segmentXPadding,
                                           static_cast<float>(r) * _segmentZPadding);
    }
  }
}

// A brush that is gone is skipped but still uses up its number, so the indexes match positions in
// the vector. Trail indexes run downwards: the third brush gets index 2 and trail index -2.
void PelorinPlayerPickupController::UpdateIndexes(int num) {
  for (std::size_t i = 0; i < _brushSegments.size(); ++i) {
    if (PelorinBrushSegment* brush = _brushSegments[i].get()) {
      brush->SetSegmentIndex(static_cast<int>(i));
      brush->SetTrailIndex(-static_cast<int>(i));
    }
  }
}

PelorinBrushSegment* PelorinPlayerPickupController::FindBrushWithColor(ColorTypeEnum type) {
  for (auto& b : _brushSegments)
    if (b && b->ColorType == type) return b.get();
  return nullptr;
}

// Returns bare pointers in stack order. They do not keep the brushes alive, so a caller should not
// hold them across a removal or a shot.
std::vector<PelorinBrushSegment*> PelorinPlayerPickupController::FindAllBrushWithColor(ColorTypeEnum type) {
  std::vector<PelorinBrushSegment*> out;
  for (auto& b : _brushSegments)
    if (b && b->ColorType == type) out.push_back(b.get());
  return out;
}

void PelorinPlayerPickupController::LateUpdate() {
  // When the brushes are the player's body there is no handle to move; otherwise the handle needs
  // a living first brush to follow.
  if (_useBrush || _brushSegments.empty() || !_brushHandle || !_brushSegments.front()) return;
  engine::Transform* handle = _brushHandle.get();
  engine::Vector3 p = handle->position();
  engine::Vector3 goal(_brushSegments.front()->transform()->position().x, p.y, p.z);
  // Only x is chased, as the goal reuses the handle's own y and z. A frame of 0.02 seconds closes
  // a fifth of the gap.
  handle->set_position(engine::Vector3::Lerp(p, goal, engine::Time::deltaTime() * 10.0f));
}

ENGINE_REGISTER_TYPE(PelorinPlayerPickupController) {
  using C = PelorinPlayerPickupController;
  // The stack and _useBrush are not registered; Setup fills them for each run.
  type.Base<engine::Behaviour>();
  type.Field("SegmentTemplate", &C::SegmentTemplate);
  type.Field("_brushHandle", &C::_brushHandle);
  type.Field("_brushSegmentHolder", &C::_brushSegmentHolder);
  type.Field("_rotY", &C::_rotY);
  type.Field("_maxRowBrushNumber", &C::_maxRowBrushNumber);
  type.Field("_segmentXPadding", &C::_segmentXPadding);
  type.Field("_segmentZPadding", &C::_segmentZPadding);
  type.Field("OnPickup", &C::OnPickup);
  type.Field("OnRemoveSegment", &C::OnRemoveSegment);
}
