// The built-in CPU image programs: desaturation, brush stamping (with its texel-by-texel
// reference), and the copy that materials without a program perform.
#pragma once

#include "engine/render/Shader.h"

namespace engine {

class Texture;

namespace ImagePrograms {

/// Desaturation of "_MainTex": rgb = lerp(grey, rgb, "_Saturation") with grey = 0.299 r + 0.587 g + 0.114 b;
/// alpha kept. Saturation 0 (also when unset) gives grey, 1 the full colour.
void Grayscale(const ImagePass& pass);

/// Brush stamping. For each texel at uv p: d = p − _PaintUV.xy, wrapped into [−0.5, 0.5) on each axis whose
/// flag (_PaintUV.z for u, .w for v) is 1; s = (_BrushScaleX, _BrushScaleY) × _BrushScale (defaults 0.2, 0.2,
/// 1); b = d / s + 0.5, modulo 1 on each axis whose "_RepeatX"/"_RepeatY" is 1; outside [0, 1] on a
/// non-repeating axis the source texel is copied unchanged; otherwise a = alpha of "_Brush" at b (bilinear,
/// clamped) × _PaintColor.a, rgb = lerp(src.rgb, _PaintColor.rgb, a), alpha = src.a + a·(1 − src.a), rounded
/// to 8 bits. Copies the untouched rows and runs in bulk and computes only the brush's footprint.
void Stamp(const ImagePass& pass);

/// The same rule evaluated for every texel; `Stamp` must match it bit for bit.
void StampReference(const ImagePass& pass);

/// Copies "_MainTex" into the target (resampled when the sizes differ); leaves the target as it is without
/// one.
void CopyMainTexture(const ImagePass& pass);

/// The source texel a program reads at texel (x, y) of a w × h target: the texel itself when the sizes match,
/// else `source` sampled at the texel's uv; transparent black without a source.
Color32 SourceTexel(const Texture* source, int x, int y, int w, int h);

}  // namespace ImagePrograms
}  // namespace engine
