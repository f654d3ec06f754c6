// Pipe generation along a Bezier track: frames per ring, then the shared tube builder.
#include "levels/meshes/BezierSegmentPipeMeshGenerator.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "levels/meshes/ProceduralMesh.h"

using engine::Vector3;

namespace {
// Sweeps a tube along a Bezier track. Generate checks the settings, makes sure a mesh exists, then
// samples one frame per ring into _builder, which turns the frames into geometry and uploads it.
// The builder's buffers and the mesh are kept between runs, and _madeMesh marks the mesh that
// OnDestroy has to release.
constexpr const char* kTag = "BezierSegmentPipeMeshGenerator - ";
}

BezierSegmentPipeMeshGenerator::~BezierSegmentPipeMeshGenerator() = default;

void BezierSegmentPipeMeshGenerator::Reset() {
  BezierMeshGenerator =
      engine::Ref<BezierSegment3DMeshGenerator>(GetComponent<BezierSegment3DMeshGenerator>());
  MyMeshFilter = engine::Ref<engine::MeshFilter>(GetComponent<engine::MeshFilter>());
}

// Gathers every reason to refuse before anything is changed, except that a low SampleCount is
// corrected in place. The raise comes first so that the size check at the end counts the rings
// that will really be built.
bool BezierSegmentPipeMeshGenerator::CanGenerate() {
  if (SampleCount < 3) SampleCount = 3;
  if (RadialCount < 2) {
    engine::Log::Error(std::string(kTag) + "RadialCount " + std::to_string(RadialCount) +
                           " is below 2; the previous mesh stays",
                       this);
    return false;
  }
  if (!BezierMeshGenerator) {
    engine::Log::Error(std::string(kTag) + "BezierMeshGenerator is not set; the previous mesh stays", this);
    return false;
  }
  const std::vector<engine::Ref<BezierSegment>>& segments = BezierMeshGenerator->BezierSegmentList;
  if (segments.empty()) {
    engine::Log::Error(std::string(kTag) + "the track has no segments; the previous mesh stays", this);
    return false;
  }
  // Every segment is checked up front, since sampling over the whole track reaches all of them and
  // a gap would otherwise show up halfway through filling the frames.
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (!segments[i] || !segments[i]->HasControls()) {
      engine::Log::Error(std::string(kTag) + "segment " + std::to_string(i) +
                             " of the track is missing or lacks its four control transforms; the previous "
                             "mesh stays",
                         this);
      return false;
    }
  }
  return ProceduralMesh::WithinLimits(TubeMeshBuilder::VertexCount(SampleCount, RadialCount, GenerateCaps),
                                      TubeMeshBuilder::IndexCount(SampleCount, RadialCount, GenerateCaps),
                                      "BezierSegmentPipeMeshGenerator", this);
}

void BezierSegmentPipeMeshGenerator::Generate() {
  if (!CanGenerate()) return;
  PreGenerate();
  GenerateMesh();
}

void BezierSegmentPipeMeshGenerator::PreGenerate() {
  if (!MyMesh) {
    MyMesh = engine::Mesh::Create();
    _madeMesh = MyMesh;
  }
  // Runs on every generation, not just the first, so a filter assigned later or a MyMesh set from
  // outside is still connected.
  if (MyMeshFilter) MyMeshFilter->set_sharedMesh(MyMesh.get());
}

void BezierSegmentPipeMeshGenerator::GenerateMesh() {
  // Checks again because this method is public and can be called without Generate.
  if (!MyMesh || !CanGenerate()) return;
  const int n = SampleCount;
  _builder.FitFrames(n);
  // At least 2, since CanGenerate raises SampleCount to 3 or more, so the division below is never
  // by zero.
  const float last = static_cast<float>(n - 1);
  for (int j = 0; j < n; ++j) {
    const auto at = static_cast<std::size_t>(j);
    Vector3 normal, forward;
    _builder.Positions[at] =
        BezierMeshGenerator->GetPositionForwardNormalForT(static_cast<float>(j) / last, normal, forward);
    // The override must come before the cross product, so that the right vector follows the new
    // up. FirstUp and LastUp are used as given, so they should be unit vectors at right angles to
    // the track. The rings in between keep the track normal.
    if (OverrideUpVectors && j == 0) normal = FirstUp;
    if (OverrideUpVectors && j == n - 1) normal = LastUp;
    _builder.Ups[at] = normal;
    _builder.Forwards[at] = forward;
    _builder.Rights[at] = Vector3::Cross(normal, forward);
  }
  _builder.Build(RadialCount, Radius, GenerateCaps);
  _builder.Upload(MyMesh.get());
}

void BezierSegmentPipeMeshGenerator::OnApplicationQuit() { _isQuitting = true; }

void BezierSegmentPipeMeshGenerator::OnDestroy() {
  if (_isQuitting) return;
  // Clears the filter only if it still shows the mesh made here; a mesh assigned from elsewhere is
  // left in place.
  if (MyMeshFilter && _madeMesh && MyMeshFilter->sharedMesh() == _madeMesh.get()) {
    MyMeshFilter->set_sharedMesh(nullptr);
  }
  ProceduralMesh::Release(_madeMesh.get());
}

ENGINE_REGISTER_TYPE(BezierSegmentPipeMeshGenerator) {
  using C = BezierSegmentPipeMeshGenerator;
  type.Base<engine::Behaviour>();
  type.Field("BezierMeshGenerator", &C::BezierMeshGenerator);
  type.Field("MyMeshFilter", &C::MyMeshFilter);
  type.Field("SampleCount", &C::SampleCount);
  type.Field("RadialCount", &C::RadialCount);
  type.Field("Radius", &C::Radius);
  type.Field("GenerateCaps", &C::GenerateCaps);
  type.Field("OverrideUpVectors", &C::OverrideUpVectors);
  type.Field("FirstUp", &C::FirstUp);
  type.Field("LastUp", &C::LastUp);
  type.Field("MyMesh", &C::MyMesh);
  type.Reset(&C::Reset);
  type.Method("Generate", &C::Generate);
}
