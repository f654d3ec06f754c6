// A polyline drawn as a generated strip mesh (two vertices per point), so that the strip can be
// textured by travelled length, coloured by a gradient, given a width curve, smoothed as points
// arrive and trimmed to its newest points without a seam in the texture.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "core/events/SafeEvent.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

/// Every `SetPosition` rebuilds the whole mesh. The storage grows to twice the requested point
/// count when it runs out and is cut to the exact count when it shrinks; after a growth the mesh
/// carries vertices no triangle uses and zero indices (degenerate triangles) until the next exact
/// resize. Point `i` has vertices `i` and `n + i` for a line of `n` points.
class CustomLineRenderer : public engine::Behaviour {
 public:
  /// Most points a line holds; larger counts are cut to it with an error.
  static constexpr int kMaxPointCount = 65536;

  /// Shows the generated mesh (its own, found when it wakes).
  engine::Ref<engine::MeshFilter> MyMeshFilter;
  /// The renderer whose sorting order `SortingOrder` reads and writes.
  engine::Ref<engine::MeshRenderer> MeshRenderer;
  /// Offset the strip along per-point right vectors supplied with the points.
  bool UseRight = false;
  /// Width at the first and the last point (linear in between).
  float StartWidth = 1.0f;
  /// Width at the last point.
  float EndWidth = 1.0f;
  /// Take the width from `WidthCurve` over the line's parameter instead.
  bool UseWidthCurve = false;
  /// Width over the line's parameter.
  engine::AnimationCurvePtr WidthCurve = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
  /// Texture u by travelled length instead of by the point's parameter.
  bool SetUVByLength = false;
  /// u per world unit of length.
  float UVLengthScale = 0.5f;
  /// v of one edge (the other edge has v = 0).
  float UVYScale = 0.5f;
  /// Vertex colours at the ends (linear in between).
  engine::Color StartColor = engine::Color::white();
  /// Vertex colour at the last point.
  engine::Color EndColor = engine::Color::white();
  /// Take the colour from `Gradient` over the line's parameter instead.
  bool UseGradient = false;
  /// Colour over the line's parameter.
  engine::GradientPtr Gradient = engine::Gradient::Create();
  /// Reverse the triangle winding.
  bool ShouldReverseIndices = false;
  /// How many points behind a newly set point are smoothed.
  int SmoothCount = 0;
  /// Side direction in the horizontal plane.
  bool ForceYOffsetToZero = false;
  /// Offset across the world x axis, widened by 1 / (direction's z).
  bool ForceDirectionToForward = false;
  /// Points in use.
  int PointCount = 0;
  /// u of the first point when texturing by length.
  float AccumulatedUVLength = 0.0f;
  /// Raised with the generated mesh just before the line is trimmed.
  SafeEvent<engine::Mesh*> OnBeforeClearMesh;

  /// `PointCount`; setting it sizes the storage without rebuilding the mesh.
  int PositionCount() const { return PointCount; }
  /// Sizes the storage for `value` points; the mesh waits for the next rebuild.
  void SetPositionCount(int value) { SetVertexCount(value); }
  /// The sorting order of `MeshRenderer` (0 without one).
  int SortingOrder() const;
  /// Sets the sorting order of `MeshRenderer`.
  void SetSortingOrder(int value);

  /// Sets `PointCount` and sizes the storage (negative counts as 0).
  void SetVertexCount(int count);
  /// Appends a point.
  void AddPosition(engine::Vector3 position);
  /// Appends a point with its right vector (stored when `UseRight`).
  void AddPosition(engine::Vector3 position, engine::Vector3 right);
  /// Stores point `index`, smooths the points behind it and rebuilds; an index outside
  /// [0, `PointCount`) is refused with an error.
  void SetPosition(int index, engine::Vector3 position);
  /// Copies the points into `path`, at most as many as it holds (an error when it is too short);
  /// returns `PointCount`.
  int GetPositions(std::span<engine::Vector3> path) const;
  /// The points in use.
  std::span<const engine::Vector3> Positions() const {
    return {_points.data(),
            std::min(_points.size(), static_cast<std::size_t>(PointCount < 0 ? 0 : PointCount))};
  }
  /// Empties the line and its mesh (and restarts the length texture).
  void Clear();
  /// Keeps the newest `count` points at the front; the length texture continues without a jump.
  void ClearToLastCount(int count);
  /// Rebuilds the mesh from the points.
  void UpdateMesh();
  /// Recomputes only the vertex colours; "Mesh is null" before any mesh was generated.
  void RebuildMeshColors();

  /// The generated mesh ("CustomLineRendererMesh"), null until a line of two points was built.
  engine::Mesh* GeneratedMesh() const { return _mesh.get(); }
  /// Size of the point storage (at least `PointCount`).
  int StorageSize() const { return static_cast<int>(_points.size()); }

  /// Sizes the storage for a `PointCount` set from data or by a copy (its points start at zero).
  void SyncStorage();
  /// Finds the mesh holder and clears its mesh.
  void Awake() override;
  /// Destroys the generated mesh.
  void OnDestroy() override;

 private:
  void FillColors(int n);
  float LengthU(int index) const;

  std::vector<engine::Vector3> _points;
  std::vector<engine::Vector3> _rights;
  std::vector<engine::Vector3> _vertices;
  std::vector<engine::Vector2> _uvs;
  std::vector<engine::Color> _colors;
  std::vector<int> _indices;
  std::vector<float> _lengths;
  engine::Ref<engine::Mesh> _mesh;
};
