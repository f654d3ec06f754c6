// Shaders: named entries of a per-runtime registry. A shader may carry a CPU image program,
// written in C++ against a material's properties, that blits and full-screen quads run.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/object/Object.h"
#include "engine/runtime/Runtime.h"

namespace engine {

class Material;

/// One run of an image program over a whole target.
struct ImagePass {
  /// The material whose properties drive the program ("_MainTex" holds the source of a blit).
  const Material& material;
  /// Pass index asked for (0 when the caller asked for every pass).
  int pass;
  /// Target size in texels.
  int width;
  int height;
  /// Target texels, row by row from the bottom; the program writes every one of them.
  Color32* pixels;
  /// Texture coordinate of the centre of texel (x, y): ((x + 0.5) / width, (y + 0.5) / height).
  Vector2 UV(int x, int y) const {
    return Vector2((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                   (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
  }
};

/// A CPU image program: fills every texel of the pass's target. Runs inside the blit or quad call that
/// asked for it; it must not change the material or draw anything else.
using ImageProgram = std::function<void(const ImagePass&)>;

/// Runs `texel(uv, x, y) -> Color32` for every texel of the pass, for programs written per texel.
template <class F>
void ForEachTexel(const ImagePass& pass, F&& texel) {
  for (int y = 0; y < pass.height; ++y)
    for (int x = 0; x < pass.width; ++x)
      pass.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(pass.width) +
                  static_cast<std::size_t>(x)] = texel(pass.UV(x, y), x, y);
}

/// A shader: a name, a render queue and optionally a CPU image program.
class Shader : public Object {
 public:
  Shader();

  /// The registered shader of that name, or null.
  static Shader* Find(const std::string& name);
  /// Registers (or replaces the program and queue of) the shader of that name; materials that use it follow.
  static Shader* Register(const std::string& name, ImageProgram program = {}, int renderQueue = 2000);
  /// The number standing for a property name (the same name gives the same number for the whole process).
  static int PropertyToID(const std::string& name);
  /// The name a property number stands for ("" when unknown).
  static const std::string& IDToPropertyName(int id);

  /// The CPU image program (empty when the shader has none).
  const ImageProgram& program() const { return program_; }
  /// True when the shader carries a CPU image program.
  bool hasProgram() const { return static_cast<bool>(program_); }
  /// Queue materials of this shader draw in unless they set their own (2000 geometry, 3000 transparent).
  int renderQueue() const { return renderQueue_; }
  /// True on every platform the CPU programs run on.
  bool isSupported() const { return true; }

 private:
  friend class ShaderRegistry;
  ImageProgram program_;
  int renderQueue_ = 2000;
};

/// The shaders of one runtime by name; holds the built-in programs from the start.
class ShaderRegistry : public RuntimeService {
 public:
  ShaderRegistry();
  /// The registry of the current runtime.
  static ShaderRegistry& Get();
  /// The shader of that name, or null.
  Shader* Find(const std::string& name) const;
  /// Adds or updates a shader.
  Shader* Register(const std::string& name, ImageProgram program, int renderQueue);

 private:
  std::unordered_map<std::string, Ref<Shader>> shaders_;
};

/// Names of the built-in shaders.
namespace BuiltinShaders {
/// Desaturation: "_Saturation" 0 grey, 1 full colour.
inline constexpr const char* Grayscale = "Hidden/PostProcessGrayscale";
/// Brush stamping into a paint target (see `ImagePrograms::Stamp`).
inline constexpr const char* PaintStamp = "Hidden/PaintStamp";
}  // namespace BuiltinShaders

}  // namespace engine
