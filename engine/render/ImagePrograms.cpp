// The built-in CPU image programs.
#include "engine/render/ImagePrograms.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine::ImagePrograms {

namespace {

// Rounds to the nearest byte, halves to even (the float trick is exact for the range it sees).
inline std::uint8_t ToByte(float v) {
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  const float shift = 12582912.0f;  // 1.5 × 2^23: adding it drops the fraction with the current rounding
  float r = (v * 255.0f + shift) - shift;
  return static_cast<std::uint8_t>(r);
}

// Byte to [0, 1] as byte × (1 / 255): a multiplication, so the vector path does the very same operation.
constexpr float kInv255 = 1.0f / 255.0f;
struct UnitTable {
  float v[256];
  UnitTable() {
    for (int i = 0; i < 256; ++i) v[i] = static_cast<float>(i) * kInv255;
  }
};
const UnitTable kUnit;
inline float Unit(std::uint8_t b) { return kUnit.v[b]; }

// Floor of a float that fits an int (callers pass brush coordinates in [0, 1] times a size), without a
// library call.
inline int FloorInt(float f) {
  int i = static_cast<int>(f);
  return static_cast<float>(i) > f ? i - 1 : i;
}

inline float TexelU(int x, int w) { return (static_cast<float>(x) + 0.5f) / static_cast<float>(w); }

int Id(const char* name) { return Shader::PropertyToID(name); }

// The parameters of one stamp, read once from the material.
struct StampSetup {
  const Texture* source = nullptr;
  const Texture* brush = nullptr;
  float centerU = 0, centerV = 0;
  bool wrapU = false, wrapV = false;
  bool repeatU = false, repeatV = false;
  float scaleU = 0.2f, scaleV = 0.2f;
  Color paint;

  explicit StampSetup(const Material& m) {
    static const int mainTex = Id("_MainTex"), brushId = Id("_Brush"), sx = Id("_BrushScaleX"),
                     sy = Id("_BrushScaleY"), s = Id("_BrushScale"), uv = Id("_PaintUV"), rx = Id("_RepeatX"),
                     ry = Id("_RepeatY"), color = Id("_PaintColor");
    source = m.GetTexture(mainTex);
    brush = m.GetTexture(brushId);
    float bx = m.HasFloat(sx) ? m.GetFloat(sx) : 0.2f;
    float by = m.HasFloat(sy) ? m.GetFloat(sy) : 0.2f;
    float bs = m.HasFloat(s) ? m.GetFloat(s) : 1.0f;
    scaleU = bx * bs;
    scaleV = by * bs;
    Vector4 p = m.GetVector(uv);
    centerU = p.x;
    centerV = p.y;
    wrapU = p.z > 0.5f;
    wrapV = p.w > 0.5f;
    repeatU = m.GetFloat(rx) > 0.5f;
    repeatV = m.GetFloat(ry) > 0.5f;
    paint = m.GetColor(color);
  }
};

// Brush coordinate along one axis for texture coordinate p.
inline float BrushCoord(float p, float center, bool wrap, float scale, bool repeat) {
  float d = p - center;
  if (wrap) d = d - std::floor(d + 0.5f);
  float b = d / scale + 0.5f;
  if (repeat) b = b - std::floor(b);
  return b;
}

inline bool Inside(float b) { return b >= 0.0f && b <= 1.0f; }

// The two texels and the blend weight of bilinear sampling along one axis, with clamped addressing.
struct AxisTap {
  int i0 = 0, i1 = 0;
  float t = 0.0f;
};
inline AxisTap Tap(float b, int size) {
  float f = b * static_cast<float>(size) - 0.5f;
  int i = FloorInt(f);
  return {std::clamp(i, 0, size - 1), std::clamp(i + 1, 0, size - 1), f - static_cast<float>(i)};
}

// Alpha of brush row `row` blended along x.
inline float RowAlpha(const Color32* t, int w, int row, const AxisTap& x) {
  float a0 = Unit(t[row * w + x.i0].a), a1 = Unit(t[row * w + x.i1].a);
  return a0 + (a1 - a0) * x.t;
}

// Alpha of the brush between the taps: two rows blended along x, then along y.
inline float BrushAlpha(const Color32* t, int w, const AxisTap& x, const AxisTap& y) {
  float bottom = RowAlpha(t, w, y.i0, x);
  float top = RowAlpha(t, w, y.i1, x);
  return bottom + (top - bottom) * y.t;
}

inline bool HasTexels(const Texture* t) {
  return t && !t->texels().empty() && t->width() > 0 && t->height() > 0;
}

// src + (toward − src) × a on all four channels (alpha goes toward 1), rounded to bytes. The vector form does
// exactly the scalar operations lane by lane, so both give the same bytes.
inline Color32 StampTexel(Color32 src, float a, const Color& paint) {
  // No paint leaves the texel exactly as it is.
  if (a == 0.0f) return src;
#if defined(__SSE2__)
  std::uint32_t packed = static_cast<std::uint32_t>(src.r) | static_cast<std::uint32_t>(src.g) << 8 |
                         static_cast<std::uint32_t>(src.b) << 16 | static_cast<std::uint32_t>(src.a) << 24;
  const __m128i zero = _mm_setzero_si128();
  __m128i wide =
      _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(packed)), zero), zero);
  __m128 c = _mm_mul_ps(_mm_cvtepi32_ps(wide), _mm_set1_ps(kInv255));
  __m128 toward = _mm_setr_ps(paint.r, paint.g, paint.b, 1.0f);
  __m128 v = _mm_add_ps(c, _mm_mul_ps(_mm_sub_ps(toward, c), _mm_set1_ps(a)));
  v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f));  // NaN becomes 0
  const __m128 shift = _mm_set1_ps(12582912.0f);
  v = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(v, _mm_set1_ps(255.0f)), shift), shift);
  __m128i bytes = _mm_cvttps_epi32(v);
  bytes = _mm_packus_epi16(_mm_packs_epi32(bytes, zero), zero);
  packed = static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes));
  return Color32(static_cast<std::uint8_t>(packed), static_cast<std::uint8_t>(packed >> 8),
                 static_cast<std::uint8_t>(packed >> 16), static_cast<std::uint8_t>(packed >> 24));
#else
  float r = Unit(src.r), g = Unit(src.g), b = Unit(src.b), sa = Unit(src.a);
  return Color32(ToByte(r + (paint.r - r) * a), ToByte(g + (paint.g - g) * a), ToByte(b + (paint.b - b) * a),
                 ToByte(sa + (1.0f - sa) * a));
#endif
}

#if defined(__SSE2__)
// One channel of four texels: c = byte × (1 / 255), c + (toward − c) × a, clamped, rounded to a byte.
inline __m128i StampChannel(__m128i bytes, __m128 toward, __m128 a) {
  const __m128 full = _mm_set1_ps(255.0f), shift = _mm_set1_ps(12582912.0f);
  __m128 c = _mm_mul_ps(_mm_cvtepi32_ps(bytes), _mm_set1_ps(kInv255));
  __m128 v = _mm_add_ps(c, _mm_mul_ps(_mm_sub_ps(toward, c), a));
  v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f));
  return _mm_cvttps_epi32(_mm_sub_ps(_mm_add_ps(_mm_mul_ps(v, full), shift), shift));
}

// Four neighbouring texels at once, channel by channel: the same operations as `StampTexel` in each lane (a
// lane whose alpha is 0 keeps its source texel, as there).
inline void StampFour(const Color32* src, Color32* dst, __m128 a, const Color& paint) {
  const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
  const __m128 zero = _mm_setzero_ps();
  __m128i keep = _mm_castps_si128(_mm_cmpeq_ps(a, zero));
  if (_mm_movemask_epi8(keep) == 0xFFFF) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), px);
    return;
  }
  const __m128i mask = _mm_set1_epi32(0xFF);
  __m128i r = StampChannel(_mm_and_si128(px, mask), _mm_set1_ps(paint.r), a);
  __m128i g = StampChannel(_mm_and_si128(_mm_srli_epi32(px, 8), mask), _mm_set1_ps(paint.g), a);
  __m128i b = StampChannel(_mm_and_si128(_mm_srli_epi32(px, 16), mask), _mm_set1_ps(paint.b), a);
  __m128i al = StampChannel(_mm_srli_epi32(px, 24), _mm_set1_ps(1.0f), a);
  __m128i out = _mm_or_si128(_mm_or_si128(r, _mm_slli_epi32(g, 8)),
                             _mm_or_si128(_mm_slli_epi32(b, 16), _mm_slli_epi32(al, 24)));
  out = _mm_or_si128(_mm_and_si128(keep, px), _mm_andnot_si128(keep, out));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), out);
}
#endif

// The full rule for one texel from its two brush coordinates.
inline Color32 StampAt(Color32 src, float bu, float bv, const StampSetup& s) {
  if (!Inside(bu) || !Inside(bv)) return src;
  if (!HasTexels(s.brush)) return StampTexel(src, 0.0f, s.paint);
  const int bw = s.brush->width(), bh = s.brush->height();
  float a = BrushAlpha(s.brush->texels().data(), bw, Tap(bu, bw), Tap(bv, bh)) * s.paint.a;
  return StampTexel(src, a, s.paint);
}

bool SameSize(const Texture* t, int w, int h) {
  return t && t->width() == w && t->height() == h && t->texels().size() == static_cast<std::size_t>(w) * h;
}

}  // namespace

Color32 SourceTexel(const Texture* source, int x, int y, int w, int h) {
  if (!source || source->texels().empty()) return Color32();
  if (SameSize(source, w, h)) return source->texels()[static_cast<std::size_t>(y) * w + x];
  return Color32(source->Sample(TexelU(x, w), TexelU(y, h)));
}

void Grayscale(const ImagePass& pass) {
  static const int mainTex = Id("_MainTex"), saturation = Id("_Saturation");
  const Texture* src = pass.material.GetTexture(mainTex);
  float s = pass.material.GetFloat(saturation);
  for (int y = 0; y < pass.height; ++y) {
    for (int x = 0; x < pass.width; ++x) {
      Color32 c = SourceTexel(src, x, y, pass.width, pass.height);
      float r = Unit(c.r), g = Unit(c.g), b = Unit(c.b);
      float grey = 0.299f * r + 0.587f * g + 0.114f * b;
      pass.pixels[static_cast<std::size_t>(y) * pass.width + x] = Color32(
          ToByte(grey + (r - grey) * s), ToByte(grey + (g - grey) * s), ToByte(grey + (b - grey) * s), c.a);
    }
  }
}

void StampReference(const ImagePass& pass) {
  StampSetup s(pass.material);
  for (int y = 0; y < pass.height; ++y) {
    float bv = BrushCoord(TexelU(y, pass.height), s.centerV, s.wrapV, s.scaleV, s.repeatV);
    for (int x = 0; x < pass.width; ++x) {
      float bu = BrushCoord(TexelU(x, pass.width), s.centerU, s.wrapU, s.scaleU, s.repeatU);
      Color32 src = SourceTexel(s.source, x, y, pass.width, pass.height);
      pass.pixels[static_cast<std::size_t>(y) * pass.width + x] = StampAt(src, bu, bv, s);
    }
  }
}

void Stamp(const ImagePass& pass) {
  StampSetup s(pass.material);
  const int w = pass.width, h = pass.height;
  if (!SameSize(s.source, w, h)) {
    StampReference(pass);
    return;
  }
  // Brush coordinates, and so the bilinear taps, depend on one axis each: they are worked out once per column
  // and per row, with the same functions the texel rule uses.
  const bool brush = HasTexels(s.brush);
  const int bw = brush ? s.brush->width() : 1, bh = brush ? s.brush->height() : 1;
  struct Column {
    float b;
    AxisTap tap;
  };
  thread_local std::vector<Column> columns;
  columns.resize(static_cast<std::size_t>(w));
  int firstColumn = w, lastColumn = -1;
  for (int x = 0; x < w; ++x) {
    float bu = BrushCoord(TexelU(x, w), s.centerU, s.wrapU, s.scaleU, s.repeatU);
    columns[static_cast<std::size_t>(x)] = {bu, brush && Inside(bu) ? Tap(bu, bw) : AxisTap()};
    if (Inside(bu)) {
      firstColumn = std::min(firstColumn, x);
      lastColumn = x;
    }
  }
  // Untouched rows are copied in bulk runs; rows the brush reaches copy their sides and work out the
  // footprint, so every target texel is written once.
  const Color32* src = s.source->texels().data();
  const Color32* brushTexels = brush ? s.brush->texels().data() : nullptr;
  const int span = lastColumn - firstColumn + 1;
  const Column* cols = columns.data();  // thread-local storage is reached once, not per texel
  bool solidSpan = true;  // every column between the first and the last inside one is inside too
  for (int x = firstColumn; x <= lastColumn; ++x) solidSpan = solidSpan && Inside(cols[x].b);
  // Brush rows blended along x, per footprint column, made the first time a target row needs them.
  thread_local std::vector<float> rowAlpha;
  thread_local std::vector<char> rowReady;
  if (brush && lastColumn >= 0) {
    rowAlpha.resize(static_cast<std::size_t>(bh) * static_cast<std::size_t>(span));
    rowReady.assign(static_cast<std::size_t>(bh), 0);
  }
  float* alphaRows = rowAlpha.data();
  char* ready = rowReady.data();
  auto rowOf = [&](int r) -> const float* {
    float* row = alphaRows + static_cast<std::size_t>(r) * static_cast<std::size_t>(span);
    if (!ready[r]) {
      for (int x = firstColumn; x <= lastColumn; ++x)
        row[x - firstColumn] = RowAlpha(brushTexels, bw, r, cols[x].tap);
      ready[r] = 1;
    }
    return row;
  };
  auto copyRows = [&](int from, int to) {
    if (to > from)
      std::memcpy(pass.pixels + static_cast<std::size_t>(from) * w, src + static_cast<std::size_t>(from) * w,
                  sizeof(Color32) * static_cast<std::size_t>(to - from) * static_cast<std::size_t>(w));
  };
  int untouchedFrom = 0;
  for (int y = 0; y < h; ++y) {
    float bv = BrushCoord(TexelU(y, h), s.centerV, s.wrapV, s.scaleV, s.repeatV);
    if (!Inside(bv) || lastColumn < 0) continue;
    copyRows(untouchedFrom, y);
    untouchedFrom = y + 1;
    const Color32* srcRow = src + static_cast<std::size_t>(y) * w;
    Color32* dstRow = pass.pixels + static_cast<std::size_t>(y) * w;
    if (firstColumn > 0) std::memcpy(dstRow, srcRow, sizeof(Color32) * static_cast<std::size_t>(firstColumn));
    if (lastColumn + 1 < w)
      std::memcpy(dstRow + lastColumn + 1, srcRow + lastColumn + 1,
                  sizeof(Color32) * static_cast<std::size_t>(w - lastColumn - 1));
    if (!brush) {
      for (int x = firstColumn; x <= lastColumn; ++x)
        dstRow[x] = Inside(cols[x].b) ? StampTexel(srcRow[x], 0.0f, s.paint) : srcRow[x];
      continue;
    }
    const AxisTap rowTap = Tap(bv, bh);
    const float* bottom = rowOf(rowTap.i0);
    const float* top = rowOf(rowTap.i1);
    const Color paint = s.paint;
    auto one = [&](int x) {
      if (!Inside(cols[x].b)) {
        dstRow[x] = srcRow[x];
        return;
      }
      const std::size_t k = static_cast<std::size_t>(x - firstColumn);
      float a = (bottom[k] + (top[k] - bottom[k]) * rowTap.t) * paint.a;
      dstRow[x] = StampTexel(srcRow[x], a, paint);
    };
    int x = firstColumn;
#if defined(__SSE2__)
    const __m128 t = _mm_set1_ps(rowTap.t), pa = _mm_set1_ps(paint.a);
    for (; x + 3 <= lastColumn; x += 4) {
      if (!solidSpan &&
          !(Inside(cols[x].b) && Inside(cols[x + 1].b) && Inside(cols[x + 2].b) && Inside(cols[x + 3].b))) {
        for (int i = 0; i < 4; ++i) one(x + i);
        continue;
      }
      const std::size_t k = static_cast<std::size_t>(x - firstColumn);
      __m128 lo = _mm_loadu_ps(bottom + k), hi = _mm_loadu_ps(top + k);
      __m128 a = _mm_mul_ps(_mm_add_ps(lo, _mm_mul_ps(_mm_sub_ps(hi, lo), t)), pa);
      StampFour(srcRow + x, dstRow + x, a, paint);
    }
#endif
    for (; x <= lastColumn; ++x) one(x);
  }
  copyRows(untouchedFrom, h);
}

void CopyMainTexture(const ImagePass& pass) {
  static const int mainTex = Id("_MainTex");
  const Texture* src = pass.material.GetTexture(mainTex);
  if (!src || src->texels().empty()) return;
  if (SameSize(src, pass.width, pass.height)) {
    std::memcpy(pass.pixels, src->texels().data(), sizeof(Color32) * src->texels().size());
    return;
  }
  ForEachTexel(pass, [&](Vector2, int x, int y) { return SourceTexel(src, x, y, pass.width, pass.height); });
}

}  // namespace engine::ImagePrograms
