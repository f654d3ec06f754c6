// A Bezier track: an ordered chain of segments, its flat ribbon mesh, its per-segment length table
// and the position and frame at a global fraction of the track.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "levels/curves/BezierSegment.h"

namespace engine {
class Material;
class Mesh;
class MeshCollider;
class MeshFilter;
}  // namespace engine

/// Builds the road ribbon of a chain of `BezierSegment`s and answers where a global fraction t of the track
/// lies. Inside the segment a fraction picks, t maps linearly onto the segment's own curve parameter (not by
/// arc length). Does nothing on its own: builders and movers call it.
class BezierSegment3DMeshGenerator : public engine::Behaviour {
 public:
  /// Placed at the track's start after each mesh generation (optional).
  engine::Ref<engine::Transform> StartTransform;
  /// Placed at the track's end after each mesh generation (optional).
  engine::Ref<engine::Transform> EndTransform;
  /// Receives the generated mesh.
  engine::Ref<engine::MeshFilter> MeshFilter;
  /// Receives the same mesh when set (optional).
  engine::Ref<engine::MeshCollider> MeshCollider;
  /// The segments in track order; segment i should end where segment i + 1 begins (they are not joined).
  std::vector<engine::Ref<BezierSegment>> BezierSegmentList;
  /// Ribbon width in world units.
  float Width = 5.0f;
  /// Samples per segment for the mesh and the length table; at least 2 (smaller values are read as 2).
  int PointCount = 100;
  /// Texture repetitions per world unit of track, set as the material's main texture scale.
  float UVPerUnit = 0.01f;
  /// The material whose main texture scale is set (optional).
  engine::Ref<engine::Material> Material;
  /// Set by `GenerateMesh`; saved with the component.
  bool HasGeneratedMesh = false;
  /// Track length in world units (sum of the chords of all samples); saved with the component.
  float TotalLength = 0.0f;
  /// One entry per segment: x = length, y = start fraction, z = end fraction of the whole track (ordered,
  /// the last end exactly 1); saved with the component.
  std::vector<engine::Vector3> SegmentLengthTStartEndList;
  /// Debug drawing allowed.
  bool CanDrawGizmos = true;
  /// Draw also while the object is not selected.
  bool CanDrawGizmosAlways = false;
  /// Debug-drawing colour.
  engine::Color GizmoColor = engine::Color::yellow();
  /// Radius of the marked point.
  float GizmoRadius = 0.5f;
  /// Global fraction of the marked point.
  float GizmoT = 0.0f;
  /// World length of the drawn forward and normal lines.
  float GizmoVectorLength = 5.0f;

  /// Builds the ribbon mesh, the length table and `TotalLength`, hands the mesh to `MeshFilter` (and
  /// `MeshCollider`), releases the mesh it generated before and places the start and end transforms.
  /// Refused with an error, changing nothing, for an empty list or a segment without its four transforms.
  void GenerateMesh();
  /// Rebuilds only the length table and `TotalLength` (the same values `GenerateMesh` computes).
  void CalculateLength();
  /// Position at global fraction t: t ≥ 1 is the end of the last segment, below 0 the start of the first,
  /// a boundary fraction the end of the earlier segment. Zero (with one error) for an empty list.
  engine::Vector3 GetPositionForT(float t) const;
  /// Position, normal (first out-parameter) and forward (second) at global fraction t.
  engine::Vector3 GetPositionForwardNormalForT(float t, engine::Vector3& normal,
                                               engine::Vector3& forward) const;
  /// The frame of segment `s` at its local parameter t (an index outside the list: error, zero position).
  engine::Vector3 GetPositionForwardNormalForTSegment(int s, float t, engine::Vector3& normal,
                                                      engine::Vector3& forward) const;
  /// The segment a global fraction t selects (the list must not be empty) and, in `localT`, its local
  /// parameter: the lookup behind every position and frame query.
  int GetSegmentForT(float t, float& localT) const;
  /// Moves `transform` to the position at global fraction t, looking along the forward with the normal up.
  void PositionTransform(engine::Transform* transform, float t) const;
  /// Destroys the mesh holder's mesh (at the end of the frame while playing, at once otherwise) and clears
  /// the holder; an editor command.
  void DestroyMesh();

  /// Checks the saved length table; one out of order is rebuilt (with a warning).
  void Awake() override;
  /// Releases the mesh this component generated.
  void OnDestroy() override;
  /// Marks the quit, when the runtime releases everything itself.
  void OnApplicationQuit() override;
  /// Editor drawing of the marked frame when `CanDrawGizmosAlways` is set and the object is not selected.
  void OnDrawGizmos() override;
  /// Editor drawing of the marked frame of the selected object.
  void OnDrawGizmosSelected() override;

 private:
  // True when every segment can be evaluated; logs an error naming the first one that cannot.
  bool SegmentsUsable(const char* operation) const;
  // Step 5 of the build: start and end fractions from the lengths (TotalLength must be computed).
  void FillFractions();
  // Logs the empty-list error once.
  void ReportEmpty() const;
  void DrawMarker() const;
  // Destroys a mesh at the end of the frame while playing, at once otherwise.
  static void Release(engine::Mesh* mesh);
  int SamplesPerSegment() const;

  // The body of `GetSegmentForT`, kept in this class's source so that the position queries inline it.
  int SegmentForT(float t, float& localT) const;
  // Position (and frame, with `normal`) of segment `s` at its local parameter t: from the segment's entry in
  // `_segments` while it holds, else read from the segment and entered.
  engine::Vector3 SegmentPosition(std::size_t s, float t, engine::Vector3* normal,
                                  engine::Vector3* forward) const;
  // The slow half of `SegmentPosition`: reads the segment and enters it.
  engine::Vector3 EnterSegment(std::size_t s, float t, engine::Vector3* normal,
                               engine::Vector3* forward) const;
  // The entry of the length table that holds t, found through `_tIndex`; -1 when the index cannot tell
  // (t outside [0, 1), an index that does not fit the table, or a miss), and the bisection answers.
  int IndexedEntry(float t) const;
  void BuildTIndex() const;

  // What a position query reads of a segment, kept in one array in track order so that a query visits only
  // the segment's slot list: it holds while no transform anywhere changed since it was entered (the
  // stamp), the list still names the same segment and the segment's first four slots the same transforms.
  // Exactly two cache lines, so a query in random order fetches two lines of it and no more; the up axes,
  // which only the frame queries read, sit in `_segmentUps` at the same index.
  struct alignas(64) SegmentEntry {
    std::uint64_t anyStamp = 0;  // never 0 once entered
    const BezierSegment* segment = nullptr;
    const engine::Ref<engine::Transform>* slots = nullptr;
    std::array<const engine::ControlBlock*, 4> blocks{};
    std::array<engine::Vector3, 4> points{};
  };
  mutable std::vector<SegmentEntry> _segments;
  mutable std::vector<std::array<engine::Vector3, 4>> _segmentUps;
  // Equal parts of [0, 1), each naming the first table entry that can end in it (or just before), built for
  // the table at `_tIndexData` with `_tIndexSize` entries; empty when that table's ends decrease somewhere.
  mutable std::vector<std::uint32_t> _tIndex;
  mutable const engine::Vector3* _tIndexData = nullptr;
  mutable std::size_t _tIndexSize = 0;
  mutable std::uint32_t _tIndexMisses = 0;
  mutable std::uint32_t _tIndexRebuildAfter = 32;

  engine::Ref<engine::Mesh> _generatedMesh;
  mutable bool _reportedEmpty = false;
  bool _isQuitting = false;
};
