// A self-contained painter for a drawn-on object: its own render texture, pointer painting through
// the camera service, hue cycling in real time and a drawing-tool marker that follows the pointer.
#pragma once

#include "core/events/SafeEvent.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Material;
class RenderTexture;
class Texture;
class Transform;
}  // namespace engine

/// Paints where the pointer ray hits while the primary button is held.
class DrawOnCylinder : public engine::Behaviour {
 public:
  /// Painting is allowed.
  bool CanPaint = true;
  /// Brush tint (without hue cycling).
  engine::Color PaintColor = engine::Color(1, 0, 0, 1);
  /// Colour of a cleared target.
  engine::Color ClearColor = engine::Color::white();
  /// Side of the square target, texels.
  int Resolution = 1024;
  /// The stamp.
  engine::Ref<engine::Texture> BrushTexture;
  /// The paint material.
  engine::Ref<engine::Material> RTMaterial;
  /// Factor on the brush size.
  float BrushScale = 1.0f;
  /// The brush wraps across the u edge.
  bool ShouldWrapUV = true;
  /// The stamp covers the whole texture along v.
  bool ShouldRepeatY = false;
  /// The display material (its main texture shows the target).
  engine::Ref<engine::Material> RTMeshMaterial;
  /// The paint target.
  engine::Ref<engine::RenderTexture> RT;
  /// Cycles the hue over `HueColorPeriod` seconds of real time.
  bool UseHueColor = false;
  /// Only its saturation and value are used.
  engine::Color HueColorSatVal = engine::Color::white();
  float HueColorPeriod = 2.0f;
  /// Layers the tool marker ray hits.
  engine::LayerMask DrawingLayerMask = engine::LayerMask(-1);
  /// Shows the tool marker under the pointer.
  bool DisplayTool = false;
  engine::Ref<engine::Transform> ToolTransform;
  engine::Ref<engine::GameObject> ToolObject;
  /// The marker's material ("_TintColor").
  engine::Ref<engine::Material> ToolMaterial;
  /// A drawing has started since the last start or `SetCanPaint(false)`.
  bool DidStartToDraw = false;
  /// Raised at the first paint of each drawing.
  SafeEvent<> OnDidStartToDraw;

  /// Creates, shows and clears the target.
  void Start() override;
  /// A re-enabled painter gets a fresh, cleared target.
  void OnEnable() override;
  /// Releases the target.
  void OnDisable() override;
  /// The pointer handling of this frame.
  void Update() override;

  /// Clears the target to `ClearColor`.
  void ClearTexture();
  /// Stores the colour and tints the tool marker with half of it.
  void SetPaintColor(engine::Color c);
  /// Allows or stops painting; stopping hides the tool, ends the drawing and clears.
  void SetCanPaint(bool value);
  /// The colour of the next paint (hue cycle or `PaintColor`).
  engine::Color CurrentPaintColor() const;

 private:
  void CreateTarget();
  void ReleaseTarget();
  void Paint(float u, float v);
  bool _started = false;
};
