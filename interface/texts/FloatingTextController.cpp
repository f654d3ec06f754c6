// The pooled pop-up service: the twelve request forms, the full operations and the pool round trip.
#include "interface/texts/FloatingTextController.h"

#include <vector>

#include "core/base/SceneSingleton.h"
#include "core/singletons/Pool.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"
#include "interface/views/TextDisplayProvider.h"

using Mover = FloatingTextController::Mover;
using engine::Vector3;

engine::Ref<FloatingTextController> FloatingTextController::Instance() {
  return SceneSingleton<FloatingTextController>::Find();
}

// --- Units ---------------------------------------------------------------------------------------

Vector3 FloatingTextController::SampleRectTransformPosition(engine::RectTransform* rt) const {
  return rt ? rt->position() : Vector3{};
}

// Only the x scale is used, for all three components, so the canvas is taken to be scaled evenly.
// With a scale of 0.5, (960, 540) becomes (480, 270). Without a canvas the point is returned
// unchanged, whereas the normalized conversion returns zero.
Vector3 FloatingTextController::ConvertFromHDToCurrentScreenSpacePosition(const Vector3& p) const {
  return ScreenSpaceCanvasRectTransform ? p * ScreenSpaceCanvasRectTransform->localScale().x : p;
}

// Each component is a fraction of the canvas rect, brought to its current scale; z is dropped. On
// a 1920 by 1080 rect with scale 0.5, (0.5, 0.1) becomes (0.5 * 1920 * 0.5, 0.1 * 1080 * 0.5) =
// (480, 54).
Vector3 FloatingTextController::ConvertFromNormalizedToCurrentScreenSpacePosition(const Vector3& n) const {
  if (!ScreenSpaceCanvasRectTransform) return {};
  const engine::Rect r = ScreenSpaceCanvasRectTransform->rect();
  const Vector3& scale = ScreenSpaceCanvasRectTransform->localScale();
  return {n.x * r.width * scale.x, n.y * r.height * scale.y, 0.0f};
}

// Screen defaults are kept as fractions and converted at each request, so they follow the present
// canvas size. World defaults are used as they stand.
Vector3 FloatingTextController::StartOffset(bool screen) const {
  return screen ? ConvertFromNormalizedToCurrentScreenSpacePosition(
                      DefaultScreenSpaceStartPositionOffsetNormalized)
                : DefaultWorldSpaceStartPositionOffset;
}

// Has no influence on the end that `Spawn` works out from start plus delta, but is handed to the
// mover in every case.
Vector3 FloatingTextController::EndOffset(bool screen) const {
  return screen ? ConvertFromNormalizedToCurrentScreenSpacePosition(
                      DefaultScreenSpaceEndPositionOffsetNormalized)
                : DefaultWorldSpaceEndPositionOffset;
}

// The default travel, which decides the end for requests that name no end of their own.
Vector3 FloatingTextController::Delta(bool screen) const {
  return screen ? ConvertFromNormalizedToCurrentScreenSpacePosition(
                      DefaultScreenSpaceDeltaPositionOffsetNormalized)
                : DefaultWorldSpaceDeltaPositionOffset;
}

// --- Checks --------------------------------------------------------------------------------------

engine::GameObject* FloatingTextController::Usable(bool screen, engine::GameObject* prefab,
                                                   const char* operation) const {
  // An explicit template wins over the default of the chosen space. The checks are made on the
  // template before the pool is touched, so a refused request leaves no instance behind.
  engine::GameObject* chosen = prefab ? prefab
                                      : (screen ? DefaultScreenSpaceFloatingTextPrefab.get()
                                                : DefaultWorldSpaceFloatingTextPrefab.get());
  const std::string head = std::string("FloatingTextController - ") + operation + ": ";
  if (!chosen) {
    engine::Log::Error(
        head + "no template given and " +
            (screen ? "DefaultScreenSpaceFloatingTextPrefab" : "DefaultWorldSpaceFloatingTextPrefab") +
            " is not set; nothing spawned",
        this);
    return nullptr;
  }
  const char* missing = nullptr;
  // Only the first thing missing is reported. `Spawn` uses the mover of the new instance without a
  // null check and relies on this test having passed. The canvas is required for screen requests
  // alone, since their offsets are converted through it.
  if (!chosen->GetComponent<GenericPositioningController>())
    missing = "has no GenericPositioningController";
  else if (!chosen->GetComponent<TextDisplayProvider>())
    missing = "has no TextDisplayProvider";
  else if (screen && !ScreenSpaceCanvasRectTransform)
    missing = "needs ScreenSpaceCanvasRectTransform, which is not set";
  if (missing) {
    engine::Log::Error(head + "template " + chosen->name() + " " + missing + "; nothing spawned", this);
    return nullptr;
  }
  return chosen;
}

// Yields the position of the scene's default start, or nothing after logging an error. The
// template is looked up only to name it in that message; whether it can be used is checked later,
// by `Usable`.
std::optional<Vector3> FloatingTextController::DefaultStart(bool screen, engine::GameObject* prefab) const {
  engine::Transform* start = screen
                                 ? static_cast<engine::Transform*>(DefaultScreenSpaceStartRectTransform.get())
                                 : DefaultWorldSpaceStartTransform.get();
  if (start) return start->position();
  engine::GameObject* chosen = prefab ? prefab
                                      : (screen ? DefaultScreenSpaceFloatingTextPrefab.get()
                                                : DefaultWorldSpaceFloatingTextPrefab.get());
  engine::Log::Error(
      std::string("FloatingTextController - ") +
          (screen ? "SpawnScreenSpaceFloatingText" : "SpawnWorldSpaceFloatingText") + ": template " +
          (chosen ? chosen->name() : std::string("(none)")) + " needs " +
          (screen ? "DefaultScreenSpaceStartRectTransform" : "DefaultWorldSpaceStartTransform") +
          ", which is not set; nothing spawned",
      this);
  return std::nullopt;
}

// --- Screen-space forms --------------------------------------------------------------------------

Mover FloatingTextController::SpawnScreenSpaceFloatingText(const std::string& text,
                                                           engine::GameObject* prefab) {
  const std::optional<Vector3> start = DefaultStart(true, prefab);
  // An empty handle tells the caller that nothing was spawned.
  if (!start) return {};
  return SpawnScreenSpaceFloatingText(text, *start, prefab);
}

Mover FloatingTextController::SpawnScreenSpaceFloatingText(const std::string& text,
                                                           const Vector3& startPosition,
                                                           engine::GameObject* prefab) {
  // No end is given, so the end is start plus delta, with the start offset already in the start.
  // From (100, 200) with start offset (0, 10) and delta (0, 50) the text runs from (100, 210) to
  // (100, 260).
  return SpawnScreenSpaceFloatingTextFull(
      text, prefab, nullptr, nullptr, DefaultScreenSpaceParentRectTransform.get(), startPosition,
      StartOffset(true), std::nullopt, EndOffset(true), true, Delta(true));
}

Mover FloatingTextController::SpawnScreenSpaceFloatingText(const std::string& text,
                                                           const Vector3& startPosition,
                                                           const Vector3& endPosition,
                                                           engine::GameObject* prefab) {
  // The end is passed as a distance from the start, so the start offset shifts both ends and the
  // travel keeps its length. From (0, 0) to (0, 100) with start offset (0, 20), the run goes from
  // (0, 20) to (0, 120). The end offset does not enter this sum.
  return SpawnScreenSpaceFloatingTextFull(
      text, prefab, nullptr, nullptr, DefaultScreenSpaceParentRectTransform.get(), startPosition,
      StartOffset(true), std::nullopt, EndOffset(true), true, endPosition - startPosition);
}

Mover FloatingTextController::SpawnScreenSpaceFloatingText(const std::string& text,
                                                           engine::RectTransform* startTransform,
                                                           engine::RectTransform* endTransform,
                                                           engine::GameObject* prefab) {
  // Both ends come from transforms, each with its own offset. A null transform has no position to
  // fall back on here, so that end lies at the origin plus its offset.
  return SpawnScreenSpaceFloatingTextFull(
      text, prefab, startTransform, endTransform, DefaultScreenSpaceParentRectTransform.get(), std::nullopt,
      StartOffset(true), std::nullopt, EndOffset(true), false, Delta(true));
}

Mover FloatingTextController::SpawnScreenSpaceFloatingText(const std::string& text,
                                                           const Vector3& startPosition,
                                                           engine::RectTransform* endTransform,
                                                           engine::GameObject* prefab) {
  // The start is a fixed point and the end a transform. As the end is not derived from the start,
  // the end offset applies and the delta is only passed on to the mover.
  return SpawnScreenSpaceFloatingTextFull(
      text, prefab, nullptr, endTransform, DefaultScreenSpaceParentRectTransform.get(), startPosition,
      StartOffset(true), std::nullopt, EndOffset(true), false, Delta(true));
}

Mover FloatingTextController::SpawnScreenSpaceFloatingText(const std::string& text,
                                                           engine::RectTransform* startTransform,
                                                           const Vector3& endPosition,
                                                           engine::GameObject* prefab) {
  // The reverse mix: the start comes from a transform and the end is a fixed point, to which the
  // end offset is added.
  return SpawnScreenSpaceFloatingTextFull(
      text, prefab, startTransform, nullptr, DefaultScreenSpaceParentRectTransform.get(), std::nullopt,
      StartOffset(true), endPosition, EndOffset(true), false, Delta(true));
}

// --- World-space forms ---------------------------------------------------------------------------

Mover FloatingTextController::SpawnWorldSpaceFloatingText(const std::string& text,
                                                          engine::GameObject* prefab) {
  // As in screen space, the default start is resolved first and the request then goes through the
  // form with a start position. The offset is added once, in `Spawn`.
  const std::optional<Vector3> start = DefaultStart(false, prefab);
  if (!start) return {};
  return SpawnWorldSpaceFloatingText(text, *start, prefab);
}

Mover FloatingTextController::SpawnWorldSpaceFloatingText(const std::string& text,
                                                          const Vector3& startPosition,
                                                          engine::GameObject* prefab) {
  // The end follows from the start and the default world delta, without any conversion through the
  // canvas.
  return SpawnWorldSpaceFloatingTextFull(
      text, prefab, nullptr, nullptr, DefaultWorldSpaceParentTransform.get(), startPosition,
      StartOffset(false), std::nullopt, EndOffset(false), true, Delta(false));
}

Mover FloatingTextController::SpawnWorldSpaceFloatingText(const std::string& text,
                                                          const Vector3& startPosition,
                                                          const Vector3& endPosition,
                                                          engine::GameObject* prefab) {
  // As in the screen form, the difference is passed as a delta, so a start offset moves the whole
  // path and leaves its length unchanged.
  return SpawnWorldSpaceFloatingTextFull(
      text, prefab, nullptr, nullptr, DefaultWorldSpaceParentTransform.get(), startPosition,
      StartOffset(false), std::nullopt, EndOffset(false), true, endPosition - startPosition);
}

Mover FloatingTextController::SpawnWorldSpaceFloatingText(const std::string& text,
                                                          engine::Transform* startTransform,
                                                          engine::Transform* endTransform,
                                                          engine::GameObject* prefab) {
  // Offsets are added to the transforms' positions at the moment of the request. The transforms
  // are also handed to the mover, together with flags saying that they are in use.
  return SpawnWorldSpaceFloatingTextFull(
      text, prefab, startTransform, endTransform, DefaultWorldSpaceParentTransform.get(), std::nullopt,
      StartOffset(false), std::nullopt, EndOffset(false), false, Delta(false));
}

Mover FloatingTextController::SpawnWorldSpaceFloatingText(const std::string& text,
                                                          const Vector3& startPosition,
                                                          engine::Transform* endTransform,
                                                          engine::GameObject* prefab) {
  // A null end transform leaves the end at the world origin plus the end offset, not at the start.
  return SpawnWorldSpaceFloatingTextFull(
      text, prefab, nullptr, endTransform, DefaultWorldSpaceParentTransform.get(), startPosition,
      StartOffset(false), std::nullopt, EndOffset(false), false, Delta(false));
}

Mover FloatingTextController::SpawnWorldSpaceFloatingText(const std::string& text,
                                                          engine::Transform* startTransform,
                                                          const Vector3& endPosition,
                                                          engine::GameObject* prefab) {
  // The start transform decides the start; the given end is taken as a world point with the end
  // offset added.
  return SpawnWorldSpaceFloatingTextFull(
      text, prefab, startTransform, nullptr, DefaultWorldSpaceParentTransform.get(), std::nullopt,
      StartOffset(false), endPosition, EndOffset(false), false, Delta(false));
}

// --- Full operations -----------------------------------------------------------------------------

Mover FloatingTextController::SpawnScreenSpaceFloatingTextFull(
    const std::string& text, engine::GameObject* prefab, engine::RectTransform* startTransform,
    engine::RectTransform* endTransform, engine::RectTransform* rootTransform,
    std::optional<Vector3> startPosition, std::optional<Vector3> startPositionOffset,
    std::optional<Vector3> endPosition, std::optional<Vector3> endPositionOffset, bool useOffsetFromStart,
    std::optional<Vector3> deltaPositionOffset) {
  // The rect transforms are passed on as plain transforms. `Spawn` casts them back when `screen`
  // is true, which is valid only because that value is passed together with arguments typed as
  // here.
  return Spawn(true, text, prefab, startTransform, endTransform, rootTransform, startPosition,
               startPositionOffset, endPosition, endPositionOffset, useOffsetFromStart, deltaPositionOffset);
}

Mover FloatingTextController::SpawnWorldSpaceFloatingTextFull(
    const std::string& text, engine::GameObject* prefab, engine::Transform* startTransform,
    engine::Transform* endTransform, engine::Transform* rootTransform, std::optional<Vector3> startPosition,
    std::optional<Vector3> startPositionOffset, std::optional<Vector3> endPosition,
    std::optional<Vector3> endPositionOffset, bool useOffsetFromStart,
    std::optional<Vector3> deltaPositionOffset) {
  // With false the transforms are never cast to rect transforms, so plain scene objects may be
  // given.
  return Spawn(false, text, prefab, startTransform, endTransform, rootTransform, startPosition,
               startPositionOffset, endPosition, endPositionOffset, useOffsetFromStart, deltaPositionOffset);
}

// Both spaces end here. The template is checked, the end points are worked out, and an instance is
// taken from the pool with its mover switched off. The mover then gets its settings, text and
// listeners, and is enabled as the last act. Anything set after that could come too late for the
// run.
Mover FloatingTextController::Spawn(bool screen, const std::string& text, engine::GameObject* prefab,
                                    engine::Transform* startTransform, engine::Transform* endTransform,
                                    engine::Transform* rootTransform, std::optional<Vector3> startPosition,
                                    std::optional<Vector3> startPositionOffset,
                                    std::optional<Vector3> endPosition,
                                    std::optional<Vector3> endPositionOffset, bool useOffsetFromStart,
                                    std::optional<Vector3> deltaPositionOffset) {
  engine::GameObject* chosen =
      Usable(screen, prefab, screen ? "SpawnScreenSpaceFloatingText" : "SpawnWorldSpaceFloatingText");
  if (!chosen) return {};

  // An omitted value counts as zero, so callers of the full operations need to pass only what they
  // use.
  const Vector3 delta = deltaPositionOffset.value_or(Vector3{});
  const Vector3 startOffset = startPositionOffset.value_or(Vector3{});
  const Vector3 endOffset = endPositionOffset.value_or(Vector3{});
  // A transform takes precedence over a position given for the same end. The offset is added in
  // both cases.
  Vector3 start =
      (startTransform ? startTransform->position() : startPosition.value_or(Vector3{})) + startOffset;
  Vector3 end = (endTransform ? endTransform->position() : endPosition.value_or(Vector3{})) + endOffset;
  // Replaces the end worked out above, including any end transform and end offset. The start
  // already carries its offset, so that offset moves the end as well.
  if (useOffsetFromStart) end = start + delta;

  // The cache is keyed by object address: an entry whose transform is gone or belongs to another
  // object (a template destroyed and its address reused) is taken afresh.
  engine::Ref<engine::Transform>& cached = _prefabObjectToTransform[chosen];
  if (!cached || cached->gameObject() != chosen) cached = engine::Ref<engine::Transform>(chosen->transform());

  // The pool activates what it hands out: the mover of that instance must be disabled by then, or it
  // would fly with the settings of its previous use (or its template's, which may leave it enabled),
  // so a new instance is made parked first and switched off here.
  engine::Ref<Pool> pool = Pool::Instance();
  // The record is found by the template's name, while the cache above goes by its address.
  Pool2ObjectData& record = pool->Record(chosen->name());
  bool parked = false;
  // Entries may be empty once their object has been destroyed, so a list that is not empty does
  // not prove that an instance is waiting. Only a live entry counts.
  for (const engine::Ref<engine::Transform>& waiting : record.Despawned)
    if (waiting) {
      parked = true;
      break;
    }
  // Guarantees that the next loop finds an instance to switch off, also on the first request for a
  // template.
  if (!parked) pool->SpawnToDespawned(cached.get(), 1);
  // Only the first live entry is switched off. This works as long as `Pool::Spawn` hands out that
  // same entry, so the two must agree on the order.
  for (const engine::Ref<engine::Transform>& waiting : record.Despawned) {
    if (!waiting) continue;
    if (auto* next = waiting->gameObject()->GetComponent<GenericPositioningController>())
      next->set_enabled(false);
    break;
  }
  // The instance is placed at the offset start straight away, so it does not show at an old
  // position before the mover takes over.
  engine::Transform* instance =
      pool->Spawn(cached.get(), start, engine::Quaternion::identity(), rootTransform, true);
  if (!instance) return {};
  auto* mover = instance->gameObject()->GetComponent<GenericPositioningController>();
  // A pooled instance still holds the values of its previous use. Every setting is therefore
  // written on each request, also those that this request leaves empty.
  mover->IsScreenSpace = screen;
  if (screen) {
    mover->StartRectTransform =
        engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(startTransform));
    mover->EndRectTransform =
        engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(endTransform));
    // The pair belonging to the other space is cleared, so a reused mover keeps no references from
    // an earlier request.
    mover->StartTransform = {};
    mover->EndTransform = {};
  } else {
    mover->StartTransform = engine::Ref<engine::Transform>(startTransform);
    mover->EndTransform = engine::Ref<engine::Transform>(endTransform);
    mover->StartRectTransform = {};
    mover->EndRectTransform = {};
  }
  // The flag follows from whether a transform was given, and the position is filled in either way.
  mover->UseStartTransform = startTransform != nullptr;
  // Both positions already contain their offsets; the offsets are stored beside them as separate
  // values. For a start of (1, 0) with offset (0, 2), the mover receives the position (1, 2) and
  // the offset (0, 2).
  mover->StartPosition = start;
  mover->StartPositionOffset = startOffset;
  mover->UseEndTransform = endTransform != nullptr;
  mover->EndPosition = end;
  mover->EndPositionOffset = endOffset;
  mover->DeltaPositionOffset = delta;
  mover->UseOffsetFromStart = useOffsetFromStart;

  engine::Transform* moved =
      screen ? static_cast<engine::Transform*>(mover->MyRectTransform.get()) : mover->MyTransform.get();
  // An earlier run may have left the object scaled down, so the size is reset before the text
  // appears.
  if (moved) moved->set_localScale(Vector3::one());
  if (auto* label = instance->gameObject()->GetComponent<TextDisplayProvider>()) label->SetText(text);

  // Added before the mover is enabled, so that a start or completion raised while enabling is not
  // missed. `OnCompleted` removes both again; without that, each reuse of the instance would
  // report its events once more.
  mover->OnStartedWithSelfReference.AddListener(this, &FloatingTextController::OnStarted);
  mover->OnCompletedWithSelfReference.AddListener(this, &FloatingTextController::OnCompleted);
  // Taken before enabling, since listeners called from there may destroy the mover. The raw
  // pointer is not used after that call, and the caller can test the handle.
  Mover handle(mover);
  mover->set_enabled(true);
  return handle;
}

// --- Pop-up events -------------------------------------------------------------------------------

void FloatingTextController::OnStarted(Mover mover) { OnFloatingTextStarted.Invoke(mover); }

// Ends one use of a pooled instance. The listeners go first, so completing the same mover again
// from a listener does not lead back here and park it twice.
void FloatingTextController::OnCompleted(Mover mover) {
  if (!mover) return;
  mover->OnStartedWithSelfReference.RemoveListener(this, &FloatingTextController::OnStarted);
  mover->OnCompletedWithSelfReference.RemoveListener(this, &FloatingTextController::OnCompleted);
  // Raised while the instance is still active and set up, so listeners can read its position and
  // text before it is parked.
  OnFloatingTextCompleted.Invoke(mover);
  if (!mover) return;  // a listener destroyed it
  // Switched off before it goes back, so that it does not start moving by itself when the pool
  // next activates it.
  mover->set_enabled(false);
  // Falls back to the mover's own transform when `MyTransform` is not set, so that there is
  // something to return to the pool.
  engine::Transform* parked = mover->MyTransform ? mover->MyTransform.get() : mover->transform();
  Pool::Instance()->Despawn(parked, true, true);
}

// Completes the movers instead of merely hiding them, so each one spawned here passes through
// `OnCompleted`, raises the completion event and returns to the pool.
void FloatingTextController::ClearAllTexts() {
  // A snapshot first: completing a mover parks it (and a listener may spawn or destroy others).
  std::vector<Mover> running;
  // The search covers every enabled mover in the scene, including those that this controller did
  // not spawn. Parked ones are disabled and so left out.
  for (GenericPositioningController* mover : engine::FindObjectsOfType<GenericPositioningController>())
    if (mover->isActiveAndEnabled()) running.emplace_back(mover);
  // Tested again just before completing, because a listener of an earlier mover may meanwhile have
  // destroyed or parked this one.
  for (Mover& mover : running)
    if (mover && mover->isActiveAndEnabled()) mover->Complete();
}

// Covers the scene's settings and the one operation without arguments. The overloaded request
// forms and the full operations are not registered, so they are called from code.
ENGINE_REGISTER_TYPE(FloatingTextController) {
  using C = FloatingTextController;
  type.Base<engine::Behaviour>();
  type.Field("ScreenSpaceCanvasRectTransform", &C::ScreenSpaceCanvasRectTransform);
  type.Field("DefaultScreenSpaceFloatingTextPrefab", &C::DefaultScreenSpaceFloatingTextPrefab);
  type.Field("DefaultScreenSpaceParentRectTransform", &C::DefaultScreenSpaceParentRectTransform);
  type.Field("DefaultScreenSpaceStartRectTransform", &C::DefaultScreenSpaceStartRectTransform);
  type.Field("DefaultScreenSpaceDeltaPositionOffsetNormalized",
             &C::DefaultScreenSpaceDeltaPositionOffsetNormalized);
  type.Field("DefaultScreenSpaceStartPositionOffsetNormalized",
             &C::DefaultScreenSpaceStartPositionOffsetNormalized);
  type.Field("DefaultScreenSpaceEndPositionOffsetNormalized",
             &C::DefaultScreenSpaceEndPositionOffsetNormalized);
  type.Field("DefaultWorldSpaceFloatingTextPrefab", &C::DefaultWorldSpaceFloatingTextPrefab);
  type.Field("DefaultWorldSpaceParentTransform", &C::DefaultWorldSpaceParentTransform);
  type.Field("DefaultWorldSpaceStartTransform", &C::DefaultWorldSpaceStartTransform);
  type.Field("DefaultWorldSpaceDeltaPositionOffset", &C::DefaultWorldSpaceDeltaPositionOffset);
  type.Field("DefaultWorldSpaceStartPositionOffset", &C::DefaultWorldSpaceStartPositionOffset);
  type.Field("DefaultWorldSpaceEndPositionOffset", &C::DefaultWorldSpaceEndPositionOffset);
  type.Method("ClearAllTexts", &C::ClearAllTexts);
}
