// Pointer, tracked-object and trigger input of the painter.
#include "levels/painting/UVPaintingInputControllers.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Time.h"
#include "levels/painting/UVPaintingController.h"

// Turns pointer, tracked-object and trigger input into PaintOnUV calls on a painter. The pointer
// takes the texture coordinate straight from the ray hit, painting each frame while button 0 is
// held and clearing once when button 1 goes down. The other two work with world positions, which
// PaintAt maps through WorldToUV and drops when the mapping fails. The trigger component does no
// mapping itself: it remembers a world-space painter found on the entering body and stamps through
// that one, with its own brush and size for a single paint.
void UVPaintingSimpleInputController::Update() {
  UVPaintingController* painter = PaintingController.get();
  if (!painter) return;
  if (engine::Input::GetMouseButton(0)) {
    if (engine::Camera* cam = engine::Camera::main()) {
      engine::RaycastHit hit;
      if (engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), hit))
        painter->PaintOnUV(hit.textureCoord());
    }
  }
  if (engine::Input::GetMouseButtonDown(1)) painter->ClearTexture();
}

void WorldSpaceUVPaintingController::Awake() {
  if (MaterialTemplate) {
    _materialInstance = engine::Ref<engine::Material>(engine::Material::Copy(MaterialTemplate.get()));
    if (SurfaceRenderer) SurfaceRenderer->set_sharedMaterial(_materialInstance.get());
    // Only the field is set here; the painter's next ClearTexture binds its target to this copy.
    if (PaintingController) PaintingController->RTMeshMaterial = _materialInstance;
  }
  // Stops the interval paints until SetTargetTransform switches the component on again; direct
  // calls such as the trigger's stamp do not look at the enabled state.
  if (!TargetTransform) set_enabled(false);
}

void WorldSpaceUVPaintingController::OnDestroy() {
  if (_materialInstance) engine::Destroy(_materialInstance.get());
  _materialInstance = nullptr;
}

// The remainder is carried over instead of zeroed, which keeps the average rate: with a delay of
// 0.1 and frames of 0.04, the third frame reaches 0.12, paints and leaves 0.02. A frame paints at
// most once, so a long one leaves a surplus that the following frames work off.
void WorldSpaceUVPaintingController::Update() {
  _currentDelay += engine::Time::deltaTime();
  if (_currentDelay >= UpdateDelay) {
    _currentDelay -= UpdateDelay;
    CustomUpdate();
  }
}

void WorldSpaceUVPaintingController::SetTargetTransform(engine::Transform* t) {
  TargetTransform = engine::Ref<engine::Transform>(t);
  set_enabled(t != nullptr);
  if (!t) return;
  _currentDelay = 0.0f;
  CustomUpdate();
}

// The box centre maps to (0.5, 0.5) and height is ignored. With Size (4, 0, 4), no offsets and an
// unscaled, unrotated surface at the origin, world (1, 0, -0.5) gives u = (1 + 2) / 4 = 0.75 and v
// = (-0.5 + 2) / 4 = 0.375. Points outside the box are not clamped: x = 3 gives u = 1.25.
bool WorldSpaceUVPaintingController::WorldToUV(const engine::Vector3& world, engine::Vector2& uv) const {
  if (Size.x == 0.0f || Size.z == 0.0f) {
    engine::Log::Warning("WorldSpaceUVPaintingController - Size has a zero x or z; nothing is painted", this);
    return false;
  }
  const engine::Transform* surface = MyTransform ? MyTransform.get() : transform();
  const engine::Vector3 scale = surface->lossyScale();
  // A zero scale on any axis leaves the transform without an inverse.
  if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) {
    engine::Log::Warning("WorldSpaceUVPaintingController - the surface has a zero scale; nothing is painted",
                         this);
    return false;
  }
  // PositionOffset is added in world space and Offset subtracted in local space, so only the
  // latter turns and scales with the surface.
  const engine::Vector3 local = surface->InverseTransformPoint(world + PositionOffset) - Offset;
  uv = engine::Vector2((local.x + Size.x * 0.5f) / Size.x, (local.z + Size.z * 0.5f) / Size.z);
  return true;
}

void WorldSpaceUVPaintingController::PaintAt(const engine::Vector3& world) {
  UVPaintingController* painter = PaintingController.get();
  if (!painter) return;
  engine::Vector2 uv;
  if (WorldToUV(world, uv)) painter->PaintOnUV(uv);
}

void WorldSpaceUVPaintingController::CustomUpdate() {
  if (TargetTransform) PaintAt(TargetTransform->position());
}

// The sizes belong to the painter and serve its other paints too, so they are put back afterwards.
// Nothing between the change and the restore may return early.
void WorldSpaceUVPaintingController::CustomUpdateWithRadius(float radius) {
  UVPaintingController* painter = PaintingController.get();
  if (!painter || !TargetTransform) return;
  const float x = painter->BrushUVSizeX, y = painter->BrushUVSizeY;
  painter->BrushUVSizeX = painter->BrushUVSizeY = radius;
  PaintAt(TargetTransform->position());
  painter->BrushUVSizeX = x;
  painter->BrushUVSizeY = y;
}

void WorldSpaceUVPaintingController::CustomUpdateWithTextureAndRadius(const engine::Vector3& position,
                                                                      engine::Texture* texture,
                                                                      float radius) {
  UVPaintingController* painter = PaintingController.get();
  if (!painter) return;
  const float x = painter->BrushUVSizeX, y = painter->BrushUVSizeY;
  const engine::Ref<engine::Texture> brush = painter->BrushTexture;
  painter->BrushUVSizeX = painter->BrushUVSizeY = radius;
  painter->BrushTexture = engine::Ref<engine::Texture>(texture);
  PaintAt(position);
  painter->BrushUVSizeX = x;
  painter->BrushUVSizeY = y;
  painter->BrushTexture = brush;
}

void WorldSpaceUVPaintingController::OnDrawGizmosSelected() {
  engine::Gizmos::set_color(GizmoColor);
  engine::Gizmos::DrawWireCube(transform()->position() + Offset, Size);
}

void CustomTriggerEnterWorldSpaceUVPaintingController::Reset() {
  _transform = engine::Ref<engine::Transform>(transform());
}

void CustomTriggerEnterWorldSpaceUVPaintingController::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  // The search goes up to the rigidbody first because the collider that entered may sit on a child
  // of it, and from there down to the painter. When either is missing, the painter found earlier
  // stays stored.
  auto* body = other->gameObject()->GetComponentInParent<engine::Rigidbody>();
  if (!body) return;
  auto* painter = body->gameObject()->GetComponentInChildren<WorldSpaceUVPaintingController>(true);
  if (!painter) return;
  _customUvPaintingController = engine::Ref<WorldSpaceUVPaintingController>(painter);
  if (_executeOnTriggerEnter) Execute();
}

void CustomTriggerEnterWorldSpaceUVPaintingController::Execute() {
  WorldSpaceUVPaintingController* painter = _customUvPaintingController.get();
  if (!painter) return;
  const engine::Transform* at = _transform ? _transform.get() : transform();
  painter->CustomUpdateWithTextureAndRadius(at->position(), _texture.get(), _radius);
}

void CustomTriggerEnterWorldSpaceUVPaintingController::OnDrawGizmos() {
  const engine::Transform* at = _transform ? _transform.get() : transform();
  engine::Gizmos::DrawWireSphere(at->position(), _radius);
}

ENGINE_REGISTER_TYPE(UVPaintingSimpleInputController) {
  type.Base<engine::Behaviour>();
  // The registered name differs from the member's, so a lookup by name must use this string.
  type.Field("UVPaintingController", &UVPaintingSimpleInputController::PaintingController);
}

ENGINE_REGISTER_TYPE(WorldSpaceUVPaintingController) {
  using C = WorldSpaceUVPaintingController;
  type.Base<engine::Behaviour>();
  type.Field("MyTransform", &C::MyTransform);
  type.Field("TargetTransform", &C::TargetTransform);
  type.Field("UVPaintingController", &C::PaintingController);
  type.Field("MaterialTemplate", &C::MaterialTemplate);
  type.Field("SurfaceRenderer", &C::SurfaceRenderer);
  type.Field("Offset", &C::Offset);
  type.Field("Size", &C::Size);
  type.Field("PositionOffset", &C::PositionOffset);
  type.Field("UpdateDelay", &C::UpdateDelay);
  type.Field("GizmoColor", &C::GizmoColor);
  type.Method("CustomUpdate", &C::CustomUpdate);
  type.Method("CustomUpdateWithRadius", &C::CustomUpdateWithRadius);
}

ENGINE_REGISTER_TYPE(CustomTriggerEnterWorldSpaceUVPaintingController) {
  using C = CustomTriggerEnterWorldSpaceUVPaintingController;
  type.Base<engine::Behaviour>();
  type.Field("_executeOnTriggerEnter", &C::_executeOnTriggerEnter);
  type.Field("_radius", &C::_radius);
  type.Field("_texture", &C::_texture);
  type.Field("_transform", &C::_transform);
  type.Method("Execute", &C::Execute);
  type.Reset(&C::Reset);
}
