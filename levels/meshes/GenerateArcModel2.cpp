// The kept-buffer arc: array-form vertices, the shared layout and reuse of one mesh.
#include "levels/meshes/GenerateArcModel2.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "levels/meshes/GenerateArcModel.h"
#include "levels/meshes/ProceduralMesh.h"

using engine::Vector3;

// Builds the thick arc into buffers and a mesh that persist between generations. Generate counts
// the points, sizes the vertex buffer, and lets GenerateArcModel's array form and FillLayout fill
// the arrays before uploading them. Here the step count itself is the number of points per ring,
// and both helpers must work with that same count. The filter receives the kept mesh, and the
// collider takes it from the filter.
GenerateArcModel2::~GenerateArcModel2() = default;

void GenerateArcModel2::Reset() {
  MeshFilter = engine::Ref<engine::MeshFilter>(GetComponent<engine::MeshFilter>());
}

void GenerateArcModel2::Generate() {
  const int count = GenerateArcModel::GetCountForAngles(StartAngle, EndAngle, AngleDegreesPerPoint);
  // The count is used directly as points per ring, so one step, enough in GenerateArcModel, is
  // refused here: FillLayout needs two points to form a quad.
  if (count < 2) {
    engine::Log::Error("GenerateArcModel2 - the arc from " + std::to_string(StartAngle) + " to " +
                           std::to_string(EndAngle) + " in steps of " + std::to_string(AngleDegreesPerPoint) +
                           " degrees gives fewer than 2 points per ring; the previous mesh stays",
                       this);
    return;
  }
  const auto p = static_cast<std::int64_t>(count);
  // 24 * p - 12 is 24 * (p - 1) for the strips plus 12 for the caps. The default 60 degrees by 4
  // gives p = 15, so 128 vertices and 348 indices.
  if (!ProceduralMesh::WithinLimits(8 * p + 8, 24 * p - 12, "GenerateArcModel2", this)) return;

  // The step starts out remembered as -1, which no accepted step equals, so the first successful
  // pass always creates a mesh here.
  if (GenerateCaps != _lastGenerateCaps || AngleDegreesPerPoint != _lastAngleDegreesPerPoint) {
    if (_mesh) {
      if (MeshFilter && MeshFilter->sharedMesh() == _mesh.get()) MeshFilter->set_sharedMesh(nullptr);
      ProceduralMesh::Release(_mesh.get());
    }
    _mesh = engine::Mesh::Create();
    _lastGenerateCaps = GenerateCaps;
    _lastAngleDegreesPerPoint = AngleDegreesPerPoint;
  }
  // Covers an empty reference while both remembered settings still match.
  if (!_mesh) _mesh = engine::Mesh::Create();

  // Must precede the array form, which skips slots beyond the buffer instead of growing it.
  ProceduralMesh::Fit(_vertices, static_cast<std::size_t>(8 * count + (GenerateCaps ? 8 : 0)));
  GenerateArcModel::GetArc3DVertices(_vertices, YStart, YEnd, StartAngle, EndAngle, Vector3::zero(),
                                     InnerRadius, OuterRadius, AngleDegreesPerPoint);
  // `count` has to equal the value GetArc3DVertices recomputes from the same angles and step, or
  // the block starts would not line up.
  GenerateArcModel::FillLayout(count, GenerateCaps, _vertices, _normals, GenerateUV ? &_uvs : nullptr,
                               _indices);
  // Fewer vertices than the mesh holds: the upload drops the old triangles first.
  ProceduralMesh::Upload(_mesh.get(), _vertices, _indices, &_normals, GenerateUV ? &_uvs : nullptr);
  if (MeshFilter) MeshFilter->set_sharedMesh(_mesh.get());
  // Runs after the upload and the filter assignment, because it reads the mesh back from the
  // filter.
  CopyMeshToCollider();
}

void GenerateArcModel2::CopyMeshToCollider() {
  if (!MeshFilter || !MeshCollider) return;
  engine::Mesh* mesh = MeshFilter->sharedMesh();
  if (mesh) MeshCollider->set_sharedMesh(mesh);
}

void GenerateArcModel2::OnEnable() { CopyMeshToCollider(); }

void GenerateArcModel2::OnApplicationQuit() { _isQuitting = true; }

// On quit the mesh is left to the runtime; otherwise this component releases the one it kept.
void GenerateArcModel2::OnDestroy() {
  if (!_isQuitting) ProceduralMesh::Release(_mesh.get());
}

ENGINE_REGISTER_TYPE(GenerateArcModel2) {
  using C = GenerateArcModel2;
  type.Base<engine::Behaviour>();
  type.Field("YStart", &C::YStart);
  type.Field("YEnd", &C::YEnd);
  type.Field("InnerRadius", &C::InnerRadius);
  type.Field("OuterRadius", &C::OuterRadius);
  type.Field("AngleDegreesPerPoint", &C::AngleDegreesPerPoint);
  type.Field("StartAngle", &C::StartAngle);
  type.Field("EndAngle", &C::EndAngle);
  type.Field("GenerateCaps", &C::GenerateCaps);
  type.Field("GenerateUV", &C::GenerateUV);
  type.Field("MeshFilter", &C::MeshFilter);
  type.Field("MeshCollider", &C::MeshCollider);
  type.Reset(&C::Reset);
  type.Method("Generate", &C::Generate);
  type.Method("CopyMeshToCollider", &C::CopyMeshToCollider);
}
