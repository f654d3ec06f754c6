// CPU image programs of the camera image effects: distance fog coloured from a texture, a visor
// overlay and caustic light lines, registered under their shader names in every runtime.
#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Shader.h"

namespace engine {

/// Names of the image-effect shaders every runtime registers at its start.
namespace ImageEffectShaders {
/// Distance fog (see `ImageEffectPrograms::TextureFog`).
inline constexpr const char* TextureFog = "Hidden/PostProcessTextureFog";
/// Visor overlay (see `ImageEffectPrograms::Visor`).
inline constexpr const char* Visor = "Hidden/PostProcessVisor";
/// Caustic light lines (see `ImageEffectPrograms::Caustics`).
inline constexpr const char* Caustics = "Hidden/PostProcessCaustics";
}  // namespace ImageEffectShaders

namespace ImageEffectPrograms {

// The CPU has no scene depth: every texel's scene point is taken on the far plane, found through the
// "_ViewProjectInverse" matrix (clip space to world) at texel uv. Without a usable matrix (unset or
// singular) the fog and caustics programs copy "_MainTex" unchanged.

/// Distance fog. d = world distance from the near plane to the far plane through the texel;
/// t = clamp01((d − "_FogStartDistance") / ("_FogEndDistance" − "_FogStartDistance")), a step at the start
/// distance when the two are equal; the fog colour is lerp("_FogStartColor", "_FogEndColor", t) times
/// "_FogTex" (white when unset) sampled at (u, clamp01(d × "_FogSampleDistanceFactor" /
/// "_FogSampleDistance")) (v = 1 for a sample distance of 0 or less); rgb = lerp(src, fog, clamp01(t ×
/// "_FogLerpFactor" × fog.a)); alpha kept.
void TextureFog(const ImagePass& pass);

/// Visor overlay, in screen space. r = distance of uv from the centre divided by the corner's (0 centre,
/// 1 corner); rim = smoothstep("_VisorInner" (default 0.6), "_VisorOuter" (default 1), r);
/// rgb = lerp(src, "_VisorColor".rgb (default opaque black), rim × "_VisorStrength" (default 0.75) ×
/// "_VisorColor".a); alpha kept.
void Visor(const ImagePass& pass);

/// Caustic light lines on the world XZ plane at the texel's scene point p: with s = "_CausticsScale"
/// (default 1) and T = "_CausticsTime" (default 0), w = (sin(p.x s + T) + sin(0.8 p.z s − 1.1 T) +
/// sin(0.6 (p.x + p.z) s + 0.7 T)) / 3 and k = (1 − |w|)^8; rgb = src + "_CausticsColor".rgb (default
/// white) × k × "_CausticsStrength" (default 0.5), clamped to 1; alpha kept.
void Caustics(const ImagePass& pass);

/// World point of clip-space point (x, y, z) through `viewProjectInverse`; false when the homogeneous w is
/// zero or not finite.
bool Unproject(const Matrix4x4& viewProjectInverse, float x, float y, float z, Vector3& out);

}  // namespace ImageEffectPrograms
}  // namespace engine
