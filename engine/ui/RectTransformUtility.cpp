// Screen points against rect transforms, for overlay canvases (screen-pixel world space)
// and for canvases seen through a camera.
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Turns screen points into points on a rectangle's plane, then into its local space, where the hit
// test is made. Each step builds on the one before and passes its failure on, leaving the output
// point unwritten. Without a camera, screen pixels serve directly as world x and y.
bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector3& worldPoint) {
  if (!rect) return false;
  Vector3 normal = rect->TransformDirection(Vector3::forward());
  Vector3 origin = rect->position();
  if (!cam) {
    // Overlay: the line through (x, y, t) for every t.
    if (std::fabs(normal.z) < 1e-6f) return false;
    // Solves the plane equation for z: a normal of (0, 0, 1) through an origin at z = 5 gives t =
    // 5.
    float t = (Vector3::Dot(normal, origin) - normal.x * screenPoint.x - normal.y * screenPoint.y) / normal.z;
    worldPoint = Vector3(screenPoint.x, screenPoint.y, t);
    return true;
  }
  Ray ray = cam->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
  Plane plane(normal, origin);
  float enter = 0.0f;
  if (!plane.Raycast(ray, enter)) return false;
  worldPoint = ray.GetPoint(enter);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector2& localPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
  Vector3 local = rect->InverseTransformPoint(world);
  localPoint = Vector2(local.x, local.y);
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* cam) {
  Vector2 local;
  // Testing in local space accounts for rotation and scale. A null rectangle fails the first call,
  // so it is never dereferenced here.
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local) && rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 worldPoint) {
  if (!cam) return Vector2(worldPoint.x, worldPoint.y);
  Vector3 s = cam->WorldToScreenPoint(worldPoint);
  return Vector2(s.x, s.y);
}

Ray RectTransformUtility::ScreenPointToRay(const Camera* cam, Vector2 screenPoint) {
  if (cam) return cam->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
  // Starts at z = -100, so anything nearer than that lies behind the ray's origin.
  return Ray(Vector3(screenPoint.x, screenPoint.y, -100.0f), Vector3::forward());
}

}  // namespace engine
