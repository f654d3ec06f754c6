// Checks the viewer's GLSL twin of the desaturation program against the CPU program on one picture:
// every channel within 2. Exit 0 when they agree, 1 when not, 77 when no window can be opened.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/runtime/Runtime.h"

// Builds a small test picture, runs it through the grey material on the CPU and through the
// renderer's own program on the GPU, and keeps the largest channel difference over several
// saturations. A window is opened before the renderer is initialised, because GL calls need a
// current context. The exit status comes from that single worst value, so one bad channel in one
// pass fails the run.
int main() {
  std::string reason;
  engine::GlWindowOptions options;
  options.width = 96;
  options.height = 64;
  options.vsync = 0;
  auto window = engine::GlWindow::Open(options, reason);
  if (!window) {
    std::printf("skipped: no window (%s)\n", reason.c_str());
    // A separate status keeps a machine without a display apart from a real mismatch, which
    // returns 1.
    return 77;
  }
  engine::Runtime runtime;
  engine::GlRenderer renderer;
  if (!renderer.Init()) return 1;

  const int w = 96, h = 64;
  engine::Texture2D* source = engine::Texture2D::Create(w, h);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
  // Red rises with x, green with y, and blue wraps: x = 40, y = 10 gives 310 % 256 = 54, so
  // 54/255. Alpha is 0.5 in even columns and 1 in odd ones.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Hues and levels across the picture, alpha varying too.
      const engine::Color c(static_cast<float>(x) / (w - 1), static_cast<float>(y) / (h - 1),
                            static_cast<float>((x * 7 + y * 3) % 256) / 255.0f, 0.5f + 0.5f * (x % 2));
      source->SetPixel(x, y, c);
    }
  source->Apply();
  // The GPU input is copied from the stored texels, not from the float colours, so both programs
  // start from the same values.
  const auto& texels = source->texels();
  for (std::size_t i = 0; i < texels.size(); ++i) {
    rgba[i * 4] = texels[i].r;
    rgba[i * 4 + 1] = texels[i].g;
    rgba[i * 4 + 2] = texels[i].b;
    rgba[i * 4 + 3] = texels[i].a;
  }
  int worst = 0;
  // Both ends of the 0 to 1 range and one value between them.
  for (const float saturation : {0.0f, 0.35f, 1.0f}) {
    engine::Material* material =
        engine::Material::Create(engine::Shader::Find(engine::BuiltinShaders::Grayscale));
    material->SetFloat("_Saturation", saturation);
    engine::RenderTexture* cpu = engine::RenderTexture::New(w, h, 0);
    engine::Graphics::Blit(source, cpu, material);
    // The GPU result comes back in this same buffer, so each pass needs a fresh copy; otherwise
    // the second saturation would start from the first one's output.
    std::vector<std::uint8_t> gpu = rgba;
    if (!renderer.GrayscaleOnGpu(gpu, w, h, saturation)) {
      std::printf("the GPU program did not run\n");
      return 1;
    }
    const auto& expected = cpu->texels();
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const int d =
          std::max({std::abs(expected[i].r - gpu[i * 4]), std::abs(expected[i].g - gpu[i * 4 + 1]),
                    std::abs(expected[i].b - gpu[i * 4 + 2]), std::abs(expected[i].a - gpu[i * 4 + 3])});
      worst = std::max(worst, d);
    }
  }
  std::printf("largest channel difference between the GPU and the CPU: %d\n", worst);
  return worst <= 2 ? 0 : 1;
}
