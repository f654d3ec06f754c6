// Hue tools and the gradient atlas.
#include "components/colour/CustomGradientData.h"

#include <algorithm>
#include <string>

#include "core/utilities/GradientUtilityZyr.h"
#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Texture2D.h"

namespace {
// The eight swatches a gradient can need: a gradient holds at most eight colour keys.
constexpr long long kSwatches = 8;

// The comparator puts each filled entry before an empty one and treats two empty ones as equal, so
// less sees only real hues and the ordering stays valid for the sort. stable_sort leaves gradients
// with equal keys in their previous relative order.
template <class Less>
void SortNonEmpty(std::vector<engine::GradientPtr>& gradients, Less less) {
  std::stable_sort(
      gradients.begin(), gradients.end(), [&](const engine::GradientPtr& a, const engine::GradientPtr& b) {
        if (!a || !b) return a && !b;
        return less(GradientUtilityZyr::LowestGradientHue(a), GradientUtilityZyr::LowestGradientHue(b));
      });
}
}  // namespace

// The sign of LowestGradientHue tells where the lower hue lies, so a gradient already at 0 or
// above is left alone.
void CustomGradientData::ReverseGradientsToLowerHue() {
  for (const engine::GradientPtr& g : Gradients)
    if (g && GradientUtilityZyr::LowestGradientHue(g) < 0.0f) GradientUtilityZyr::Reverse(g);
}

void CustomGradientData::ReverseGradientsToHigherHue() {
  for (const engine::GradientPtr& g : Gradients)
    if (g && GradientUtilityZyr::LowestGradientHue(g) >= 0.0f) GradientUtilityZyr::Reverse(g);
}

void CustomGradientData::SortGradientsByLowestHue() { SortNonEmpty(Gradients, std::less<float>()); }

// The key keeps its sign here too: a gradient whose lower hue lies at its end has a negative key
// and lands after those at 0 or above. Orient the gradients first if the order should follow hue
// alone.
void CustomGradientData::SortGradientsByHighestHue() { SortNonEmpty(Gradients, std::greater<float>()); }

engine::Texture2D* CustomGradientData::BuildGradientAtlas() const {
  // The layout is computed in long long because products of the int fields could overflow before
  // the limits are checked.
  const long long w = TextureWidth, h = TextureHeightPerGradient, p = TexturePaddingBetweenGradients;
  const long long n = static_cast<long long>(Gradients.size());
  const long long extra = ExportColorsRightFromTextures ? kSwatches * (h + p) : 0;
  const long long width = w + extra;
  // The last band has no padding after it. Three gradients at the default 32 and 8 give 3 * 40 - 8
  // = 112 rows; with swatches the width is 512 + 8 * 40 = 832.
  const long long height = n * (h + p) - p;
  if (n == 0 || w < 1 || h < 1 || p < 0 || width > kMaxAtlasSide || height < 1 || height > kMaxAtlasSide) {
    engine::Log::Error("CustomGradientData - " + std::to_string(n) + " gradients of " + std::to_string(w) +
                           " x " + std::to_string(h) + " pixels with " + std::to_string(p) +
                           " padding give no atlas of 1 to " + std::to_string(kMaxAtlasSide) +
                           " pixels a side; nothing is built",
                       this);
    return nullptr;
  }
  const int W = static_cast<int>(w), H = static_cast<int>(h), P = static_cast<int>(p);
  engine::Texture2D* atlas =
      engine::Texture2D::Create(static_cast<int>(width), static_cast<int>(height),
                                engine::TextureFormat::RGB24, false, true, name() + " Atlas");
  // Starting from black means padding, empty entries and unused swatch places need no drawing of
  // their own.
  std::vector<engine::Color> pixels(static_cast<std::size_t>(width * height), engine::Color::black());
  // Writes row by row into the flat array without a bounds check, so callers must stay inside the
  // layout checked above.
  auto fill = [&](int x0, int y0, int bw, int bh, engine::Color c) {
    for (int y = y0; y < y0 + bh; ++y)
      for (int x = x0; x < x0 + bw; ++x) pixels[static_cast<std::size_t>(y) * width + x] = c;
  };
  for (int i = 0; i < static_cast<int>(n); ++i) {
    const engine::GradientPtr& g = Gradients[static_cast<std::size_t>(i)];
    if (!g) continue;  // an empty entry stays a black band
    const int y0 = i * (H + P);
    for (int x = 0; x < W; ++x) {
      // Dividing by W - 1 makes the first column sample t = 0 and the last t = 1; a band one pixel
      // wide would divide by zero, so it takes t = 0.
      const float t = W > 1 ? static_cast<float>(x) / static_cast<float>(W - 1) : 0.0f;
      fill(x, y0, 1, H, g->Evaluate(t));
    }
    if (!ExportColorsRightFromTextures) continue;
    const std::vector<engine::GradientColorKey>& keys = g->colorKeys();
    for (int k = 0; k < static_cast<int>(std::min<std::size_t>(keys.size(), kSwatches)); ++k) {
      engine::Color c = keys[static_cast<std::size_t>(k)].color;
      c.a = 1.0f;
      // Padding precedes each swatch. With the default sizes, key 0 starts at x = 520 and key 7 at
      // 800, ending exactly at the atlas width of 832.
      fill(W + k * H + (k + 1) * P, y0, H, H, c);
    }
  }
  atlas->SetPixels(pixels);
  atlas->Apply(false);
  return atlas;
}

void CustomGradientData::SaveGradientsAsTexture() {
  // A null atlas has already been logged and leaves nothing to release.
  if (engine::Texture2D* atlas = BuildGradientAtlas()) engine::DestroyImmediate(atlas);
}

ENGINE_REGISTER_TYPE(CustomGradientData) {
  using C = CustomGradientData;
  type.Base<engine::Asset>();
  type.Field("Gradients", &C::Gradients);
  type.Field("TextureWidth", &C::TextureWidth);
  type.Field("TextureHeightPerGradient", &C::TextureHeightPerGradient);
  type.Field("TexturePaddingBetweenGradients", &C::TexturePaddingBetweenGradients);
  type.Field("ExportColorsRightFromTextures", &C::ExportColorsRightFromTextures);
  type.Method("ReverseGradientsToLowerHue", &C::ReverseGradientsToLowerHue);
  type.Method("ReverseGradientsToHigherHue", &C::ReverseGradientsToHigherHue);
  type.Method("SortGradientsByLowestHue", &C::SortGradientsByLowestHue);
  type.Method("SortGradientsByHighestHue", &C::SortGradientsByHighestHue);
  type.Method("SaveGradientsAsTexture", &C::SaveGradientsAsTexture);
}
