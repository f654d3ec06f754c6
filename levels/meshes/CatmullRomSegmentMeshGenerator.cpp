// Catmull-Rom tube generation: sampled frames, then the shared tube builder; and its debug drawing.
#include "levels/meshes/CatmullRomSegmentMeshGenerator.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "levels/curves/CurveUtilityZyr.h"
#include "levels/meshes/ProceduralMesh.h"

using engine::Vector3;

namespace {
// Turns a chain of transforms into a tube mesh: the curve is sampled for positions, forwards and
// rights, up vectors are derived from those, and the kept builder turns the frames into geometry
// and uploads it. Generation checks its inputs first, makes the mesh object if there is none, then
// samples, builds and uploads in that order. The builder's arrays are the state these steps share,
// one entry per sample. Gizmo drawing samples the curve again into local arrays, so it leaves
// those buffers alone.
constexpr const char* kTag = "CatmullRomSegmentMeshGenerator - ";
}

CatmullRomSegmentMeshGenerator::~CatmullRomSegmentMeshGenerator() = default;

void CatmullRomSegmentMeshGenerator::Reset() {
  MyMeshFilter = engine::Ref<engine::MeshFilter>(GetComponent<engine::MeshFilter>());
}

// Logs nothing, so OnDrawGizmos can call it on a half-filled list without flooding the log;
// CanGenerate adds the messages.
bool CatmullRomSegmentMeshGenerator::PointsUsable() const {
  if (SegmentPoints.size() < 3) return false;
  for (const engine::Ref<engine::Transform>& node : SegmentPoints) {
    if (!node) return false;
  }
  return true;
}

bool CatmullRomSegmentMeshGenerator::CanGenerate() {
  if (SegmentPoints.size() < 3) {
    engine::Log::Error("Generating mesh requires at least " + std::to_string(3) + " segment points", this);
    return false;
  }
  // The count has already passed, so a failure here means an empty reference in the list.
  if (!PointsUsable()) {
    engine::Log::Error(std::string(kTag) + "a transform in SegmentPoints is missing; the previous mesh stays",
                       this);
    return false;
  }
  if (RadialCount < 2) {
    engine::Log::Error(std::string(kTag) + "RadialCount " + std::to_string(RadialCount) +
                           " is below 2; the previous mesh stays",
                       this);
    return false;
  }
  // Stored in the field before the limits are checked, so the counts below and the later sampling
  // agree: 0, 1 and 2 all become 3.
  if (SampleCount <= 2) SampleCount = 3;
  return ProceduralMesh::WithinLimits(TubeMeshBuilder::VertexCount(SampleCount, RadialCount, GenerateCaps),
                                      TubeMeshBuilder::IndexCount(SampleCount, RadialCount, GenerateCaps),
                                      "CatmullRomSegmentMeshGenerator", this);
}

void CatmullRomSegmentMeshGenerator::Generate() {
  // Checked before the mesh is made, so a refused first generation leaves the holder untouched.
  if (!CanGenerate()) return;
  PreGenerate();
  GenerateMesh();
}

void CatmullRomSegmentMeshGenerator::PreGenerate() {
  // Only a mesh created here is also recorded in _madeMesh. One assigned to MyMesh beforehand is
  // filled instead, and OnDestroy does not release it.
  if (!MyMesh) {
    MyMesh = engine::Mesh::Create();
    _madeMesh = MyMesh;
    if (MyMeshFilter) MyMeshFilter->set_sharedMesh(MyMesh.get());
  }
}

void CatmullRomSegmentMeshGenerator::SampleFrames() {
  // One call fills three parallel arrays: positions are returned, while forwards and rights are
  // written through the first two arguments.
  _builder.Positions = CurveUtilityZyr::CatmullRomPrecalculatePositions(_builder.Forwards, _builder.Rights,
                                                                        SegmentPoints, SampleCount);
  ProceduralMesh::Fit(_builder.Ups, _builder.Positions.size());
  for (std::size_t j = 0; j < _builder.Positions.size(); ++j) {
    // The operand order sets the sign: forward (0,0,1) and right (1,0,0) give up (0,1,0), and
    // swapping them would turn it downwards.
    _builder.Ups[j] = Vector3::Cross(_builder.Forwards[j], _builder.Rights[j]);
  }
}

void CatmullRomSegmentMeshGenerator::GenerateMesh() {
  // Callable without Generate, so it repeats the checks and also stops when PreGenerate has not
  // yet supplied a mesh.
  if (!CanGenerate() || !MyMesh) return;
  SampleFrames();
  // Must sit between sampling, which rewrites every up vector, and Build, which reads them. Only
  // the ups of the end rings change; their rights stay as sampled.
  if (OverrideUpVectors) {
    _builder.Ups.front() = FirstUp;
    _builder.Ups.back() = LastUp;
  }
  _builder.Build(RadialCount, Radius, GenerateCaps);
  _builder.Upload(MyMesh.get());
}

void CatmullRomSegmentMeshGenerator::OnApplicationQuit() { _isQuitting = true; }

void CatmullRomSegmentMeshGenerator::OnDestroy() {
  if (_isQuitting) return;
  // The filter is cleared only while it still shows the mesh made here, so a mesh assigned by
  // someone else stays in place.
  if (MyMeshFilter && _madeMesh && MyMeshFilter->sharedMesh() == _madeMesh.get()) {
    MyMeshFilter->set_sharedMesh(nullptr);
  }
  ProceduralMesh::Release(_madeMesh.get());
}

void CatmullRomSegmentMeshGenerator::OnDrawGizmos() {
  if (!DrawGizmos || !PointsUsable()) return;
  if (SampleCount <= 2) SampleCount = 3;
  // Limits the work of a redraw; unlike CanGenerate, it gives up without an error.
  if (SampleCount > ProceduralMesh::kMaxVertices) return;
  std::vector<Vector3> forwards, rights;
  const std::vector<Vector3> points =
      CurveUtilityZyr::CatmullRomPrecalculatePositions(forwards, rights, SegmentPoints, SampleCount);
  const engine::Color previous = engine::Gizmos::color();
  engine::Gizmos::set_color(GizmoCurvePositionColor);
  for (std::size_t j = 1; j < points.size(); ++j) engine::Gizmos::DrawLine(points[j - 1], points[j]);
  for (std::size_t j = 0; j < points.size(); ++j) {
    const Vector3 p = points[j];
    engine::Gizmos::set_color(GizmoCurveForwardColor);
    engine::Gizmos::DrawLine(p, p + forwards[j] * GizmoForwardScale);
    engine::Gizmos::set_color(GizmoCurveRightColor);
    engine::Gizmos::DrawLine(p, p + rights[j] * GizmoRightScale);
    engine::Gizmos::set_color(GizmoCurveUpColor);
    // Up is recomputed from the sampled frame, so FirstUp and LastUp do not show in the drawing.
    engine::Gizmos::DrawLine(p, p + Vector3::Cross(forwards[j], rights[j]) * GizmoUpScale);
  }
  engine::Gizmos::set_color(previous);
}

// Generate is the only generation step registered as a method, which keeps the mesh creation ahead
// of the build. _madeMesh is not registered, so setting MyMesh by name does not change which mesh
// is released.
ENGINE_REGISTER_TYPE(CatmullRomSegmentMeshGenerator) {
  using C = CatmullRomSegmentMeshGenerator;
  type.Base<engine::Behaviour>();
  type.Field("MyMeshFilter", &C::MyMeshFilter);
  type.Field("SegmentPoints", &C::SegmentPoints);
  type.Field("SampleCount", &C::SampleCount);
  type.Field("RadialCount", &C::RadialCount);
  type.Field("Radius", &C::Radius);
  type.Field("GenerateCaps", &C::GenerateCaps);
  type.Field("OverrideUpVectors", &C::OverrideUpVectors);
  type.Field("FirstUp", &C::FirstUp);
  type.Field("LastUp", &C::LastUp);
  type.Field("DrawGizmos", &C::DrawGizmos);
  type.Field("GizmoCurvePositionColor", &C::GizmoCurvePositionColor);
  type.Field("GizmoCurveRightColor", &C::GizmoCurveRightColor);
  type.Field("GizmoCurveForwardColor", &C::GizmoCurveForwardColor);
  type.Field("GizmoCurveUpColor", &C::GizmoCurveUpColor);
  type.Field("GizmoRightScale", &C::GizmoRightScale);
  type.Field("GizmoForwardScale", &C::GizmoForwardScale);
  type.Field("GizmoUpScale", &C::GizmoUpScale);
  type.Field("MyMesh", &C::MyMesh);
  type.Reset(&C::Reset);
  type.Method("Generate", &C::Generate);
}
