// A developer tool that rewrites the geometry of the object's sprite through three on-screen buttons.
// Built only with HC_DEVELOPER_TOOLS: it changes the shared sprite, which every renderer of it shows.
#pragma once

#if HC_DEVELOPER_TOOLS

#include "engine/math/Rect.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

/// Buttons "Draw Debug", "Perform OverrideGeometry" and "Pat3" in the debug interface.
class SpriteMeshOverride : public engine::Behaviour {
 public:
  /// The object's sprite renderer, found on start.
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  /// Screen rectangles (x, y, width, height) of the first two buttons, set on start.
  engine::Rect buttonPos1;
  engine::Rect buttonPos2;

  void Start() override;
  void OnGUI() override;

  /// Draws every triangle of the sprite as red lines in its local space for 100 seconds.
  void DrawDebug();
  /// Takes the sprite's vertices into rectangle texels and moves the third one 5 texels right
  /// (back to 0 near the right edge).
  void ChangeSprite();
  /// Four triangles meeting at the rectangle's centre, one per quadrant.
  void SetPattern1();
  /// Logs the sprite's bounds, rectangles, vertices and triangles.
  void Mesh();

 private:
  engine::Sprite* SpriteOrNull() const;
};

#endif  // HC_DEVELOPER_TOOLS
