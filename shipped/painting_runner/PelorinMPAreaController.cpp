// The painting runner's end area and its multiplier blocks.
#include "shipped/painting_runner/PelorinMPAreaController.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RichText.h"
#include "shipped/painting_runner/PelorinBrushSegment.h"
#include "shipped/painting_runner/PelorinLogicController.h"
#include "shipped/painting_runner/PelorinPaintingController.h"
#include "shipped/painting_runner/PelorinPlayerPickupController.h"

namespace {
// A null object is skipped, so an end area with no panel or picture assigned still sets up and
// tears down.
void Show(engine::GameObject* go, bool value) {
  if (go) go->SetActive(value);
}
}  // namespace

void PelorinMPAreaController::Setup() {
  // Looked up again at each set-up, because the player belongs to the level; the blocks below
  // receive this same reference. If no player is found the blocks get null and none of them can be
  // passed.
  _pickupController =
      engine::Ref<PelorinPlayerPickupController>(engine::FindObjectOfType<PelorinPlayerPickupController>());
  auto logic = PelorinLogicController::Instance();
  // Copied rather than read again at tear-down, since `UseThrowingEnd` may have changed by then
  // and the wrong half would be hidden. Without a logic controller the throwing end is used.
  _setUpThrowingEnd = !logic || logic->UseThrowingEnd;
  engine::GameObject* painting = PaintingController ? PaintingController->gameObject() : nullptr;
  if (_setUpThrowingEnd) {
    Show(painting, true);
    Show(ThrowPanel.get(), true);
    // Hidden blocks are neither reset nor subscribed to, so the early return leaves no listeners
    // for `Unsetup` to remove.
    for (auto& block : EndAreaBlocks)
      if (block) block->gameObject()->SetActive(false);
    return;
  }
  Show(painting, false);
  Show(ThrowPanel.get(), false);
  for (auto& block : EndAreaBlocks)
    if (block) block->gameObject()->SetActive(true);
  for (auto& block : EndAreaBlocks) {
    if (!block) continue;
    // The same block objects serve level after level, so the pass of an earlier level has to be
    // forgotten before the player arrives. Otherwise the block would ignore both its enter and its
    // exit.
    block->_isPassed = false;
    block->SetBlock();
    block->Setup(this, _pickupController.get());
    // The listeners capture a Ref that is tested at each call, instead of a bare `this`.
    engine::Ref<PelorinMPAreaController> self(this);
    block->OnPassMultiplier.AddListener([self](int ind) {
      if (self) self->PassMultiplier(ind);
    });
    block->OnLostMultiplier.AddListener([self](int ind) {
      if (self) self->LoseMultiplier(ind);
    });
  }
}

void PelorinMPAreaController::Unsetup(bool isQuittingGameplay) {
  // Goes by the type stored in `Setup`, so each branch undoes exactly what its counterpart showed
  // or connected.
  if (_setUpThrowingEnd) {
    Show(ThrowPanel.get(), false);
    Show(PaintingController ? PaintingController->gameObject() : nullptr, false);
    return;
  }
  for (auto& block : EndAreaBlocks) {
    if (!block) continue;
    // `Setup` adds a new pair of listeners each time it runs. If they stayed, one passed block
    // would raise `OnMPPass` twice in the second multiplier level and three times in the third.
    // Listeners that other code put on the block go too, so lasting subscribers belong on the
    // area's own events.
    block->OnLostMultiplier.RemoveAllListeners();
    block->OnPassMultiplier.RemoveAllListeners();
  }
  for (auto& block : EndAreaBlocks)
    if (block) block->gameObject()->SetActive(false);
}

// The number is relayed unchanged. The blocks send 0 for a pass and for a loss alike, so a
// receiver learns the outcome from which event fired, not from `ind`.
void PelorinMPAreaController::PassMultiplier(int ind) { OnMPPass.Invoke(ind); }

void PelorinMPAreaController::LoseMultiplier(int ind) { OnCantPass.Invoke(ind); }

void PelorinMPAreaBlock::Setup(PelorinMPAreaController* area, PelorinPlayerPickupController* stack) {
  _MPAreaController = engine::Ref<PelorinMPAreaController>(area);
  _pickupController = engine::Ref<PelorinPlayerPickupController>(stack);
}

void PelorinMPAreaBlock::SetBlock() {
  // A `MultiplierNumber` of 3 is shown as "X3".
  if (engine::RichText* label = _multiplierNumberText.get())
    label->set_text("X" + std::to_string(MultiplierNumber));
  if (engine::Transform* quad = _quadToScale.get()) {
    quad->set_localScale(_startScale);
    if (auto* r = quad->GetComponent<engine::MeshRenderer>())
      if (engine::Material* m = r->material()) m->SetColor("_DiffuseColor", Color);
  }
  for (auto& border : _borders)
    if (border)
      if (engine::Material* m = border->material()) m->SetColor("_DiffuseColor", Color);
}

void PelorinMPAreaBlock::Unsetup() {
  if (engine::Transform* quad = _quadToScale.get()) quad->set_localScale(_startScale);
}

// Grows the quad over `_scaleDuration` seconds, one step per frame. With the default 0.5 s, a
// frame at t = 0.25 evaluates the curve at 0.5; without a curve that fraction is itself the
// weight, giving the midpoint of the two scales.
engine::Routine PelorinMPAreaBlock::ScaleQuad() {
  float t = 0;
  while (t < _scaleDuration) {
    // Fetched anew in each frame, as the quad may disappear while the routine is suspended.
    if (engine::Transform* quad = _quadToScale.get()) {
      const float w = ScaleCurve ? ScaleCurve->Evaluate(t / _scaleDuration) : t / _scaleDuration;
      quad->set_localScale(engine::Vector3::Lerp(_startScale, _endScale, w));
    }
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  // The loop stops at the first t past the duration without drawing it, so the exact end scale is
  // written here. A duration of 0 or less skips the loop, and with it the division, and lands here
  // at once.
  if (engine::Transform* quad = _quadToScale.get()) quad->set_localScale(_endScale);
}

void PelorinMPAreaBlock::OnTriggerEnter(engine::Collider* other) {
  // The `_isPassed` test keeps a second "Player" collider, or a second entry, from costing another
  // brush.
  if (!other || !other->CompareTag("Player") || _isPassed) return;
  PelorinPlayerPickupController* stack = _pickupController.get();
  PelorinBrushSegment* brush = stack ? stack->FindBrushWithColor(BlockColorType) : nullptr;
  // Without a matching brush the block stays unpassed and silent; the loss is reported when the
  // player leaves it.
  if (!brush) return;
  StartRoutine(ScaleQuad());
  stack->RemoveSegment(brush->SegmentIndex, nullptr);
  // Set before the event, so listeners already see the block as passed and the later exit reports
  // no loss.
  _isPassed = true;
  OnPassMultiplier.Invoke(0);
}

void PelorinMPAreaBlock::OnTriggerExit(engine::Collider* other) {
  if (!other || !other->CompareTag("Player") || _isPassed) return;
  OnLostMultiplier.Invoke(0);
}

ENGINE_REGISTER_TYPE(PelorinMPAreaController) {
  using C = PelorinMPAreaController;
  type.Base<GameplayBehaviourBase>();
  type.Field("EndPosition", &C::EndPosition);
  type.Field("EndPositionThrow", &C::EndPositionThrow);
  type.Field("ThrowPanel", &C::ThrowPanel);
  type.Field("PaintingController", &C::PaintingController);
  type.Field("EndAreaBlocks", &C::EndAreaBlocks);
  type.Field("OnMPPass", &C::OnMPPass);
  type.Field("OnCantPass", &C::OnCantPass);
  type.Method("PassMultiplier", &C::PassMultiplier);
  type.Method("LoseMultiplier", &C::LoseMultiplier);
}

// `_isPassed` and the two controller references are left out, since the area assigns them at each
// multiplier set-up.
ENGINE_REGISTER_TYPE(PelorinMPAreaBlock) {
  using C = PelorinMPAreaBlock;
  type.Base<engine::Behaviour>();
  type.Field("_quadToScale", &C::_quadToScale);
  type.Field("_multiplierNumberText", &C::_multiplierNumberText);
  type.Field("_borders", &C::_borders);
  type.Field("MultiplierNumber", &C::MultiplierNumber);
  type.Field("Color", &C::Color);
  type.Field("BlockColorType", &C::BlockColorType);
  type.Field("ScaleCurve", &C::ScaleCurve);
  type.Field("_scaleDuration", &C::_scaleDuration);
  type.Field("_startScale", &C::_startScale);
  type.Field("_endScale", &C::_endScale);
  type.Field("OnPassMultiplier", &C::OnPassMultiplier);
  type.Field("OnLostMultiplier", &C::OnLostMultiplier);
}
