// The drawn-on object painter.
#include "levels/painting/DrawOnCylinder.h"

#include <cmath>

#include "core/singletons/CameraManager.h"
#include "engine/input/Input.h"
#include "engine/math/Vector4.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Time.h"
#include "levels/painting/UVPaintingController.h"

// Turns pointer hits on a collider into brush stamps on a render texture that the component owns.
// Start makes the target, OnDisable releases it, and a later OnEnable makes a new one, so a
// painting does not survive being disabled. Update casts the pointer's ray through the managed
// camera and hands the hit's texture coordinates to Paint, which loads the brush settings into the
// material and draws. DidStartToDraw links the frames of one drawing so that its event is raised
// once.
void DrawOnCylinder::CreateTarget() {
  const int side = paint_detail::CheckedSize(Resolution, "Resolution", this);
  // Callers check that RT is empty first, because this assignment does not release an earlier
  // target.
  RT = engine::Ref<engine::RenderTexture>(
      engine::RenderTexture::New(side, side, 0, engine::RenderTextureFormat::ARGB32,
                                 engine::RenderTextureReadWrite::Linear, "PaintTarget"));
  RT->Create();
  if (RTMeshMaterial) RTMeshMaterial->set_mainTexture(RT.get());
  // Has to follow the assignment of RT, since ClearTexture returns at once without a target.
  ClearTexture();
}

void DrawOnCylinder::ReleaseTarget() {
  if (!RT) return;
  // The material is detached only while it still shows this target, so a texture set by other code
  // stays.
  if (RTMeshMaterial && RTMeshMaterial->mainTexture() == RT.get()) RTMeshMaterial->set_mainTexture(nullptr);
  RT->Release();
  engine::DestroyImmediate(RT.get());
  RT = nullptr;
}

void DrawOnCylinder::Start() {
  _started = true;
  if (!RT) CreateTarget();
}

void DrawOnCylinder::OnEnable() {
  // Before Start has run, creation is left to Start. After a disable RT is empty again, and this
  // line replaces it.
  if (_started && !RT) CreateTarget();
}

void DrawOnCylinder::OnDisable() { ReleaseTarget(); }

void DrawOnCylinder::ClearTexture() {
  if (!RT) return;
  // The active target is shared by all rendering, so it is put back after the clear.
  engine::RenderTexture* previous = engine::RenderTexture::active();
  engine::RenderTexture::set_active(RT.get());
  engine::GL::Clear(false, true, ClearColor);
  engine::RenderTexture::set_active(previous);
}

void DrawOnCylinder::SetPaintColor(engine::Color c) {
  PaintColor = c;
  // Red (1, 0, 0, 1) tints the marker (0.5, 0, 0, 0.5). The marker takes this colour even while
  // UseHueColor makes the paint itself cycle.
  if (ToolMaterial)
    ToolMaterial->SetColor("_TintColor", engine::Color(c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a * 0.5f));
}

void DrawOnCylinder::SetCanPaint(bool value) {
  CanPaint = value;
  if (value) return;
  // The marker is hidden here because Update returns early once painting is off and would leave it
  // standing.
  if (ToolObject) ToolObject->SetActive(false);
  DidStartToDraw = false;
  ClearTexture();
}

engine::Color DrawOnCylinder::CurrentPaintColor() const {
  if (!UseHueColor) return PaintColor;
  float h = 0, s = 0, v = 0;
  // Only saturation and value matter; the hue found here is dropped. With zero saturation each hue
  // gives the same grey or white.
  engine::Color::RGBToHSV(HueColorSatVal, h, s, v);
  // Real time, so the cycle goes on while the game is paused.
  const float period = HueColorPeriod > 0.0f ? HueColorPeriod : 1.0f;
  // At 5 seconds with a period of 2 the remainder is 1, so the hue is 0.5. A period of zero or
  // less counts as 1 second, which avoids dividing by zero.
  const float t = std::fmod(engine::Time::realtimeSinceStartup(), period);
  engine::Color c = engine::Color::HSVToRGB(t / period, s, v);
  c.a = 1.0f;
  return c;
}

void DrawOnCylinder::Paint(float u, float v) {
  engine::Material* m = RTMaterial.get();
  if (!m) return;
  if (!RT) CreateTarget();
  m->SetTexture("_Brush", BrushTexture.get());
  m->SetFloat("_BrushScale", BrushScale);
  m->SetVector("_PaintUV", engine::Vector4(u, v, ShouldWrapUV ? 1.0f : 0.0f, 0.0f));
  m->SetFloat("_RepeatY", ShouldRepeatY ? 1.0f : 0.0f);
  m->SetColor("_PaintColor", CurrentPaintColor());
  // Comes last, as the draw uses the values the material holds at this moment.
  paint_detail::PaintThrough(RT.get(), m);
}

void DrawOnCylinder::Update() {
  if (!CanPaint) return;
  // Handled before the camera check, so clearing works without a camera.
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) ClearTexture();
  engine::Ref<CameraManager> manager = CameraManager::Instance();
  engine::Camera* cam = manager ? manager->Camera.get() : nullptr;
  if (!cam) return;
  const engine::Ray ray = cam->ScreenPointToRay(engine::Input::mousePosition());
  if (DisplayTool) {
    engine::RaycastHit toolHit;
    // The marker's ray is limited to DrawingLayerMask, while the painting ray below takes the
    // default layers, so the two can hit different objects.
    const bool hit = engine::Physics::Raycast(ray, toolHit, engine::Mathf::Infinity, DrawingLayerMask.value);
    // The shift of 0.1 runs along the world's negative z axis, whatever the surface's direction.
    if (hit && ToolTransform) ToolTransform->set_position(toolHit.point() + engine::Vector3(0, 0, -0.1f));
    if (ToolObject) ToolObject->SetActive(hit);
  }
  if (!engine::Input::GetMouseButton(0)) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray, hit)) return;
  Paint(hit.textureCoord().x, hit.textureCoord().y);
  if (!DidStartToDraw) {
    // Set before the event, so a listener that calls SetCanPaint(false) has its reset of the flag
    // kept.
    DidStartToDraw = true;
    OnDidStartToDraw.Invoke();
  }
}

ENGINE_REGISTER_TYPE(DrawOnCylinder) {
  using C = DrawOnCylinder;
  type.Base<engine::Behaviour>();
  type.Field("CanPaint", &C::CanPaint);
  type.Field("PaintColor", &C::PaintColor);
  type.Field("ClearColor", &C::ClearColor);
  type.Field("Resolution", &C::Resolution);
  type.Field("BrushTexture", &C::BrushTexture);
  type.Field("RTMaterial", &C::RTMaterial);
  type.Field("BrushScale", &C::BrushScale);
  type.Field("ShouldWrapUV", &C::ShouldWrapUV);
  type.Field("ShouldRepeatY", &C::ShouldRepeatY);
  type.Field("RTMeshMaterial", &C::RTMeshMaterial);
  type.Field("UseHueColor", &C::UseHueColor);
  type.Field("HueColorSatVal", &C::HueColorSatVal);
  type.Field("HueColorPeriod", &C::HueColorPeriod);
  type.Field("DrawingLayerMask", &C::DrawingLayerMask);
  type.Field("DisplayTool", &C::DisplayTool);
  type.Field("ToolTransform", &C::ToolTransform);
  type.Field("ToolObject", &C::ToolObject);
  type.Field("ToolMaterial", &C::ToolMaterial);
  type.Method("ClearTexture", &C::ClearTexture);
  type.Method("SetPaintColor", &C::SetPaintColor);
  type.Method("SetCanPaint", &C::SetCanPaint);
}
