// Band vertices, normals, uvs and triangles of the ring mesh.
#include "levels/meshes/GenerateRingModel.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "levels/meshes/ProceduralMesh.h"

using engine::Vector2;
using engine::Vector3;

// Samples an arc at evenly spaced angles and writes each sample twice, the lower row in slots 0 to
// n - 1 and the upper row in slots n to 2n - 1, then joins neighbouring samples with two
// triangles. Generate makes its checks before it touches the old mesh, then detaches, releases and
// replaces it. OnDestroy releases the last mesh unless the quit flag is set.
GenerateRingModel::~GenerateRingModel() = default;

void GenerateRingModel::Reset() {
  MeshFilter = engine::Ref<engine::MeshFilter>(GetComponent<engine::MeshFilter>());
}

void GenerateRingModel::Generate() {
  const int n = RadialCount;
  // With a single point, the division by n - 1 below would be a division by zero.
  if (n < 2) {
    engine::Log::Error(
        "GenerateRingModel - RadialCount " + std::to_string(n) + " is below 2; the previous mesh stays",
        this);
    return;
  }
  // Widened to 64 bits before multiplying, so a huge count cannot overflow; 36 points need 72
  // vertices and 210 indices.
  if (!ProceduralMesh::WithinLimits(2 * static_cast<std::int64_t>(n), 6 * (static_cast<std::int64_t>(n) - 1),
                                    "GenerateRingModel", this)) {
    return;
  }
  if (_madeMesh) {
    // Cleared only if the filter still shows this component's mesh, which is about to be released.
    if (MeshFilter && MeshFilter->sharedMesh() == _madeMesh.get()) MeshFilter->set_sharedMesh(nullptr);
    ProceduralMesh::Release(_madeMesh.get());
    _madeMesh = engine::Ref<engine::Mesh>();
  }
  const auto count = static_cast<std::size_t>(n);
  std::vector<Vector3> vertices(2 * count);
  std::vector<Vector3> normals(2 * count);
  std::vector<Vector2> uvs(2 * count);
  std::vector<int> indices(6 * (count - 1));
  const float half = Thickness * 0.5f;
  for (std::size_t i = 0; i < count; ++i) {
    // t is exactly 1 at the last point, which includes EndAngle: with 5 points from 0 to 360
    // degrees, i = 1 gives t = 0.25, 90 degrees and a point on +z.
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    const float a = engine::Mathf::Lerp(StartAngle, EndAngle, t) * engine::Mathf::Deg2Rad;
    const Vector3 p(Radius * std::cos(a), 0.0f, Radius * std::sin(a));
    vertices[i] = Vector3(p.x, -half, p.z);
    vertices[count + i] = Vector3(p.x, half, p.z);
    normals[i] = normals[count + i] = Vector3::Normalize(p);
    uvs[i] = Vector2(0.0f, t);
    uvs[count + i] = Vector2(1.0f, t);
  }
  std::size_t at = 0;
  for (int j = 0; j + 1 < n; ++j) {
    // For n = 36, j = 0 gives 0, 36, 1 and 1, 36, 37. With a growing angle, this order turns the
    // edge cross product away from the axis, as the normals are.
    indices[at++] = j;
    indices[at++] = n + j;
    indices[at++] = j + 1;
    indices[at++] = j + 1;
    indices[at++] = n + j;
    indices[at++] = n + j + 1;
  }
  engine::Mesh* mesh = engine::Mesh::Create();
  ProceduralMesh::Upload(mesh, vertices, indices, &normals, &uvs);
  _madeMesh = mesh;
  if (MeshFilter) MeshFilter->set_sharedMesh(mesh);
}

void GenerateRingModel::OnApplicationQuit() { _isQuitting = true; }

void GenerateRingModel::OnDestroy() {
  if (!_isQuitting) ProceduralMesh::Release(_madeMesh.get());
}

ENGINE_REGISTER_TYPE(GenerateRingModel) {
  using C = GenerateRingModel;
  type.Base<engine::Behaviour>();
  type.Field("MeshFilter", &C::MeshFilter);
  type.Field("RadialCount", &C::RadialCount);
  type.Field("Thickness", &C::Thickness);
  type.Field("Radius", &C::Radius);
  type.Field("StartAngle", &C::StartAngle);
  type.Field("EndAngle", &C::EndAngle);
  type.Reset(&C::Reset);
  type.Method("Generate", &C::Generate);
}
