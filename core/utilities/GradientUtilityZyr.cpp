// Gradient helpers.
#include "core/utilities/GradientUtilityZyr.h"

engine::GradientPtr GradientUtilityZyr::GradFromColors(engine::Color c0, engine::Color c1, float startingValue,
                                                       float endingValue) {
  engine::GradientPtr g = engine::Gradient::Create();
  g->set_colorKeys({engine::GradientColorKey(c0, startingValue), engine::GradientColorKey(c1, endingValue)});
  return g;
}

engine::GradientPtr GradientUtilityZyr::Clone(const engine::GradientPtr& g) {
  engine::GradientPtr copy = engine::Gradient::Create();
  // The mode is not part of the keys, so `SetKeys` alone would lose it.
  copy->mode = g->mode;
  copy->SetKeys(g->colorKeys(), g->alphaKeys());
  return copy;
}

void GradientUtilityZyr::Reverse(const engine::GradientPtr& g) {
  // These vectors are local copies, so the gradient changes only at `SetKeys`. A key at 0.2 moves
  // to 0.8, and a second call restores it. The list order stays, so rising times are handed back
  // falling.
  std::vector<engine::GradientColorKey> colors = g->colorKeys();
  std::vector<engine::GradientAlphaKey> alphas = g->alphaKeys();
  for (engine::GradientColorKey& k : colors) k.time = 1.0f - k.time;
  for (engine::GradientAlphaKey& k : alphas) k.time = 1.0f - k.time;
  g->SetKeys(std::move(colors), std::move(alphas));
}

engine::GradientPtr GradientUtilityZyr::ReverseToNew(const engine::GradientPtr& g) {
  Reverse(g);
  return g;
}

float GradientUtilityZyr::LowestGradientHue(const engine::GradientPtr& g) {
  float h0 = 0, h1 = 0, s = 0, v = 0;
  engine::Color::RGBToHSV(g->Evaluate(0.0f), h0, s, v);
  engine::Color::RGBToHSV(g->Evaluate(1.0f), h1, s, v);
  // Hues 0.2 and 0.6 give 0.2, while 0.6 and 0.2 give -1.2. Equal hues take the second branch, so
  // 0.3 twice gives -1.3. A negative result therefore tells the caller that the end hue was used.
  return h0 < h1 ? h0 : -1.0f - h1;
}
