// Conversions between the engine's math value types and their glm counterparts, for
// engine code that hands data to glm-based libraries or the renderer.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

/// Vector2 as glm::vec2.
inline glm::vec2 ToGlm(Vector2 v) { return {v.x, v.y}; }
/// Vector3 as glm::vec3.
inline glm::vec3 ToGlm(Vector3 v) { return {v.x, v.y, v.z}; }
/// Vector4 as glm::vec4.
inline glm::vec4 ToGlm(Vector4 v) { return {v.x, v.y, v.z, v.w}; }
/// Colour as glm::vec4 (r, g, b, a).
inline glm::vec4 ToGlm(Color c) { return {c.r, c.g, c.b, c.a}; }
/// Quaternion as glm::quat (glm's constructor takes w first).
inline glm::quat ToGlm(Quaternion q) { return glm::quat(q.w, q.x, q.y, q.z); }
/// Matrix4x4 as glm::mat4 (both column-major).
inline glm::mat4 ToGlm(const Matrix4x4& m) { return m.m; }

/// glm::vec2 as Vector2.
inline Vector2 FromGlm(const glm::vec2& v) { return {v.x, v.y}; }
/// glm::vec3 as Vector3.
inline Vector3 FromGlm(const glm::vec3& v) { return {v.x, v.y, v.z}; }
/// glm::vec4 as Vector4 (use `ColorFromGlm` for colours).
inline Vector4 FromGlm(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
/// glm::quat as Quaternion.
inline Quaternion FromGlm(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
/// glm::mat4 as Matrix4x4.
inline Matrix4x4 FromGlm(const glm::mat4& m) { return Matrix4x4(m); }
/// glm::vec4 (r, g, b, a) as Color.
inline Color ColorFromGlm(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }

}  // namespace engine
