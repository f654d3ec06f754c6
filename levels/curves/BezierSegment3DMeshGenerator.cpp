// The Bezier track: ribbon mesh generation, the length table, fraction lookups and debug drawing.
#include "levels/curves/BezierSegment3DMeshGenerator.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/object/Destroy.h"
#include "engine/physics/MeshCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/Application.h"
#include "levels/curves/CurveUtilityZyr.h"

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr const char* kTag = "BezierSegment3DMeshGenerator - ";
}

int BezierSegment3DMeshGenerator::SamplesPerSegment() const {
  if (PointCount >= 2) return PointCount;
  engine::Log::Warning(
      std::string(kTag) + "PointCount " + std::to_string(PointCount) + " is below 2; read as 2", this);
  return 2;
}

bool BezierSegment3DMeshGenerator::SegmentsUsable(const char* operation) const {
  for (std::size_t i = 0; i < BezierSegmentList.size(); ++i) {
    const BezierSegment* segment = BezierSegmentList[i].get();
    if (!segment) {
      engine::Log::Error(std::string(kTag) + operation + ": segment " + std::to_string(i) +
                             " of BezierSegmentList is missing",
                         this);
      return false;
    }
    if (!segment->HasControls()) {
      engine::Log::Error(std::string(kTag) + operation + ": segment " + std::to_string(i) + " (" +
                             segment->name() + ") needs four control transforms in SegmentPoints",
                         this);
      return false;
    }
  }
  return true;
}

void BezierSegment3DMeshGenerator::FillFractions() {
  std::vector<Vector3>& table = SegmentLengthTStartEndList;
  if (table.empty()) return;
  if (TotalLength > 0.0f) {
    float sum = 0.0f;
    float previousEnd = 0.0f;
    for (Vector3& entry : table) {
      sum += entry.x;
      entry.y = previousEnd;
      entry.z = engine::Mathf::Clamp01(sum / TotalLength);
      previousEnd = entry.z;
    }
  } else {
    // No length to share: every segment gets an equal part, so lookups stay finite.
    engine::Log::Warning(
        std::string(kTag) + "the track has length 0; its segments share the fractions evenly", this);
    const float count = static_cast<float>(table.size());
    for (std::size_t k = 0; k < table.size(); ++k) {
      table[k].y = static_cast<float>(k) / count;
      table[k].z = static_cast<float>(k + 1) / count;
    }
  }
  table.back().z = 1.0f;
}

void BezierSegment3DMeshGenerator::GenerateMesh() {
  if (BezierSegmentList.empty()) {
    engine::Log::Error(std::string(kTag) + "GenerateMesh needs at least one segment in BezierSegmentList",
                       this);
    return;
  }
  if (!SegmentsUsable("GenerateMesh")) return;
  _reportedEmpty = false;
  const int n = SamplesPerSegment();
  const int segments = static_cast<int>(BezierSegmentList.size());
  const std::size_t nn = static_cast<std::size_t>(n);

  HasGeneratedMesh = true;
  engine::Mesh* mesh = engine::Mesh::Create("BezierSegment3D");
  std::vector<Vector3> vertices(2 * nn * static_cast<std::size_t>(segments));
  std::vector<Vector2> uv(vertices.size());
  std::vector<int> triangles((6 * nn - 6) * static_cast<std::size_t>(segments));
  TotalLength = 0.0f;
  SegmentLengthTStartEndList.clear();
  const float halfWidth = Width * 0.5f;
  float trackLength = 0.0f;  // arc length from the start of the track to the current segment
  std::vector<float> cumulative(nn);

  for (int i = 0; i < segments; ++i) {
    std::array<Vector3, 4> points;
    std::array<Vector3, 4> ups;
    BezierSegmentList[static_cast<std::size_t>(i)]->ReadControls(points, ups);
    const std::size_t first = 2 * static_cast<std::size_t>(i) * nn;
    float segmentLength = 0.0f;
    Vector3 previous;
    for (std::size_t j = 0; j < nn; ++j) {
      const float t = static_cast<float>(j) / static_cast<float>(n - 1);
      Vector3 forward, normal;
      const Vector3 p = CurveUtilityZyr::BezierCubicFrame(forward, normal, points, ups, t);
      const Vector3 side = Vector3::Normalize(Vector3::Cross(normal, forward));
      vertices[first + 2 * j] = p - side * halfWidth;
      vertices[first + 2 * j + 1] = p + side * halfWidth;
      if (j == 0) {
        cumulative[0] = 0.0f;
      } else {
        const float d = Vector3::Distance(p, previous);
        TotalLength += d;
        segmentLength += d;
        cumulative[j] = cumulative[j - 1] + d;
      }
      previous = p;
    }
    SegmentLengthTStartEndList.emplace_back(segmentLength, 0.0f, 0.0f);
    // u is the arc length from the start of the whole track in world units; v is 0 left and 1 right.
    for (std::size_t j = 0; j < nn; ++j) {
      uv[first + 2 * j] = Vector2(trackLength + cumulative[j], 0.0f);
      uv[first + 2 * j + 1] = Vector2(trackLength + cumulative[j], 1.0f);
    }
    trackLength += cumulative[nn - 1];
    // Two triangles per sample step, facing the side the track normal points to.
    std::size_t at = (6 * nn - 6) * static_cast<std::size_t>(i);
    for (std::size_t k = 0; k + 1 < nn; ++k) {
      const int q = static_cast<int>(first + 2 * k);
      triangles[at++] = q;
      triangles[at++] = q + 2;
      triangles[at++] = q + 1;
      triangles[at++] = q + 1;
      triangles[at++] = q + 2;
      triangles[at++] = q + 3;
    }
  }
  FillFractions();

  if (Material) Material->set_mainTextureScale(Vector2(UVPerUnit * TotalLength, 1.0f));

  mesh->set_vertices(std::move(vertices));
  mesh->set_triangles(triangles);
  mesh->set_uv(std::move(uv));
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  if (MeshFilter) {
    MeshFilter->set_sharedMesh(mesh);
  } else {
    engine::Log::Warning(std::string(kTag) + "MeshFilter is not set; the generated mesh is not shown", this);
  }
  if (MeshCollider) MeshCollider->set_sharedMesh(mesh);
  // Each generation makes a new mesh; the one generated before is released so repeated set-ups do not leak.
  if (_generatedMesh) Release(_generatedMesh.get());
  _generatedMesh = mesh;

  if (StartTransform) PositionTransform(StartTransform.get(), 0.0f);
  if (EndTransform) PositionTransform(EndTransform.get(), 1.0f);
}

void BezierSegment3DMeshGenerator::CalculateLength() {
  if (!BezierSegmentList.empty() && !SegmentsUsable("CalculateLength")) return;
  TotalLength = 0.0f;
  SegmentLengthTStartEndList.clear();
  if (BezierSegmentList.empty()) return;
  _reportedEmpty = false;
  const int n = SamplesPerSegment();
  for (const engine::Ref<BezierSegment>& segment : BezierSegmentList) {
    std::array<Vector3, 4> points;
    std::array<Vector3, 4> ups;
    segment->ReadControls(points, ups);
    // The same positions and the same order of sums as `GenerateMesh`, so both give equal results.
    float segmentLength = 0.0f;
    Vector3 previous = CurveUtilityZyr::BezierCubic(points[0], points[1], points[2], points[3], 0.0f);
    for (int j = 1; j < n; ++j) {
      const float t = static_cast<float>(j) / static_cast<float>(n - 1);
      const Vector3 p = CurveUtilityZyr::BezierCubic(points[0], points[1], points[2], points[3], t);
      const float d = Vector3::Distance(p, previous);
      TotalLength += d;
      segmentLength += d;
      previous = p;
    }
    SegmentLengthTStartEndList.emplace_back(segmentLength, 0.0f, 0.0f);
  }
  FillFractions();
}

namespace {
// Buckets per table entry: with segments of similar lengths each bucket holds about one end.
constexpr std::size_t kBucketsPerEntry = 2;
// Entries a lookup steps past its bucket's first before it leaves the answer to the bisection; the steps
// take no branch, since where t falls in its bucket is as good as random.
constexpr int kSteps = 3;
// Misses after which the index is first built again (a table changed in place); each rebuild for misses
// doubles it, so a table whose ends bunch beyond the steps costs few rebuilds.
constexpr std::uint32_t kMissesBeforeRebuild = 32;
}  // namespace

void BezierSegment3DMeshGenerator::BuildTIndex() const {
  const std::vector<Vector3>& table = SegmentLengthTStartEndList;
  _tIndexData = table.data();
  _tIndexSize = table.size();
  _tIndexMisses = 0;
  _tIndex.clear();
  if (table.empty() || table.size() > (std::size_t{1} << 24)) return;
  for (std::size_t i = 1; i < table.size(); ++i)
    if (!(table[i].z >= table[i - 1].z)) return;  // decreasing (or not a number): the bisection's
  const std::size_t buckets = table.size() * kBucketsPerEntry;
  _tIndex.resize(buckets);
  std::size_t entry = 0;
  for (std::size_t b = 0; b < buckets; ++b) {
    const float from = static_cast<float>(b) / static_cast<float>(buckets);
    while (entry < table.size() && table[entry].z < from) ++entry;
    // One entry early, so a t that rounds into this bucket from just below its start is still reached.
    _tIndex[b] = static_cast<std::uint32_t>(entry > 0 ? entry - 1 : 0);
  }
}

inline int BezierSegment3DMeshGenerator::IndexedEntry(float t) const {
  if (!(t >= 0.0f) || t >= 1.0f) return -1;
  const std::vector<Vector3>& table = SegmentLengthTStartEndList;
  if (table.data() != _tIndexData || table.size() != _tIndexSize) {
    _tIndexRebuildAfter = kMissesBeforeRebuild;
    BuildTIndex();
  } else if (_tIndexMisses > _tIndexRebuildAfter) {
    _tIndexRebuildAfter = std::min<std::uint32_t>(_tIndexRebuildAfter * 2, 1u << 30);
    BuildTIndex();
  }
  if (_tIndex.empty()) return -1;
  // At most 2^25 buckets (see BuildTIndex) and t below 1: the product fits a 32-bit integer, whose
  // conversions are single instructions and round as the wider ones do.
  const auto buckets = static_cast<std::uint32_t>(_tIndex.size());
  const std::uint32_t bucket = std::min(
      static_cast<std::uint32_t>(static_cast<std::int32_t>(t * static_cast<float>(buckets))), buckets - 1);
  const std::size_t n = _tIndexSize;  // the table's size, checked above
  // The ends never decrease where the index holds, so stepping past each end below t is counting them: the
  // loads of the steps do not wait on one another.
  const std::size_t first = _tIndex[bucket];
  std::size_t i = first;
  for (std::size_t step = 0; step < static_cast<std::size_t>(kSteps); ++step) {
    const std::size_t at = std::min(first + step, n - 1);
    i += static_cast<std::size_t>((first + step + 1 < n) & (table[at].z < t));
  }
  // The answer is the first entry ending at or after t; anything else (a table changed in place since the
  // index was built) goes to the bisection.
  if (i < n && table[i].z >= t && (i == 0 || table[i - 1].z < t)) return static_cast<int>(i);
  ++_tIndexMisses;
  return -1;
}

int BezierSegment3DMeshGenerator::GetSegmentForT(float t, float& localT) const {
  return SegmentForT(t, localT);
}

// Defined inline (only this file calls it), so that the position queries take the lookup without a call.
inline int BezierSegment3DMeshGenerator::SegmentForT(float t, float& localT) const {
  const int count = static_cast<int>(BezierSegmentList.size());
  if (t >= 1.0f) {
    localT = 1.0f;
    return count - 1;
  }
  const std::vector<Vector3>& table = SegmentLengthTStartEndList;
  if (table.empty()) {
    localT = t;
    return 0;
  }
  // The first entry whose end fraction is at least t. The ends never decrease, so the index, or else a
  // branch-free bisection, finds the same entry a scan from entry 0 would.
  const Vector3* base = table.data();
  if (const int indexed = IndexedEntry(t); indexed >= 0) {
    base += indexed;
  } else {
    std::size_t length = table.size();
    while (length > 1) {
      const std::size_t half = length / 2;
      base = base[half - 1].z < t ? base + half : base;
      length -= half;
    }
  }
  if (base->z < t) {  // no entry ends at or after t: only a table whose last end is below 1
    localT = t;
    return 0;
  }
  const float start = base->y;
  const float end = base->z;
  localT = end == start ? 0.0f : engine::Mathf::Clamp01((t - start) / (end - start));
  // A table left longer than the list by a removed segment is read up to the last segment.
  return std::min(static_cast<int>(base - table.data()), count - 1);
}

void BezierSegment3DMeshGenerator::ReportEmpty() const {
  if (_reportedEmpty) return;
  _reportedEmpty = true;
  engine::Log::Error(std::string(kTag) + "BezierSegmentList is empty; positions read as zero", this);
}

Vector3 BezierSegment3DMeshGenerator::GetPositionForT(float t) const {
  if (BezierSegmentList.empty()) {
    ReportEmpty();
    return Vector3::zero();
  }
  float local = 0.0f;
  const int s = SegmentForT(t, local);
  return SegmentPosition(static_cast<std::size_t>(s), local, nullptr, nullptr);
}

Vector3 BezierSegment3DMeshGenerator::GetPositionForwardNormalForT(float t, Vector3& normal,
                                                                   Vector3& forward) const {
  if (BezierSegmentList.empty()) {
    ReportEmpty();
    normal = Vector3::up();
    forward = Vector3::forward();
    return Vector3::zero();
  }
  float local = 0.0f;
  const int s = SegmentForT(t, local);
  return SegmentPosition(static_cast<std::size_t>(s), local, &normal, &forward);
}

inline Vector3 BezierSegment3DMeshGenerator::SegmentPosition(std::size_t s, float t, Vector3* normal,
                                                             Vector3* forward) const {
  const engine::Ref<BezierSegment>& ref = BezierSegmentList[s];
  if (_segments.size() == BezierSegmentList.size()) {
    const SegmentEntry& e = _segments[s];
    // The list's handle still names the entered segment and it lives: then its slot list can be read.
    // The slot list is read through the list's handle, not the entry, so its load need not wait on the
    // entry's.
    const BezierSegment* segment = ref.RawUnchecked();
    if (e.anyStamp == engine::Transform::anyChangeStamp() && segment == e.segment && ref.get()) {
      const std::vector<engine::Ref<engine::Transform>>& slots = segment->SegmentPoints;
      if (slots.data() == e.slots && slots.size() >= 4 && e.slots[0].block() == e.blocks[0] &&
          e.slots[1].block() == e.blocks[1] && e.slots[2].block() == e.blocks[2] &&
          e.slots[3].block() == e.blocks[3]) {
        if (!normal)
          return CurveUtilityZyr::BezierCubic(e.points[0], e.points[1], e.points[2], e.points[3], t);
        return CurveUtilityZyr::BezierCubicFrame(*forward, *normal, e.points, _segmentUps[s], t);
      }
    }
  }
  return EnterSegment(s, t, normal, forward);
}

Vector3 BezierSegment3DMeshGenerator::EnterSegment(std::size_t s, float t, Vector3* normal,
                                                   Vector3* forward) const {
  if (_segments.size() != BezierSegmentList.size()) {
    _segments.assign(BezierSegmentList.size(), SegmentEntry{});
    _segmentUps.assign(BezierSegmentList.size(), {});
  }
  SegmentEntry& e = _segments[s];
  const std::uint64_t now = engine::Transform::anyChangeStamp();
  // Read from the segment, which reports a dead segment or a missing control as it always does.
  const BezierSegment* segment = BezierSegmentList[s].operator->();
  e = SegmentEntry{};
  std::array<Vector3, 4> points, ups;
  if (!segment->ReadControls(points, ups))
    return normal ? segment->GetPosition(t, *normal, *forward) : segment->GetPosition(t);
  e.segment = segment;
  e.slots = segment->SegmentPoints.data();
  for (std::size_t i = 0; i < 4; ++i) e.blocks[i] = e.slots[i].block();
  e.points = points;
  _segmentUps[s] = ups;
  e.anyStamp = now;
  if (!normal) return CurveUtilityZyr::BezierCubic(points[0], points[1], points[2], points[3], t);
  return CurveUtilityZyr::BezierCubicFrame(*forward, *normal, points, ups, t);
}

Vector3 BezierSegment3DMeshGenerator::GetPositionForwardNormalForTSegment(int s, float t, Vector3& normal,
                                                                          Vector3& forward) const {
  if (s < 0 || s >= static_cast<int>(BezierSegmentList.size())) {
    engine::Log::Error(std::string(kTag) + "no segment " + std::to_string(s) + " in BezierSegmentList", this);
    normal = Vector3::up();
    forward = Vector3::forward();
    return Vector3::zero();
  }
  return SegmentPosition(static_cast<std::size_t>(s), t, &normal, &forward);
}

void BezierSegment3DMeshGenerator::PositionTransform(engine::Transform* transform, float t) const {
  if (!transform) return;
  Vector3 normal, forward;
  const Vector3 p = GetPositionForwardNormalForT(t, normal, forward);
  transform->SetPositionAndRotation(p, engine::Quaternion::LookRotation(forward, normal));
}

void BezierSegment3DMeshGenerator::Release(engine::Mesh* mesh) {
  if (engine::Application::isPlaying()) {
    engine::Destroy(mesh);
  } else {
    engine::DestroyImmediate(mesh);
  }
}

void BezierSegment3DMeshGenerator::DestroyMesh() {
  if (!MeshFilter) return;
  engine::Mesh* mesh = MeshFilter->sharedMesh();
  if (!mesh) return;
  Release(mesh);
  MeshFilter->set_sharedMesh(nullptr);
}

void BezierSegment3DMeshGenerator::Awake() {
  float previousEnd = 0.0f;
  for (const Vector3& entry : SegmentLengthTStartEndList) {
    if (!(entry.z >= previousEnd && entry.z <= 1.0f)) {
      engine::Log::Warning(std::string(kTag) + "the saved length table is out of order; rebuilt", this);
      SegmentLengthTStartEndList.clear();
      TotalLength = 0.0f;
      CalculateLength();
      return;
    }
    previousEnd = entry.z;
  }
}

void BezierSegment3DMeshGenerator::OnApplicationQuit() { _isQuitting = true; }

void BezierSegment3DMeshGenerator::OnDestroy() {
  if (_isQuitting) return;
  if (_generatedMesh) Release(_generatedMesh.get());
}

void BezierSegment3DMeshGenerator::DrawMarker() const {
  if (!CanDrawGizmos || BezierSegmentList.empty()) return;
  Vector3 normal, forward;
  const Vector3 p = GetPositionForwardNormalForT(GizmoT, normal, forward);
  engine::Gizmos::set_color(GizmoColor);
  engine::Gizmos::DrawWireSphere(p, GizmoRadius);
  engine::Gizmos::DrawLine(p, p + normal * GizmoVectorLength);
  engine::Gizmos::DrawLine(p, p + forward * GizmoVectorLength);
}

void BezierSegment3DMeshGenerator::OnDrawGizmos() {
  if (CanDrawGizmosAlways && !engine::Gizmos::IsSelected(gameObject())) DrawMarker();
}

void BezierSegment3DMeshGenerator::OnDrawGizmosSelected() { DrawMarker(); }

ENGINE_REGISTER_TYPE(BezierSegment3DMeshGenerator) {
  type.Base<engine::Behaviour>();
  type.Field("StartTransform", &BezierSegment3DMeshGenerator::StartTransform);
  type.Field("EndTransform", &BezierSegment3DMeshGenerator::EndTransform);
  type.Field("MeshFilter", &BezierSegment3DMeshGenerator::MeshFilter);
  type.Field("MeshCollider", &BezierSegment3DMeshGenerator::MeshCollider);
  type.Field("BezierSegmentList", &BezierSegment3DMeshGenerator::BezierSegmentList);
  type.Field("Width", &BezierSegment3DMeshGenerator::Width);
  type.Field("PointCount", &BezierSegment3DMeshGenerator::PointCount);
  type.Field("UVPerUnit", &BezierSegment3DMeshGenerator::UVPerUnit);
  type.Field("Material", &BezierSegment3DMeshGenerator::Material);
  type.Field("HasGeneratedMesh", &BezierSegment3DMeshGenerator::HasGeneratedMesh);
  type.Field("TotalLength", &BezierSegment3DMeshGenerator::TotalLength);
  type.Field("SegmentLengthTStartEndList", &BezierSegment3DMeshGenerator::SegmentLengthTStartEndList);
  type.Field("CanDrawGizmos", &BezierSegment3DMeshGenerator::CanDrawGizmos);
  type.Field("CanDrawGizmosAlways", &BezierSegment3DMeshGenerator::CanDrawGizmosAlways);
  type.Field("GizmoColor", &BezierSegment3DMeshGenerator::GizmoColor);
  type.Field("GizmoRadius", &BezierSegment3DMeshGenerator::GizmoRadius);
  type.Field("GizmoT", &BezierSegment3DMeshGenerator::GizmoT);
  type.Field("GizmoVectorLength", &BezierSegment3DMeshGenerator::GizmoVectorLength);
}
