// One brush of the painting runner's stack.
#include "shipped/painting_runner/PelorinBrushSegment.h"

#include "components/particles/ParticleSystemEmit.h"
#include "core/utilities/RenderUtilityZyr.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "shipped/painting_runner/PelorinPickup.h"
#include "shipped/painting_runner/PelorinPlayerPickupController.h"

namespace {
// Runs a single brush from waking to removal. Awake hides it at zero scale and chooses a model,
// SetSegment colours that model and starts its growth, and later calls move it, shoot it, play its
// stroke or remove it. Timed changes are routines that advance once per frame; starting a growth
// or a move stops the previous one. Awake has to come before SetSegment, because it caches the
// trail, the renderer and the full scale used there. Trigger contacts go to the owning
// PelorinPlayerPickupController, and `_isDestroyed`, set by an obstacle, ends moves and further
// contacts.
const engine::Quaternion kForward = engine::Quaternion::Euler(0, 180, 0);
// Without a curve the weight is `t` itself, so the animation runs linearly. Callers pass elapsed
// time over duration, for example 0.125 / 0.5 = 0.25.
float Weight(const engine::AnimationCurvePtr& curve, float t) { return curve ? curve->Evaluate(t) : t; }
}  // namespace

void PelorinBrushSegment::Awake() {
  if (!MyTransform) MyTransform = engine::Ref<engine::Transform>(transform());
  // Read before the scale is zeroed; the other way round, growth would have zero as its target.
  _initScale = transform()->localScale();
  transform()->set_localScale(engine::Vector3(0, 0, 0));
  engine::Transform* root = MyTransform.get();
  // The last child is left out: four children give `models` = 3, and the draw below picks index 0,
  // 1 or 2.
  const int models = root->childCount() - 1;
  if (models < 1) {
    engine::Log::Error(
        "PelorinBrushSegment - '" + gameObject()->name() +
            "' needs at least two children (models and a last one never chosen); it has no model",
        this);
    // The brush stays usable after this return: SetSegment finds no trail or renderer to colour,
    // but still grows and turns it.
    return;
  }
  // Switched off together first, so just the chosen model shows whatever state the template saved.
  for (int i = 0; i < models; ++i) root->GetChild(i)->gameObject()->SetActive(false);
  engine::Transform* model = root->GetChild(engine::Random::Range(0, models));
  model->gameObject()->SetActive(true);
  _randomBrushModelTransform = engine::Ref<engine::Transform>(model);
  if (model->childCount() == 0) return;
  engine::Transform* first = model->GetChild(0);
  _myTrail = engine::Ref<engine::TrailRenderer>(
      first->gameObject()->GetComponentInChildren<engine::TrailRenderer>(true));
  if (_useSkinnedRend)
    _mySkinnedMeshRenderer =
        engine::Ref<engine::SkinnedMeshRenderer>(first->GetComponent<engine::SkinnedMeshRenderer>());
  else
    _myMeshRenderer = engine::Ref<engine::MeshRenderer>(first->GetComponent<engine::MeshRenderer>());
}

// May be repeated on the same brush: it recolours the parts Awake found, skips those it did not,
// and restarts growth from the current scale.
void PelorinBrushSegment::SetSegment(PelorinPlayerPickupController* stack, engine::Color color,
                                     ColorTypeEnum type, bool instantScaleUp, int segIndex, bool isBrush) {
  _playerPickupController = engine::Ref<PelorinPlayerPickupController>(stack);
  SegmentIndex = segIndex;
  ColorType = type;
  _brushColor = color;
  if (engine::TrailRenderer* trail = _myTrail.get()) {
    trail->set_startColor(color);
    trail->set_endColor(color);
    // Negated so that trails of brushes further down the stack draw beneath earlier ones: index 3
    // gets order -3.
    trail->set_sortingOrder(-segIndex);
    if (engine::Material* m = trail->material()) m->SetColor("_TintColor", color);
  }
  if (_useSkinnedRend) {
    if (engine::SkinnedMeshRenderer* r = _mySkinnedMeshRenderer.get()) {
      std::vector<engine::Material*> mats = r->materials();
      // Slots 1 and 2 take the brush colour and slot 0 keeps its own; a mesh with two materials
      // has just slot 1 coloured.
      for (std::size_t i = 1; i < mats.size() && i <= 2; ++i)
        if (mats[i]) mats[i]->SetColor("_DiffuseColor", color);
    }
  } else if (engine::MeshRenderer* r = _myMeshRenderer.get()) {
    if (engine::Material* m = r->material()) m->SetColor("_DiffuseColor", color);
  }
  // Two growth routines would both write the scale, so the old one goes first.
  StopRoutine(_growCRT);
  _growCRT = StartRoutine(GrowSegmentCRT(instantScaleUp));
  // A brush faces `kForward`; otherwise the stack's rotation transform decides, and without one
  // the rotation is left as it is.
  if (isBrush)
    transform()->set_rotation(kForward);
  else if (stack && stack->GetRotTransform())
    transform()->set_rotation(stack->GetRotTransform()->rotation());
}

// Replaces the order SetSegment gave the trail. The index is used as passed, not negated.
void PelorinBrushSegment::SetTrailIndex(int index) {
  if (engine::TrailRenderer* trail = _myTrail.get()) trail->set_sortingOrder(index);
}

engine::Routine PelorinBrushSegment::GrowSegmentCRT(bool instantScaleUp) {
  if (instantScaleUp) {
    transform()->set_localScale(_initScale);
    co_return;
  }
  // Starting from the present scale rather than zero lets a restarted growth continue without a
  // jump.
  const engine::Vector3 start = transform()->localScale();
  float t = 0;
  while (t < _scaleDuration) {
    transform()->set_localScale(
        engine::Vector3::Lerp(start, _initScale, Weight(ScaleUpCurve, t / _scaleDuration)));
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  // The loop ends without writing the final value, so it is set exactly here. This also covers a
  // zero duration, where the loop body and its division are skipped.
  transform()->set_localScale(_initScale);
}

// Eases the rotation back by a share of what remains: a 0.02 s frame covers 0.2 of it. It pauses
// during a shot so that it does not work against the turn made in ShootCRT.
void PelorinBrushSegment::LateUpdate() {
  if (!_holdForwardRotation || _isShooting) return;
  engine::Quaternion r = transform()->rotation();
  if (r == kForward) return;
  transform()->set_rotation(engine::Quaternion::Slerp(r, kForward, engine::Time::deltaTime() * 10.0f));
}

// The replacement move starts from wherever the stopped one left the brush.
void PelorinBrushSegment::MoveSegmentToNewPositionNew(float posX, float posZ) {
  StopRoutine(moveCRT);
  moveCRT = StartRoutine(MoveToNewPosition(posX, posZ));
}

engine::Routine PelorinBrushSegment::MoveToNewPosition(float posX, float posZ) {
  engine::Transform* t = transform();
  const float startX = t->localPosition().x;
  const float startZ = t->localPosition().z;
  float e = 0;
  while (e < _moveDuration) {
    // Checked after each wait, since an obstacle can take the brush between two frames.
    if (_isDestroyed) co_return;
    const float w = Weight(MoveCurve, e / _moveDuration);
    // y is read afresh every frame so that vertical motion from elsewhere, such as the position
    // punch of the stroke, is kept; x and z are computed from the fixed start.
    engine::Vector3 p = t->localPosition();
    t->set_localPosition(engine::Vector3(startX + (posX - startX) * w, p.y, startZ + (posZ - startZ) * w));
    e += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  if (_isDestroyed) co_return;
  engine::Vector3 p = t->localPosition();
  t->set_localPosition(engine::Vector3(posX, p.y, posZ));
}

void PelorinBrushSegment::RemoveSegment() {
  if (_destroyOnRemove) {
    engine::Log::Info("22222", this);
    StartRoutine(RemoveSegmentCRT());
    return;
  }
  engine::Log::Info("11111", this);
  // The move's target is in the old parent's local space, so it must not go on after the change of
  // parent.
  StopRoutine(moveCRT);
  if (PelorinPlayerPickupController* stack = _playerPickupController.get())
    MyTransform->SetParent(stack->transform(), true);
}

// Stops growth first, as both routines write the scale, then shrinks from the current size, so a
// half-grown brush does not jump to full size. The object is destroyed once the shrink is over.
engine::Routine PelorinBrushSegment::RemoveSegmentCRT() {
  StopRoutine(_growCRT);
  const engine::Vector3 start = transform()->localScale();
  float t = 0;
  while (t < _scaleDuration) {
    transform()->set_localScale(
        engine::Vector3::Lerp(start, engine::Vector3(0, 0, 0), Weight(ScaleDownCurve, t / _scaleDuration)));
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  engine::Destroy(gameObject());
}

// The trail is switched off before the flight so that the brush does not draw a streak on its way.
void PelorinBrushSegment::ShootTowards(engine::Vector3 point) {
  if (engine::TrailRenderer* trail = _myTrail.get()) trail->set_enabled(false);
  StartRoutine(ShootCRT(point));
}

// Runs three phases in turn: a 0.3 s lift of 2 units, a turn towards the point, then the flight.
// With the default durations that is about 0.3 + 0.2 + 0.5 = 1 second.
engine::Routine PelorinBrushSegment::ShootCRT(engine::Vector3 point) {
  _isShooting = true;
  engine::Transform* root = MyTransform ? MyTransform.get() : transform();
  engine::Transform* model = _randomBrushModelTransform ? _randomBrushModelTransform.get() : root;
  const engine::Vector3 liftStart = model->position();
  const engine::Vector3 liftEnd = liftStart + engine::Vector3(0, 2, 0);
  float t = 0;
  while (t < 0.3f) {
    root->set_position(engine::Vector3::Lerp(liftStart, liftEnd, t / 0.3f));
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  t = 0;
  while (t < _endRotateDuration) {
    const engine::Quaternion look = engine::Quaternion::LookRotation(point - model->position());
    // The blend starts from the current rotation, so it closes in faster than linearly: fractions
    // of 0.5 and then 0.75 leave 0.125 of the angle.
    model->set_rotation(engine::Quaternion::Slerp(model->rotation(), look, t / _endRotateDuration));
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  const engine::Vector3 flightStart = model->position();
  t = 0;
  while (t < _shootDuration) {
    root->set_position(engine::Vector3::Lerp(flightStart, point, Weight(ShootCurve, t / _shootDuration)));
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  // Lands exactly on the point, which the last frame of the loop falls short of.
  root->set_position(point);
}

// The template is held as a Ref so that PlayVFX can look it up again after each wait.
void PelorinBrushSegment::PlayStrokeAnimation(ParticleSystemEmit* splashEmit,
                                              std::function<void()> onAnimationEndAction) {
  StartRoutine(
      PlayAnimationCRT(engine::Ref<ParticleSystemEmit>(splashEmit), std::move(onAnimationEndAction)));
}

// Splashes run in their own routine beside the two punches. They come at about 0.5 s and 1 s, well
// before the callback at 2 s.
engine::Routine PelorinBrushSegment::PlayAnimationCRT(engine::Ref<ParticleSystemEmit> splashEmit,
                                                      std::function<void()> onAnimationEndAction) {
  StartRoutine(PlayVFX(splashEmit));
  engine::Tweens::BlendablePunchRotation(transform(), engine::Vector3(15, 0, 0), 2.0f, 2, 1.0f);
  engine::Tweens::PunchPosition(transform(), engine::Vector3(0, 0.5f, 0), 2.0f, 2, 1.0f, false);
  co_await engine::WaitForSeconds(2.0f);
  if (onAnimationEndAction) onAnimationEndAction();
}

engine::Routine PelorinBrushSegment::PlayVFX(engine::Ref<ParticleSystemEmit> splashEmit) {
  for (int i = 0; i < 2; ++i) {
    co_await engine::WaitForSeconds(0.5f);
    ParticleSystemEmit* emitTemplate = splashEmit.get();
    // Skips just this splash; the loop still waits and looks again for the second.
    if (!emitTemplate) continue;
    engine::GameObject* copy = engine::Instantiate(emitTemplate->gameObject(), transform()->position(),
                                                   engine::Quaternion::identity(), transform());
    auto* emit = copy->GetComponent<ParticleSystemEmit>();
    // Coloured before emitting, because a start colour applies to particles as they are born.
    if (emit && emit->PS) ParticleSystemUtilityZyr::SetStartColor(emit->PS.get(), _brushColor);
    ParticleSystemEmit* childEmit = nullptr;
    if (copy->transform()->childCount() > 0)
      childEmit = copy->transform()->GetChild(0)->GetComponent<ParticleSystemEmit>();
    if (childEmit && childEmit->PS) ParticleSystemUtilityZyr::SetStartColor(childEmit->PS.get(), _brushColor);
    if (emit) emit->Emit();
    if (childEmit) childEmit->Emit();
    // The delay leaves the particles time to play. The copy is a child of the brush, so it goes
    // earlier if the brush is destroyed.
    engine::Destroy(copy, 5.0f);
  }
}

void PelorinBrushSegment::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  if (other->CompareTag("Obstacle") && !_isDestroyed) {
    // Set before the stack is told, so a further contact during that call is not counted again. It
    // also makes the pickup branch below skip this brush.
    _isDestroyed = true;
    if (PelorinPlayerPickupController* stack = _playerPickupController.get())
      stack->RemoveSegment(SegmentIndex, other);
    OnObstacleHit.Invoke(SegmentIndex);
  }
  if (other->CompareTag("Pickup") && !_isDestroyed) {
    engine::Log::Info("增加染料1", this);
    PelorinPickup* pickup = other->GetComponent<PelorinPickup>();
    // The collider may sit on a child of the pickup object, so its parents are searched too.
    if (!pickup) pickup = other->gameObject()->GetComponentInParent<PelorinPickup>();
    // A pickup counts once: a second brush touching it in the same step finds it collected.
    if (!pickup || pickup->IsPickedUp()) return;
    engine::Log::Info("增加染料2", this);
    pickup->Pickup();
    engine::Log::Info("增加染料3", this);
    if (PelorinPlayerPickupController* stack = _playerPickupController.get())
      stack->AddSegment(pickup, false);
    engine::Log::Info("增加染料4", this);
    OnPickup.Invoke(engine::Ref<PelorinPickup>(pickup));
    engine::Log::Info("增加染料5", this);
  }
}

// Registers the tunable settings and the two events. State made at run time, such as `_initScale`,
// `_brushColor` and `_isDestroyed`, is not listed.
ENGINE_REGISTER_TYPE(PelorinBrushSegment) {
  using C = PelorinBrushSegment;
  type.Base<engine::Behaviour>();
  type.Field("MyTransform", &C::MyTransform);
  type.Field("_useSkinnedRend", &C::_useSkinnedRend);
  type.Field("_holdForwardRotation", &C::_holdForwardRotation);
  type.Field("_destroyOnRemove", &C::_destroyOnRemove);
  type.Field("ScaleUpCurve", &C::ScaleUpCurve);
  type.Field("ScaleDownCurve", &C::ScaleDownCurve);
  type.Field("MoveCurve", &C::MoveCurve);
  type.Field("ShootCurve", &C::ShootCurve);
  type.Field("_scaleDuration", &C::_scaleDuration);
  type.Field("_moveDuration", &C::_moveDuration);
  type.Field("_shootDuration", &C::_shootDuration);
  type.Field("_endRotateDuration", &C::_endRotateDuration);
  type.Field("OnObstacleHit", &C::OnObstacleHit);
  type.Field("OnPickup", &C::OnPickup);
}
