// The core painter: stamps a tinted brush into a render texture at a texture coordinate through
// the paint material, and keeps the display material showing the result.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Material;
class RenderTexture;
class Texture;
}  // namespace engine

/// Paints `BrushTexture` into its own target `RT`, two blits per paint through `RTMaterial`.
class UVPaintingController : public engine::Behaviour {
 public:
  /// Alpha `SetPaintColor` gives the paint colour.
  float PaintColorPresetAlpha = 0.5f;
  /// Brush tint.
  engine::Color PaintColor = engine::Color(1, 0, 0, 1);
  /// Colour of a cleared target.
  engine::Color ClearColor = engine::Color::white();
  /// Target size in texels.
  int ResolutionX = 1024;
  int ResolutionY = 1024;
  /// The stamp.
  engine::Ref<engine::Texture> BrushTexture;
  /// The paint material (its shader composites the brush).
  engine::Ref<engine::Material> RTMaterial;
  /// Brush size in texture-coordinate units.
  float BrushUVSizeX = 0.2f;
  float BrushUVSizeY = 0.2f;
  /// The brush wraps across the u and v edges.
  bool WrapUVX = true;
  bool WrapUVY = true;
  /// The stamp covers the whole texture along u and v.
  bool PaintOnWholeX = false;
  bool PaintOnWholeY = false;
  /// The display material.
  engine::Ref<engine::Material> RTMeshMaterial;
  /// The display material's texture property that shows the target.
  std::string RTMeshTextureName = "_MainTex";
  /// Clears (and so creates) the target at start.
  bool ClearOnStart = true;
  /// Optional starting picture drawn over the whole target after every clear.
  engine::Ref<engine::Material> InitialTextureMaterial;
  /// The paint target; none until the first clear or paint.
  engine::Ref<engine::RenderTexture> RT;

  /// Clears at start when `ClearOnStart`.
  void Start() override;
  /// Resets the paint material and releases and unbinds the target; the display material is kept so a
  /// later paint or clear shows a new target.
  void OnDisable() override;
  /// Releases the target.
  void OnDestroy() override;

  /// Creates the target when needed, binds it to the display material and clears it.
  void ClearTexture();
  /// Stores `m` as the display material and shows the target in it.
  void SetMeshMaterial(engine::Material* m);
  /// Clears the target to `PaintColor`.
  void FillTexture();
  /// The colour's rgb with `PaintColorPresetAlpha`.
  void SetPaintColor(engine::Color c);
  /// One paint at `uv` (values outside [0, 1] reach the shader unchanged).
  void PaintOnUV(engine::Vector2 uv);

 private:
  // Makes `RT` when there is none; false without a usable size.
  void EnsureTarget();
  // Frees and forgets the target.
  void ReleaseTarget();
};

namespace paint_detail {
/// A paint target size from data: sizes outside [1, 8192] are logged and brought back into range.
int CheckedSize(int value, const char* field, const engine::Object* context);
/// Draws `target` through `material` into a temporary of its size and copies it back.
void PaintThrough(engine::RenderTexture* target, engine::Material* material);
}  // namespace paint_detail
