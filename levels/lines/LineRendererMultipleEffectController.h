// Draws one line per chain of transforms, created from a template once and kept, each line
// following its chain after every frame's movement.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/render/LineRenderer.h"

/// Lines are created on the first update after `SetCanUpdate(true)`, as many as there are chains.
class LineRendererMultipleEffectController : public engine::Behaviour {
 public:
  /// One chain of transforms.
  struct Data : engine::Record {
    /// The points of one line, in order.
    std::vector<engine::Ref<engine::Transform>> TransformList;
  };

  /// Template object carrying a line renderer.
  engine::Ref<engine::GameObject> _lineRendererPrefab;
  /// Added to every point.
  engine::Vector3 _offsetForAllPoints;
  /// The chains.
  std::vector<Data> _dataList;
  /// The created lines, one per chain.
  std::vector<engine::Ref<engine::LineRenderer>> _lineRendererList;
  /// Whether the lines follow their chains.
  bool _canUpdate = false;
  /// Debug drawing also while not selected.
  bool _alwaysDrawGizmos = true;
  /// Colour of the debug drawing.
  engine::Color _gizmosColor = engine::Color::red();

  /// Switches the per-frame update on or off.
  void SetCanUpdate(bool canUpdate) { _canUpdate = canUpdate; }

  /// Creates the missing lines and moves every line onto its chain, while `_canUpdate`.
  void LateUpdate() override;
  /// The chains, while `_alwaysDrawGizmos`.
  void OnDrawGizmos() override;
  /// The chains of the selected object.
  void OnDrawGizmosSelected() override;

 private:
  void DrawChains();
  bool _warned = false;
};
