// Storage sizing, smoothing, strip building and trimming of the generated line mesh.
#include "levels/lines/CustomLineRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

// Below this the forward component gives no usable widening: the width would blow up or flip.
constexpr float kForwardEpsilon = 1e-5f;

// Elements that stay keep their values and added ones are T{}, so new indices are 0 and form
// triangles without area.
template <class T>
void Resize(std::vector<T>& buffer, std::size_t size) {
  buffer.resize(size, T{});
}

}  // namespace

// A filter assigned beforehand is kept. Its shared mesh is emptied because UpdateMesh() hands over
// the generated mesh only when the filter has none; a mesh left here would stay on display
// instead.
void CustomLineRenderer::Awake() {
  if (!MyMeshFilter) MyMeshFilter = engine::Ref<engine::MeshFilter>(GetComponent<engine::MeshFilter>());
  if (MyMeshFilter) MyMeshFilter->set_sharedMesh(nullptr);
}

// The mesh is created by this object in UpdateMesh(), so it is destroyed here too, and the
// reference is dropped afterwards.
void CustomLineRenderer::OnDestroy() {
  if (_mesh) engine::Destroy(_mesh.get());
  _mesh = {};
}

int CustomLineRenderer::SortingOrder() const { return MeshRenderer ? MeshRenderer->sortingOrder() : 0; }

// Storage larger than PointCount is normal after a growth and is left alone; only a negative count
// or one beyond the storage is corrected.
void CustomLineRenderer::SyncStorage() {
  // `PointCount` is a public field that data and copies may set without the storage behind it.
  if (PointCount < 0 || PointCount > static_cast<int>(_points.size())) SetVertexCount(PointCount);
}

void CustomLineRenderer::SetSortingOrder(int value) {
  if (MeshRenderer) MeshRenderer->set_sortingOrder(value);
}

// Keeps vertices, uvs and colours at twice the point storage and indices at 6 * points - 6, six
// per segment. Appending to an empty line gives point storage 2, 2, 6, 4 for counts 1 to 4: a
// count below the current size cuts to exact, but a cut vector keeps its capacity, so the next
// growth can reuse it.
void CustomLineRenderer::SetVertexCount(int count) {
  if (count < 0) count = 0;
  if (count > kMaxPointCount) {
    engine::Log::Error("CustomLineRenderer - " + std::to_string(count) + " points asked, " +
                           std::to_string(kMaxPointCount) + " kept",
                       this);
    count = kMaxPointCount;
  }
  const int current = static_cast<int>(_points.size());
  PointCount = count;
  if (count == current) {
    // UseRight may have been switched on after the storage was sized, so the right vectors catch
    // up here even though the count has not changed.
    if (UseRight && _rights.size() < _points.size()) Resize(_rights, _points.size());
    return;
  }
  std::size_t points;
  std::size_t indices;
  if (count < current) {
    // Cut to exactly the requested count.
    points = static_cast<std::size_t>(count);
    // For 0 points the formula gives -6, which would turn into a huge unsigned size; 1 point gives
    // 0 indices.
    indices = count == 0 ? 0 : static_cast<std::size_t>(6 * count - 6);
  } else {
    // Grown with room for as many again, so appending is not a reallocation per point.
    points = static_cast<std::size_t>(2 * count);
    indices = static_cast<std::size_t>(12 * count - 6);
  }
  Resize(_points, points);
  Resize(_vertices, 2 * points);
  Resize(_uvs, 2 * points);
  Resize(_colors, 2 * points);
  Resize(_indices, indices);
  if (UseRight)
    Resize(_rights, points);
  else if (count == 0)
    _rights.clear();
}

// The count is raised first because SetPosition() refuses an index outside it. At kMaxPointCount
// the count stays put, so the new position replaces the last point.
void CustomLineRenderer::AddPosition(engine::Vector3 position) {
  SetVertexCount(PointCount + 1);
  SetPosition(PointCount - 1, position);
}

void CustomLineRenderer::AddPosition(engine::Vector3 position, engine::Vector3 right) {
  SetVertexCount(PointCount + 1);
  // Stored before SetPosition(), which rebuilds the mesh and reads the right vectors while doing
  // so.
  if (UseRight) _rights[static_cast<std::size_t>(PointCount - 1)] = right;
  SetPosition(PointCount - 1, position);
}

void CustomLineRenderer::SetPosition(int index, engine::Vector3 position) {
  SyncStorage();
  if (index < 0 || index >= PointCount) {
    engine::Log::Error("CustomLineRenderer.SetPosition - index " + std::to_string(index) + " outside the " +
                           std::to_string(PointCount) + " points",
                       this);
    return;
  }
  _points[static_cast<std::size_t>(index)] = position;
  if (index > 1 && SmoothCount > 0) {
    // The limit index - 1 keeps the lowest point read at index 0, and point 0 itself is never
    // moved. With SmoothCount 2 and index 3, x values 0, 1, 4, 5 become 0, 2, 3, 5: point 2 is (5
    // + 1) / 2 and point 1 is (4 + 0) / 2.
    const int m = std::min(SmoothCount, index - 1);
    // Every midpoint from the points as they were before this pass, then written back.
    std::vector<engine::Vector3> mids(static_cast<std::size_t>(m));
    for (int j = 0; j < m; ++j)
      mids[static_cast<std::size_t>(j)] =
          (_points[static_cast<std::size_t>(index - j)] + _points[static_cast<std::size_t>(index - j - 2)]) *
          0.5f;
    for (int j = 0; j < m; ++j)
      _points[static_cast<std::size_t>(index - 1 - j)] = mids[static_cast<std::size_t>(j)];
  }
  UpdateMesh();
}

int CustomLineRenderer::GetPositions(std::span<engine::Vector3> path) const {
  // This method is const and cannot call SyncStorage(), so a PointCount larger than the storage is
  // limited here. The returned value is still PointCount, which can exceed the number of points
  // copied.
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(PointCount, 0)), _points.size());
  if (path.size() < n)
    engine::Log::Error("CustomLineRenderer.GetPositions - a buffer of " + std::to_string(path.size()) +
                           " for " + std::to_string(n) + " points; the first " + std::to_string(path.size()) +
                           " are copied",
                       this);
  std::copy_n(_points.begin(), std::min(n, path.size()), path.begin());
  return PointCount;
}

void CustomLineRenderer::Clear() {
  if (SetUVByLength) AccumulatedUVLength = 0.0f;
  SetVertexCount(0);
  UpdateMesh();
}

// Sums the segments up to the point with the same formula as UpdateMesh(), so the result equals
// the u that point has in the mesh. It reads the points rather than _lengths, which is only as
// fresh as the last rebuild by length.
float CustomLineRenderer::LengthU(int index) const {
  float length = 0.0f;
  for (int k = 1; k <= index; ++k)
    length += (_points[static_cast<std::size_t>(k)] - _points[static_cast<std::size_t>(k - 1)]).magnitude();
  return index == 0 ? AccumulatedUVLength : length * UVLengthScale + AccumulatedUVLength;
}

void CustomLineRenderer::ClearToLastCount(int count) {
  SyncStorage();
  if (count < 0) count = 0;
  if (count >= PointCount) return;
  // Raised before any point moves, so listeners still see the mesh of the untrimmed line. The
  // pointer is null if no mesh was built yet.
  OnBeforeClearMesh.Invoke(_mesh.get());
  const int first = PointCount - count;
  // Must run before the copy overwrites the dropped points. With 5 points 1 apart, scale 0.5 and a
  // start of 0, keeping 3 gives first = 2 and u = 2 * 0.5 = 1, the value that point already had.
  if (SetUVByLength) AccumulatedUVLength = LengthU(first);
  std::copy(_points.begin() + first, _points.begin() + PointCount, _points.begin());
  if (UseRight && static_cast<int>(_rights.size()) >= PointCount)
    std::copy(_rights.begin() + first, _rights.begin() + PointCount, _rights.begin());
  SetVertexCount(count);
  UpdateMesh();
}

// Needs n >= 2, since the step divides by n - 1; both callers return earlier for shorter lines.
// Both vertices of a point get the same colour, so colour varies only along the line.
void CustomLineRenderer::FillColors(int n) {
  const float step = 1.0f / static_cast<float>(n - 1);
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) * step;
    const engine::Color c =
        UseGradient && Gradient ? Gradient->Evaluate(t) : engine::Color::Lerp(StartColor, EndColor, t);
    _colors[static_cast<std::size_t>(i)] = c;
    _colors[static_cast<std::size_t>(n + i)] = c;
  }
}

void CustomLineRenderer::UpdateMesh() {
  SyncStorage();
  const int n = PointCount;
  if (n < 2) {
    // Fewer than two points make no segment. The mesh object is emptied but kept, so the filter
    // goes on pointing at it when the line grows again.
    if (_mesh)
      _mesh->Clear();
    else if (MyMeshFilter)
      MyMeshFilter->set_sharedMesh(nullptr);
    return;
  }
  const auto at = [](int i) { return static_cast<std::size_t>(i); };
  for (int i = 0; i < n; ++i) {
    _vertices[at(i)] = _points[at(i)];
    _vertices[at(n + i)] = _points[at(i)];
  }
  if (SetUVByLength) {
    Resize(_lengths, at(n));
    float length = 0.0f;
    _lengths[0] = AccumulatedUVLength;
    for (int i = 1; i < n; ++i) {
      length += (_points[at(i)] - _points[at(i - 1)]).magnitude();
      _lengths[at(i)] = length * UVLengthScale + AccumulatedUVLength;
    }
  }
  // Without enough right vectors the strip falls back to a side computed from the direction.
  const bool rights = UseRight && _rights.size() >= at(n);
  const float step = 1.0f / static_cast<float>(n - 1);
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) * step;
    // The ends use their only segment; an inner point uses the line from its previous to its next
    // neighbour, which turns the strip halfway at a corner. For (0,0,0), (0,0,1), (1,0,1) the
    // middle direction is (1,0,1) before normalising.
    engine::Vector3 d = i == 0       ? _points[1] - _points[0]
                        : i == n - 1 ? _points[at(i)] - _points[at(i - 1)]
                                     : _points[at(i + 1)] - _points[at(i - 1)];
    d = d.normalized();
    float h = 0.5f * (UseWidthCurve && WidthCurve ? WidthCurve->Evaluate(t)
                                                  : engine::Mathf::Lerp(StartWidth, EndWidth, t));
    if (ForceDirectionToForward) {
      // A direction across x has no forward component to widen by: the plain width stays.
      if (std::abs(d.z) >= kForwardEpsilon) h = h / d.z;
      d = engine::Vector3(0, 0, 1);
    }
    // The two computed sides are the same horizontal vector, but only the cross product is
    // normalised again. For a climbing direction (0, 0.8, 0.6) ForceYOffsetToZero gives (-0.6, 0,
    // 0), a narrower strip, and the other (-1, 0, 0).
    engine::Vector3 o;
    if (rights)
      o = -_rights[at(i)];
    else if (ForceYOffsetToZero)
      o = engine::Vector3(-d.z, 0, d.x);
    else
      o = -engine::Vector3::Cross(engine::Vector3::up(), d).normalized();
    const engine::Vector3 p = _points[at(i)];
    _vertices[at(i)] = p + o * h;
    _vertices[at(n + i)] = p - o * h;
    // The two modes put UVYScale on opposite edges, so switching between them also mirrors the
    // texture across the line.
    if (SetUVByLength) {
      _uvs[at(i)] = engine::Vector2(_lengths[at(i)], UVYScale);
      _uvs[at(n + i)] = engine::Vector2(_lengths[at(i)], 0.0f);
    } else {
      _uvs[at(i)] = engine::Vector2(t, 0.0f);
      _uvs[at(n + i)] = engine::Vector2(t, UVYScale);
    }
  }
  // Each segment is a quad of two triangles. With n = 3, segment 1 gives 1, 2, 4 and 4, 2, 5;
  // reversed it gives 1, 4, 2 and 4, 5, 2.
  for (int k = 0; k < n - 1; ++k) {
    int* tri = &_indices[at(6 * k)];
    if (ShouldReverseIndices) {
      tri[0] = k, tri[1] = n + k, tri[2] = k + 1;
      tri[3] = n + k, tri[4] = n + k + 1, tri[5] = k + 1;
    } else {
      tri[0] = k, tri[1] = k + 1, tri[2] = n + k;
      tri[3] = n + k, tri[4] = k + 1, tri[5] = n + k + 1;
    }
  }
  FillColors(n);
  if (!_mesh)
    _mesh = engine::Ref<engine::Mesh>(engine::Mesh::Create("CustomLineRendererMesh"));
  else
    _mesh->Clear();
  _mesh->set_vertices(_vertices);
  _mesh->set_triangles(_indices);
  _mesh->set_uv(_uvs);
  _mesh->set_colors(_colors);
  _mesh->RecalculateNormals();
  _mesh->RecalculateBounds();
  // A mesh that something else has put on the filter since Awake() is left in place.
  if (MyMeshFilter && !MyMeshFilter->sharedMesh()) MyMeshFilter->set_sharedMesh(_mesh.get());
}

// Relies on the last rebuild having used the same PointCount, because the colours are laid out as
// i and n + i like its vertices. Lines under two points return before the missing mesh is
// reported.
void CustomLineRenderer::RebuildMeshColors() {
  SyncStorage();
  if (PointCount < 2) return;
  if (!_mesh) {
    engine::Log::Error("Mesh is null", this);
    return;
  }
  FillColors(PointCount);
  _mesh->set_colors(_colors);
}

ENGINE_REGISTER_TYPE(CustomLineRenderer) {
  using C = CustomLineRenderer;
  type.Base<engine::Behaviour>();
  type.Field("MyMeshFilter", &C::MyMeshFilter);
  type.Field("MeshRenderer", &C::MeshRenderer);
  type.Field("UseRight", &C::UseRight);
  type.Field("StartWidth", &C::StartWidth);
  type.Field("EndWidth", &C::EndWidth);
  type.Field("UseWidthCurve", &C::UseWidthCurve);
  type.Field("WidthCurve", &C::WidthCurve);
  type.Field("SetUVByLength", &C::SetUVByLength);
  type.Field("UVLengthScale", &C::UVLengthScale);
  type.Field("UVYScale", &C::UVYScale);
  type.Field("StartColor", &C::StartColor);
  type.Field("EndColor", &C::EndColor);
  type.Field("UseGradient", &C::UseGradient);
  type.Field("Gradient", &C::Gradient);
  type.Field("ShouldReverseIndices", &C::ShouldReverseIndices);
  type.Field("SmoothCount", &C::SmoothCount);
  type.Field("ForceYOffsetToZero", &C::ForceYOffsetToZero);
  type.Field("ForceDirectionToForward", &C::ForceDirectionToForward);
  type.Field("PointCount", &C::PointCount);
  type.Field("AccumulatedUVLength", &C::AccumulatedUVLength);
  type.Property("PositionCount", &C::PositionCount, &C::SetPositionCount);
  type.Property("SortingOrder", &C::SortingOrder, &C::SetSortingOrder);
  type.Method("Clear", &C::Clear);
  type.Method("UpdateMesh", &C::UpdateMesh);
  type.Method("RebuildMeshColors", &C::RebuildMeshColors);
  type.Method("ClearToLastCount", &C::ClearToLastCount);
  // PointCount is loaded as a plain field, so the storage has to catch up afterwards; this sizes
  // it but builds no mesh.
  type.AfterLoad(&C::SyncStorage);
}
