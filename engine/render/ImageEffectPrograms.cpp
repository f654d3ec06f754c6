// The image-effect programs (fog, visor, caustics) and their registration in every new runtime.
#include "engine/render/ImageEffectPrograms.h"

#include <cmath>
#include <cstddef>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"
#include "engine/render/ImagePrograms.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine::ImageEffectPrograms {

namespace {

// Three per-texel image passes read their settings from the material, work out a colour for each
// target texel and mix or add it onto the source colour, keeping the source alpha. Fog and
// caustics first rebuild world points from the inverse view-projection matrix, and copy the image
// when the centre texel cannot be unprojected; the visor needs uv alone. A creation hook at the
// end registers the three functions under their shader names.
int Id(const char* name) { return Shader::PropertyToID(name); }

// A stored 0 counts as set, so a strength of 0 turns an effect off instead of bringing back its
// default.
float FloatOr(const Material& m, int id, float fallback) {
  return m.HasFloat(id) ? m.GetFloat(id) : fallback;
}

Color ColorOr(const Material& m, int id, Color fallback) {
  return m.HasProperty(id) ? m.GetColor(id) : fallback;
}

// The near-plane and far-plane points through texel uv; false without a usable matrix.
bool ViewSegment(const Matrix4x4& inverse, Vector2 uv, Vector3& nearPoint, Vector3& farPoint) {
  // Maps uv from [0, 1] to clip space [−1, 1]: 0.25 becomes −0.5. Clip z −1 is the near plane and
  // 1 the far plane.
  const float x = uv.x * 2.0f - 1.0f, y = uv.y * 2.0f - 1.0f;
  return Unproject(inverse, x, y, -1.0f, nearPoint) && Unproject(inverse, x, y, 1.0f, farPoint);
}

// Copies the source when a program cannot work (no matrix): the image then passes through unchanged.
void CopySource(const ImagePass& pass) { ImagePrograms::CopyMainTexture(pass); }

Color Source(const ImagePass& pass, const Texture* src, int x, int y) {
  return Color(ImagePrograms::SourceTexel(src, x, y, pass.width, pass.height));
}

}  // namespace

bool Unproject(const Matrix4x4& viewProjectInverse, float x, float y, float z, Vector3& out) {
  Vector4 p = viewProjectInverse * Vector4(x, y, z, 1.0f);
  // Must come before the divide: an all-zero matrix, for one, gives w = 0.
  if (!std::isfinite(p.w) || std::fabs(p.w) < 1e-12f) return false;
  out = Vector3(p.x / p.w, p.y / p.w, p.z / p.w);
  // `out` is already overwritten when this returns false, so callers must not use it then.
  return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z);
}

void TextureFog(const ImagePass& pass) {
  static const int mainTex = Id("_MainTex"), matrix = Id("_ViewProjectInverse"), fogTex = Id("_FogTex"),
                   startColor = Id("_FogStartColor"), endColor = Id("_FogEndColor"),
                   startDistance = Id("_FogStartDistance"), endDistance = Id("_FogEndDistance"),
                   lerpFactor = Id("_FogLerpFactor"), sampleDistance = Id("_FogSampleDistance"),
                   sampleFactor = Id("_FogSampleDistanceFactor");
  const Material& m = pass.material;
  const Texture* src = m.GetTexture(mainTex);
  const Texture* fog = m.GetTexture(fogTex);
  // A fog texture without texels counts as unset and tints white.
  const bool fogTexels = fog && !fog->texels().empty();
  const Matrix4x4 inverse = m.GetMatrix(matrix);
  const Color from = m.GetColor(startColor), to = m.GetColor(endColor);
  const float start = m.GetFloat(startDistance), end = m.GetFloat(endDistance);
  const float blend = m.GetFloat(lerpFactor), sample = m.GetFloat(sampleDistance),
              sampleScale = m.GetFloat(sampleFactor);
  Vector3 nearPoint, farPoint;
  // Probes the matrix once at the image centre, so an unusable one costs a single copy instead of
  // a failed unprojection per texel.
  if (!ViewSegment(inverse, Vector2(0.5f, 0.5f), nearPoint, farPoint)) {
    CopySource(pass);
    return;
  }
  ForEachTexel(pass, [&](Vector2 uv, int x, int y) -> Color32 {
    Color c = Source(pass, src, x, y);
    // The two points are scratch variables shared by all calls of the lambda, which relies on
    // texels being worked one after another. A texel that fails alone keeps its source colour.
    if (!ViewSegment(inverse, uv, nearPoint, farPoint)) return Color32(c);
    const float d = Vector3::Distance(nearPoint, farPoint);
    // With start 10 and end 30, d = 15 gives t = 0.25. An end below the start also takes the step
    // branch.
    const float t = end > start ? Mathf::Clamp01((d - start) / (end - start)) : (d >= start ? 1.0f : 0.0f);
    const float v = sample > 0.0f ? Mathf::Clamp01(d * sampleScale / sample) : 1.0f;
    Color tint = fogTexels ? fog->Sample(uv.x, v) : Color::white();
    Color f = Color::LerpUnclamped(from, to, t);
    f = Color(f.r * tint.r, f.g * tint.g, f.b * tint.b, f.a * tint.a);
    // t acts twice, choosing the fog colour above and scaling its opacity here, so texels nearer
    // than the start distance stay unchanged.
    const float a = Mathf::Clamp01(t * blend * f.a);
    return Color32(Color(c.r + (f.r - c.r) * a, c.g + (f.g - c.g) * a, c.b + (f.b - c.b) * a, c.a));
  });
}

void Visor(const ImagePass& pass) {
  static const int mainTex = Id("_MainTex"), color = Id("_VisorColor"), strength = Id("_VisorStrength"),
                   inner = Id("_VisorInner"), outer = Id("_VisorOuter");
  const Material& m = pass.material;
  const Texture* src = m.GetTexture(mainTex);
  const Color visor = ColorOr(m, color, Color::black());
  // The colour's alpha scales the strength: 0.75 with alpha 0.5 gives 0.375.
  const float amount = FloatOr(m, strength, 0.75f) * visor.a;
  const float from = FloatOr(m, inner, 0.6f), to = FloatOr(m, outer, 1.0f);
  ForEachTexel(pass, [&](Vector2 uv, int x, int y) -> Color32 {
    Color c = Source(pass, src, x, y);
    const float dx = uv.x - 0.5f, dy = uv.y - 0.5f;
    // The divisor is the centre-to-corner distance, about 0.707, so the middle of an edge has r ≈
    // 0.707. Distances are in uv, which makes the rim an ellipse on images that are not square.
    const float r = std::sqrt(dx * dx + dy * dy) / std::sqrt(0.5f);
    // A rim that starts where it ends is a hard edge, not a division by zero.
    const float rim =
        to > from ? Mathf::SmoothStep(0.0f, 1.0f, (r - from) / (to - from)) : (r >= from ? 1.0f : 0.0f);
    const float a = Mathf::Clamp01(rim * amount);
    return Color32(
        Color(c.r + (visor.r - c.r) * a, c.g + (visor.g - c.g) * a, c.b + (visor.b - c.b) * a, c.a));
  });
}

void Caustics(const ImagePass& pass) {
  static const int mainTex = Id("_MainTex"), matrix = Id("_ViewProjectInverse"), color = Id("_CausticsColor"),
                   strength = Id("_CausticsStrength"), scale = Id("_CausticsScale"),
                   time = Id("_CausticsTime");
  const Material& m = pass.material;
  const Texture* src = m.GetTexture(mainTex);
  const Matrix4x4 inverse = m.GetMatrix(matrix);
  const Color light = ColorOr(m, color, Color::white());
  const float amount = FloatOr(m, strength, 0.5f), s = FloatOr(m, scale, 1.0f), t = FloatOr(m, time, 0.0f);
  Vector3 nearPoint, farPoint;
  if (!ViewSegment(inverse, Vector2(0.5f, 0.5f), nearPoint, farPoint)) {
    CopySource(pass);
    return;
  }
  ForEachTexel(pass, [&](Vector2 uv, int x, int y) -> Color32 {
    Color c = Source(pass, src, x, y);
    if (!ViewSegment(inverse, uv, nearPoint, farPoint)) return Color32(c);
    const Vector3& p = farPoint;
    // The mean of three sines stays within [−1, 1], which keeps the base of the power below from
    // going negative.
    const float w = (std::sin(p.x * s + t) + std::sin(0.8f * p.z * s - 1.1f * t) +
                     std::sin(0.6f * (p.x + p.z) * s + 0.7f * t)) /
                    3.0f;
    // Bright only where the waves nearly cancel: w = 0 gives 1 before scaling, while w = 0.5 gives
    // 0.5^8 ≈ 0.004, hence thin lines.
    const float k = std::pow(1.0f - std::fabs(w), 8.0f) * amount;
    // Light is added, not blended, and the alpha of the caustics colour plays no part.
    return Color32(Color(c.r + light.r * k, c.g + light.g * k, c.b + light.b * k, c.a));
  });
}

}  // namespace engine::ImageEffectPrograms

namespace {
// Every runtime knows the image-effect shaders from its start, like the built-in ones.
[[maybe_unused]] const bool kImageEffectShaders = engine::Runtime::AddCreationHook([](engine::Runtime&) {
  engine::Shader::Register(engine::ImageEffectShaders::TextureFog, &engine::ImageEffectPrograms::TextureFog,
                           2000);
  engine::Shader::Register(engine::ImageEffectShaders::Visor, &engine::ImageEffectPrograms::Visor, 2000);
  engine::Shader::Register(engine::ImageEffectShaders::Caustics, &engine::ImageEffectPrograms::Caustics,
                           2000);
});
}  // namespace
