// Draws one runtime's frame with OpenGL 3.3: each camera's renderers (meshes with colour, texture and
// simple light; sprites; lines, trails and particles as camera-facing strips and quads), the cameras'
// image effects, and the interface canvases with their images and texts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/render/gl/GlyphAtlas.h"

namespace engine {

class Camera;
class Canvas;
class Font;
struct GlyphQuad;
class Component;
class Material;
class Mesh;
class Renderer;
class RenderTexture;
class Texture;
class Transform;

/// One vertex of the flat (unlit) batches: position, texture coordinate, colour.
struct FlatVertex {
  float x, y, z;
  float u, v;
  float r, g, b, a;
};

/// The renderer of one window. Needs the window's context current; every call on that thread.
class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// Compiles the programs. A program that does not compile is logged once with the driver's log and
  /// draws magenta; false only when not even that fallback builds.
  bool Init();
  /// Draws the current runtime's frame into the offscreen frame of `width` × `height` and installs the
  /// GPU blit path while the cameras' image effects run.
  void RenderFrame(int width, int height);
  /// Clears the offscreen frame only (the bare frame the benchmark compares against).
  void ClearFrame(int width, int height, Color colour);
  /// Copies the offscreen frame into the window's framebuffer, scaled to `windowWidth` × `windowHeight`,
  /// leaving the window's framebuffer bound.
  void PresentTo(int windowWidth, int windowHeight);
  /// The offscreen frame's pixels, RGBA rows from the bottom.
  void ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);
  /// Runs the GLSL twin of "Hidden/PostProcessGrayscale" over `rgba` (`width` × `height`, rows from the
  /// bottom) and reads the result back, for checking the twin against the CPU program.
  bool GrayscaleOnGpu(std::vector<std::uint8_t>& rgba, int width, int height, float saturation);
  /// Waits until the GPU finished every command (for timing).
  void Finish();
  /// Draw calls of the last frame.
  int drawCalls() const { return drawCalls_; }

 private:
  struct GpuMesh;
  struct GpuTexture;
  struct Program;
  struct Target;
  struct DrawItem;

  unsigned Compile(const char* name, const char* vertex, const char* fragment);
  void EnsureTarget(Target& t, int width, int height, bool depth);
  void DrawCamera(Camera& camera, int width, int height);
  void CollectLights(Camera& camera);
  void DrawMesh(const Mesh& mesh, int subMesh, const Matrix4x4& model, Material* material,
                const Matrix4x4& vp, bool transparent);
  void DrawFlat(const std::vector<FlatVertex>& vertices, unsigned texture, bool alphaTexture,
                const Matrix4x4& mvp, bool blend, bool depthTest);
  void AddStrip(const std::vector<Vector3>& points, const std::vector<float>& widths,
                const std::vector<Color>& colours, Vector3 cameraPosition, std::vector<FlatVertex>& out);
  void DrawLines(Renderer& renderer, const Matrix4x4& vp, Vector3 cameraPosition);
  void DrawParticles(Renderer& renderer, const Matrix4x4& vp, Camera& camera);
  void DrawSprite(Renderer& renderer, const Matrix4x4& vp);
  void RunImageEffects(Camera& camera, int width, int height);
  bool GpuBlit(Texture* source, RenderTexture* dest, Material* material);
  void DrawCanvases(int width, int height);
  void DrawCanvasTree(Transform& node, const Matrix4x4& vp, int width, int height);
  void DrawGraphic(Component& graphic, const Matrix4x4& vp);
  void DrawGlyphs(Component& owner, const std::vector<GlyphQuad>& glyphs, const Font& font,
                  const Matrix4x4& toWorld, const Matrix4x4& vp, Color tint);
  void CopyTexture(unsigned from, unsigned to, int width, int height);
  unsigned TextureOf(Texture* texture);
  GpuMesh* MeshOf(const Mesh& mesh);
  void Sweep();

  std::unique_ptr<Program> lit_, flat_, grey_;
  std::unique_ptr<Target> frame_, effect_;
  unsigned flatVao_ = 0, flatVbo_ = 0, quadVao_ = 0, quadVbo_ = 0;
  unsigned white_ = 0;
  GlyphAtlas atlas_;
  std::unordered_map<int, std::unique_ptr<GpuMesh>> meshes_;
  std::unordered_map<int, std::unique_ptr<GpuTexture>> textures_;
  std::unordered_map<int, Ref<Mesh>> baked_;
  std::unordered_set<std::string> warnedCpuEffects_;
  std::vector<FlatVertex> scratch_;
  // Lights of the camera being drawn: direction towards the light and colour × intensity.
  std::vector<Vector3> lightDirections_;
  std::vector<Color> lightColours_;
  Color ambient_;
  // Image-effect state: the camera image stand-in and which results the GPU holds.
  Ref<RenderTexture> effectSource_;
  bool sourceOnCpu_ = false;
  RenderTexture* gpuResult_ = nullptr;
  int width_ = 0, height_ = 0;
  int frame_number_ = 0;
  int drawCalls_ = 0;
  bool litBroken_ = false, flatBroken_ = false;
};

}  // namespace engine
