// The painting runner's pickups, pickup sensor and obstacle marker.
#include "shipped/painting_runner/PelorinPickup.h"

#include <cmath>
#include <string>
#include <tuple>

#include "components/colour/ColorPaletteDataSO.h"
#include "engine/device/Format.h"
#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Time.h"
#include "shipped/painting_runner/PelorinLogicController.h"

int PelorinPickup::FixedColorIndex(float z, int paletteLength) {
  // Written as `!(z >= 0)` so that NaN is refused along with negative positions; -1 tells the
  // caller that no entry applies.
  if (paletteLength <= 0 || !(z >= 0)) return -1;
  // The palette repeats along the track, one entry per unit of z. With 12 entries, z = 27.5 leaves
  // 3.5 and gives entry 3.
  return static_cast<int>(std::floor(std::fmod(z, static_cast<float>(paletteLength))));
}

void PelorinPickup::Awake() {
  _myTransform = engine::Ref<engine::Transform>(transform());
  _myParentTransform = engine::Ref<engine::Transform>(transform()->parent());
  _myCollider = engine::Ref<engine::Collider>(GetComponent<engine::Collider>());
  auto logic = PelorinLogicController::Instance();
  // The colour is chosen once, on waking, so the controller must have woken before the pickup
  // does.
  if (!logic) {
    engine::Log::Error("PelorinPickup - '" + gameObject()->name() +
                           "': no PelorinLogicController; the pickup stays " + "white and Blue",
                       this);
  } else if (_useRandomColor) {
    std::tie(PickupColor, ColorType) = logic->GetRandomColor();
  } else {
    // The parent's position is preferred, so pickups under one parent read the same z and share a
    // colour.
    const float z = (_myParentTransform ? _myParentTransform.get() : transform())->position().z;
    const ColorPaletteDataSO* palette = logic->GetColorPalette();
    int index = FixedColorIndex(z, palette ? palette->Count() : 0);
    // With entries in the palette, -1 can only come from a bad z, and that is reported. A missing
    // or empty palette passes without this message, and index 0 is requested below.
    if (index < 0 && palette && palette->Count() > 0) {
      engine::Log::Error("PelorinPickup - '" + gameObject()->name() + "' stands at z " +
                             engine::FormatNumber(z) +
                             "; a fixed-colour pickup needs z >= 0, palette entry 0 is used",
                         this);
      index = 0;
    }
    std::tie(PickupColor, ColorType) = logic->GetColorWithIndex(index < 0 ? 0 : index);
  }
  if (engine::MeshRenderer* r = _myMeshRenderer.get())
    if (engine::Material* m = r->material()) m->SetColor("_DiffuseColor", PickupColor);
}

void PelorinPickup::Pickup() {
  // The flag and the disabled collider both take effect before the shrinking starts, so a pickup
  // still visible on screen cannot be collected twice.
  if (_isPickedUp) return;
  _isPickedUp = true;
  if (engine::Collider* c = _myCollider.get()) c->set_enabled(false);
  StartRoutine(ScaleDownAndDestroyPickupCRT());
}

engine::Routine PelorinPickup::ScaleDownAndDestroyPickupCRT() {
  // Read from the object, so a pickup of any size shrinks from the scale it has at that moment.
  const engine::Vector3 start = transform()->localScale();
  float t = 0;
  while (t < _scaleDuration) {
    const float w = ScaleCurve ? ScaleCurve->Evaluate(t / _scaleDuration) : t / _scaleDuration;
    transform()->set_localScale(engine::Vector3::Lerp(start, engine::Vector3(0, 0, 0), w));
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  // A duration of 0 or less skips the loop and removes the pickup at once, without dividing by it.
  engine::Destroy(gameObject());
}

void PelorinPlayerPickupTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag("Pickup")) return;
  // The sensor only reports the contact; `Pickup` is left to the listener, so a pickup that nobody
  // accepts stays collectable. A tagged object without the component is ignored.
  if (auto* pickup = other->GetComponent<PelorinPickup>()) OnPickup.Invoke(pickup);
}

ENGINE_REGISTER_TYPE(PelorinPickup) {
  using C = PelorinPickup;
  type.Base<engine::Behaviour>();
  type.Field("_myMeshRenderer", &C::_myMeshRenderer);
  type.Field("_useRandomColor", &C::_useRandomColor);
  type.Field("_scaleDuration", &C::_scaleDuration);
  type.Field("ScaleCurve", &C::ScaleCurve);
  type.Method("Pickup", &C::Pickup);
}

ENGINE_REGISTER_TYPE(PelorinPlayerPickupTrigger) { type.Base<engine::Behaviour>(); }
ENGINE_REGISTER_TYPE(PelorinObstacle) { type.Base<engine::Behaviour>(); }
