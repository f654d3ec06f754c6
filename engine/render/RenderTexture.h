// Render textures: CPU targets that blits, clears and image programs write, the active
// target, the screen frame the cameras draw into, and the pool of temporary textures.
#pragma once

#include <string>

#include "engine/render/Texture.h"

namespace engine {

/// Colour layout asked for (stored numbers); every format is kept as RGBA8 on the CPU.
enum class RenderTextureFormat {
  ARGB32 = 0,
  Depth = 1,
  ARGBHalf = 2,
  Default = 7,
  DefaultHDR = 9,
  ARGBFloat = 11,
  R8 = 16
};

/// Colour-space conversion of a render texture (stored numbers).
enum class RenderTextureReadWrite { Default = 0, Linear = 1, sRGB = 2 };

/// Everything that tells two render textures apart for the temporary pool.
struct RenderTextureDescriptor {
  /// Size in texels.
  int width = 0;
  int height = 0;
  /// Depth buffer bits: 0, 16, 24 or 32.
  int depthBufferBits = 0;
  /// Colour layout.
  RenderTextureFormat colorFormat = RenderTextureFormat::Default;
  /// True when reads and writes convert to and from sRGB on a GPU.
  bool sRGB = true;
  /// Multisampling count, 1 for none.
  int msaaSamples = 1;
  friend bool operator==(const RenderTextureDescriptor&, const RenderTextureDescriptor&) = default;
};

/// A texture that can be drawn into.
class RenderTexture : public Texture {
 public:
  RenderTexture();
  ~RenderTexture() override;

  /// A runtime-owned render texture (storage comes with `Create` or the first use).
  static RenderTexture* New(int width, int height, int depth = 24,
                            RenderTextureFormat format = RenderTextureFormat::Default,
                            RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default,
                            const std::string& name = "");
  static RenderTexture* New(const RenderTextureDescriptor& descriptor, const std::string& name = "");

  /// Allocates the texels (transparent black); true when they exist afterwards.
  bool Create();
  /// Frees the texels; the description stays and the next use re-creates them.
  void Release();
  /// True while the texels exist.
  bool IsCreated() const { return created_; }
  /// Creates the texels when they do not exist yet (every draw does this).
  void EnsureCreated();

  /// Changes the width; refused with an error while created.
  void set_width(int value);
  /// Changes the height; refused with an error while created.
  void set_height(int value);
  /// Depth buffer bits.
  int depth() const { return desc_.depthBufferBits; }
  void set_depth(int bits) { desc_.depthBufferBits = bits; }
  /// Colour layout.
  RenderTextureFormat format() const { return desc_.colorFormat; }
  /// True when the texture holds sRGB values.
  bool sRGB() const { return desc_.sRGB; }
  /// Multisampling count.
  int antiAliasing() const { return desc_.msaaSamples; }
  /// The full description (size included).
  RenderTextureDescriptor descriptor() const;
  /// True for textures handed out by `GetTemporary`.
  bool isTemporary() const { return temporary_; }

  /// The target draws and clears go to; null means the screen.
  static RenderTexture* active();
  /// Sets the active target (null: the screen).
  static void set_active(RenderTexture* target);
  /// The frame cameras draw into headless, of the render size; what a null target means.
  static RenderTexture* screen();

  /// A texture of that description from the pool: a released one when there is one, else a new one.
  static RenderTexture* GetTemporary(int width, int height, int depthBuffer = 0,
                                     RenderTextureFormat format = RenderTextureFormat::Default,
                                     RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default,
                                     int antiAliasing = 1);
  static RenderTexture* GetTemporary(const RenderTextureDescriptor& descriptor);
  /// Returns a temporary to the pool; an error for textures not from the pool, a warning for a second
  /// release.
  static void ReleaseTemporary(RenderTexture* texture);

 private:
  friend class RenderTargets;
  RenderTextureDescriptor desc_;
  bool created_ = false;
  bool temporary_ = false;
  detail::LiveCount live_{&RenderCounts::renderTextures};
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::RenderTextureFormat, "RenderTextureFormat")
ENGINE_ENUM_NAME(engine::RenderTextureReadWrite, "RenderTextureReadWrite")
