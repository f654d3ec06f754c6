// The rendering step: trails, visibility callbacks, image-effect chains, gizmos and debug lines.
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/log/Guard.h"
#include "engine/object/PassMembers.h"
#include "engine/render/Camera.h"
#include "engine/render/Debug.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTargets.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Templates.h"

namespace engine {

namespace detail {
// Set by the default `Component::OnRenderImage`: tells types without an image effect apart.
extern bool renderImageDefaultReached;
}  // namespace detail

// Runs the render stage of each frame: it prunes dead renderers, advances trails, reports
// visibility changes, runs image effects and gizmos, draws debug lines and trims the render target
// pool. Renderers enter through Add and leave through Remove, and visible_ on each one remembers
// what was last reported. Component callbacks can destroy objects or change lists, so the passes
// that call them walk copies made of Ref and test each entry again. Gizmos and Debug feed the same
// system: gizmo shapes go straight to the sink, while debug lines wait in lines_.
RenderSystem::RenderSystem() {
  hook_ = Runtime::Current().AddStageHook(
      FrameStage::Render, [this] { Render(); }, 0);
}

RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Get() { return Runtime::Current().Service<RenderSystem>(); }

namespace {
// Every runtime renders from its first frame, also when nothing has touched the system yet
// (a scene with only a camera and its image effects).
[[maybe_unused]] const bool kRenderStarts =
    Runtime::AddCreationHook([](Runtime& rt) { rt.Service<RenderSystem>(); });
}  // namespace

void RenderSystem::Add(Renderer* renderer) {
  // Adding a renderer twice keeps one entry, so it is advanced and tested once per frame.
  for (const auto& r : renderers_)
    if (r.get() == renderer) return;
  renderers_.emplace_back(renderer);
}

void RenderSystem::Remove(Renderer* renderer) {
  auto it = std::find_if(renderers_.begin(), renderers_.end(),
                         [&](const Ref<Renderer>& r) { return r.get() == renderer; });
  if (it != renderers_.end()) renderers_.erase(it);
  // Resetting the flag makes a renderer that is added again count as newly visible the next time a
  // camera sees it.
  if (renderer->visible_) {
    renderer->visible_ = false;
    // A renderer switched off alone tells its object at the next rendering step; a deactivated object hears
    // nothing.
    if (renderer->gameObject()->activeInHierarchy()) pendingInvisible_.emplace_back(renderer);
  }
}

std::vector<Renderer*> RenderSystem::renderers() const {
  std::vector<Renderer*> out;
  for (const auto& r : renderers_)
    if (r) out.push_back(r.get());
  return out;
}

namespace {
// Tests the box against each plane using reach, its half-size along the plane normal. For normal
// (1, 0, 0), half-width 2 and centre x = −5, a plane distance of 4 gives −1, which is not below
// −2, so the box stays; a distance of 2 gives −3 and rejects it. A box outside near a corner can
// still pass, as no single plane excludes it.
bool BoxInPlanes(const std::array<Plane, 6>& planes, const Bounds& bounds) {
  for (const Plane& p : planes) {
    const Vector3& n = p.normal;
    float reach = std::fabs(n.x) * bounds.extents.x + std::fabs(n.y) * bounds.extents.y +
                  std::fabs(n.z) * bounds.extents.z;
    if (Vector3::Dot(n, bounds.center) + p.distance < -reach) return false;
  }
  return true;
}
}  // namespace

bool RenderSystem::BoundsInView(const Camera& camera, const Bounds& bounds) {
  return BoxInPlanes(camera.frustumPlanes(), bounds);
}

void RenderSystem::Render() {
  renderers_.erase(
      std::remove_if(renderers_.begin(), renderers_.end(), [](const Ref<Renderer>& r) { return !r; }),
      renderers_.end());
  if (sink) sink->BeginFrame(Time::frameCount());
  AdvanceTrails();
  std::vector<Camera*> cameras = Camera::allCameras();
  UpdateVisibility(cameras);
  RunImageEffects(cameras);
  // Gizmos are for a viewer or a recording test; with nothing to draw into their callbacks do not run.
  if (gizmosEnabled && sink) RunGizmos();
  DrawDebugLines();
  // Trimming comes last, after the image effects have returned their temporaries.
  RenderTargets::Get().Trim(Time::frameCount());
}

void RenderSystem::AdvanceTrails() {
  // The copy keeps the loop valid if a trail's update adds or removes renderers.
  std::vector<Ref<Renderer>> snapshot = renderers_;
  for (const auto& r : snapshot)
    if (auto* trail = ComponentCast<TrailRenderer>(r.get())) Guarded(trail, [&] { trail->Advance(); });
}

// Works in two phases: it first updates all flags and collects the changes, then calls the
// components. No callback therefore runs while renderers_ is being walked.
void RenderSystem::UpdateVisibility(const std::vector<Camera*>& cameras) {
  std::vector<std::pair<Ref<Renderer>, bool>> changes;
  // Deferred notices go in first, so a renderer switched off and on again between two frames hears
  // invisible before visible.
  for (auto& r : pendingInvisible_) changes.emplace_back(r, false);
  pendingInvisible_.clear();
  struct View {
    int mask;
    std::array<Plane, 6> planes;
  };
  std::vector<View> views;
  views.reserve(cameras.size());
  // Mask and planes are read once per camera instead of once per renderer and camera.
  for (Camera* cam : cameras) views.push_back({cam->cullingMask(), cam->frustumPlanes()});
  for (const auto& ref : renderers_) {
    Renderer* r = ref.get();
    if (!r || !r->isActiveAndEnabled()) continue;
    bool visible = false;
    Bounds b;
    if (r->TryGetWorldBounds(b)) {
      // Layer 3 gives bit 8, and a camera sees the object only if its mask contains that bit. A
      // renderer without bounds skips this and counts as invisible.
      int layerBit = 1 << r->gameObject()->layer();
      for (const View& view : views)
        if ((view.mask & layerBit) && BoxInPlanes(view.planes, b)) {
          visible = true;
          break;
        }
    }
    if (visible != r->visible_) {
      r->visible_ = visible;
      changes.emplace_back(ref, visible);
    }
  }
  for (auto& [ref, visible] : changes) {
    Renderer* r = ref.get();
    // An earlier callback in this loop may have destroyed the renderer or deactivated its object.
    if (!r || !r->gameObject()->activeInHierarchy()) continue;
    std::vector<Ref<Component>> targets(r->gameObject()->components().begin(),
                                        r->gameObject()->components().end());
    for (auto& c : targets) {
      Component* comp = c.get();
      if (!comp) continue;
      // A plain local is needed because lambdas cannot capture structured bindings before C++20.
      bool nowVisible = visible;
      Guarded(comp, [&] { nowVisible ? comp->OnBecameVisible() : comp->OnBecameInvisible(); });
    }
  }
}

std::vector<Component*> RenderSystem::ImageEffectsOf(Camera* cam) {
  std::vector<Component*> effects;
  if (!cam || !cam->isActiveAndEnabled()) return effects;
  for (Component* c : cam->gameObject()->components()) {
    if (c == cam || !c->isActiveAndEnabled()) continue;
    // A type not tried yet is kept as a candidate; RunImageEffect records the outcome, and types
    // known to have no effect are skipped from then on.
    auto known = imageEffectTypes_.find(std::type_index(typeid(*c)));
    if (known != imageEffectTypes_.end() && !known->second) continue;
    effects.push_back(c);
  }
  return effects;
}

bool RenderSystem::RunImageEffect(Component* c, RenderTexture* src, RenderTexture* dst) {
  if (!c) return false;
  // The callback may destroy the component, so its type is read afterwards only through this
  // reference.
  Ref<Component> effect(c);
  detail::renderImageDefaultReached = false;
  Guarded(c, [&] { c->OnRenderImage(src, dst); });
  bool implemented = !detail::renderImageDefaultReached;
  if (Component* still = effect.get()) imageEffectTypes_[std::type_index(typeid(*still))] = implemented;
  return implemented;
}

void RenderSystem::RunImageEffects(const std::vector<Camera*>& cameras) {
  if (!imageEffectsOnCpu) return;
  RenderTargets& targets = RenderTargets::Get();
  std::vector<Ref<Camera>> cams(cameras.begin(), cameras.end());
  for (auto& camRef : cams) {
    Camera* cam = camRef.get();
    if (!cam || !cam->isActiveAndEnabled()) continue;
    std::vector<Component*> found = ImageEffectsOf(cam);
    std::vector<Ref<Component>> effects(found.begin(), found.end());
    if (effects.empty()) continue;

    const int w = targets.renderWidth, h = targets.renderHeight;
    // Restored after the chain, since the loop changes the active target for every effect.
    Ref<RenderTexture> previous = RenderTexture::active();
    RenderTexture* screen = targets.Screen();
    // Headless there is no rasteriser: the camera's image is its clear colour, or what the screen holds.
    Ref<RenderTexture> current = RenderTexture::GetTemporary(w, h, 24);
    RenderTexture::set_active(current.get());
    if (cam->clearFlags() == CameraClearFlags::SolidColor || cam->clearFlags() == CameraClearFlags::Skybox)
      GL::Clear(false, true, cam->backgroundColor());
    else
      Graphics::Blit(screen, current.get());

    bool anyRan = false;
    // Each effect reads current and writes dst. After a successful run the old source is released
    // and dst becomes the next source, so the chain itself holds at most two temporaries at a
    // time.
    for (auto& effect : effects) {
      Component* c = effect.get();
      if (!c || !c->isActiveAndEnabled() || !current) continue;
      Ref<RenderTexture> dst = RenderTexture::GetTemporary(w, h, 0);
      RenderTexture::set_active(dst.get());
      if (!RunImageEffect(c, current.get(), dst.get())) {
        // The component had no effect, so its target is dropped and the same source goes to the
        // next one. IsInUse avoids a second release if the callback already returned the texture.
        if (dst && targets.IsInUse(dst.get())) RenderTexture::ReleaseTemporary(dst.get());
        continue;
      }
      if (current && targets.IsInUse(current.get())) RenderTexture::ReleaseTemporary(current.get());
      current = dst;
      anyRan = true;
    }
    if (current) {
      // If no effect ran, the screen keeps its content.
      if (anyRan) Graphics::Blit(current.get(), screen);
      if (targets.IsInUse(current.get())) RenderTexture::ReleaseTemporary(current.get());
    }
    RenderTexture::set_active(previous.get());
  }
}

namespace {
// The components whose types draw gizmos, on active objects, kept by the lifecycle.
const int kGizmoPass = PassMembers::Define([](const Component* c) {
  // Overriding either callback is enough, because RunGizmos calls both from the same list.
  return PassMembers::Overrides(c, kCallbackOnDrawGizmos | kCallbackOnDrawGizmosSelected);
});
}  // namespace

void RenderSystem::RunGizmos() {
  PassMembers::Collect(kGizmoPass, gizmoMembers_);
  std::vector<Ref<Component>> components(gizmoMembers_.begin(), gizmoMembers_.end());
  selection.RemoveDead();
  inGizmoPass = true;
  for (auto& ref : components) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // Colour and matrix start fresh for each component, and again before the selected callback, so
    // settings do not leak from one callback into the next.
    gizmoColor = Color::white();
    gizmoMatrix = Matrix4x4::identity();
    Guarded(c, [&] { c->OnDrawGizmos(); });
    // The reference is tested before c is used again, as OnDrawGizmos may have destroyed it.
    if (!ref || !selection.Contains(Ref<GameObject>(c->gameObject()))) continue;
    gizmoColor = Color::white();
    gizmoMatrix = Matrix4x4::identity();
    Guarded(c, [&] { c->OnDrawGizmosSelected(); });
  }
  inGizmoPass = false;
}

void RenderSystem::AddTimedLine(const DebugShape& shape) {
  // A negative duration counts as zero.
  double duration = shape.duration > 0.0f ? shape.duration : 0.0;
  lines_.push_back({shape, static_cast<double>(Time::unscaledTime()) + duration});
}

void RenderSystem::DrawGizmo(DebugShape shape) {
  // Gizmo calls made outside the gizmo pass are dropped silently.
  if (!inGizmoPass || !sink) return;
  shape.color = gizmoColor;
  shape.matrix = gizmoMatrix;
  shape.fromGizmos = true;
  sink->Draw(shape);
}

// A line of duration 0 added at time 10 has until = 10. If first reached at 10.02, it survives the
// first sweep because it is undrawn, is drawn once, and goes in the second. A line lasting until
// 11 is drawn at 10.5 and removed before drawing at 11.2.
void RenderSystem::DrawDebugLines() {
  double now = Time::unscaledTime();
  // Every line is drawn at least once, then for as long as its time lasts.
  lines_.erase(std::remove_if(lines_.begin(), lines_.end(),
                              [&](const TimedLine& l) { return l.drawn && l.until < now; }),
               lines_.end());
  for (auto& l : lines_) {
    if (sink) sink->Draw(l.shape);
    // Set even without a sink, so lines still expire and the list does not keep growing.
    l.drawn = true;
  }
  lines_.erase(
      std::remove_if(lines_.begin(), lines_.end(), [&](const TimedLine& l) { return l.until <= now; }),
      lines_.end());
}

// ---- Gizmos and Debug ----

Color Gizmos::color() { return RenderSystem::Get().gizmoColor; }
void Gizmos::set_color(Color value) { RenderSystem::Get().gizmoColor = value; }
Matrix4x4 Gizmos::matrix() { return RenderSystem::Get().gizmoMatrix; }
void Gizmos::set_matrix(const Matrix4x4& value) { RenderSystem::Get().gizmoMatrix = value; }

namespace {
// The meaning of a and b depends on the kind: end points for a line, centre and size for a cube; a
// sphere uses a and radius. Colour and matrix are filled in by DrawGizmo.
void Gizmo(DebugShape::Kind kind, const Vector3& a, const Vector3& b, float radius) {
  DebugShape s;
  s.kind = kind;
  s.a = a;
  s.b = b;
  s.radius = radius;
  RenderSystem::Get().DrawGizmo(s);
}
}  // namespace

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) {
  Gizmo(DebugShape::Kind::Line, from, to, 0.0f);
}
void Gizmos::DrawRay(const Vector3& from, const Vector3& direction) {
  // The ray is as long as direction: from (1, 0, 0) along (0, 2, 0) it ends at (1, 2, 0).
  Gizmo(DebugShape::Kind::Line, from, from + direction, 0.0f);
}
void Gizmos::DrawWireCube(const Vector3& center, const Vector3& size) {
  Gizmo(DebugShape::Kind::WireCube, center, size, 0.0f);
}
void Gizmos::DrawCube(const Vector3& center, const Vector3& size) {
  Gizmo(DebugShape::Kind::Cube, center, size, 0.0f);
}
void Gizmos::DrawWireSphere(const Vector3& center, float radius) {
  Gizmo(DebugShape::Kind::WireSphere, center, Vector3::zero(), radius);
}
void Gizmos::DrawSphere(const Vector3& center, float radius) {
  Gizmo(DebugShape::Kind::Sphere, center, Vector3::zero(), radius);
}

void Gizmos::Select(GameObject* object, bool selected) {
  if (!object) return;
  auto& set = RenderSystem::Get().selection;
  if (selected)
    set.Add(Ref<GameObject>(object));
  else
    set.Remove(Ref<GameObject>(object));
}
bool Gizmos::IsSelected(const GameObject* object) {
  // The cast only serves to build the reference for the lookup; the object is not changed.
  return object && RenderSystem::Get().selection.Contains(Ref<GameObject>(const_cast<GameObject*>(object)));
}
void Gizmos::ClearSelection() { RenderSystem::Get().selection.Clear(); }
// The pointer is stored without ownership, so the sink must stay alive while set. Null stops the
// drawing and also the gizmo callbacks.
void Gizmos::SetSink(DebugDrawSink* sink) { RenderSystem::Get().sink = sink; }
DebugDrawSink* Gizmos::sink() { return RenderSystem::Get().sink; }

// Queues the line for the next DrawDebugLines, so unlike gizmos it can be called at any point of
// the frame.
void Debug::DrawLine(const Vector3& start, const Vector3& end, Color color, float duration, bool depthTest) {
  DebugShape s;
  s.kind = DebugShape::Kind::Line;
  s.a = start;
  s.b = end;
  s.color = color;
  s.depthTest = depthTest;
  s.fromGizmos = false;
  s.duration = duration;
  RenderSystem::Get().AddTimedLine(s);
}

void Debug::DrawRay(const Vector3& start, const Vector3& direction, Color color, float duration,
                    bool depthTest) {
  DrawLine(start, start + direction, color, duration, depthTest);
}

}  // namespace engine
