// The per-frame noise displacement of the mesh's rest shape.
#include "levels/meshes/Mesh3DNoise.h"

#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

// Scales each vertex away from the mesh's local origin by a noise value. Start keeps two vertex
// arrays: _verticesCopy stays as the rest shape and _vertices is rewritten by each Update, so
// displacement does not build up over frames. Without a filter at Start, _mesh stays empty and
// Update does nothing.
void Mesh3DNoise::Reset() {
  MyTransform = engine::Ref<engine::Transform>(transform());
  MyMeshFilter = engine::Ref<engine::MeshFilter>(GetComponent<engine::MeshFilter>());
}

void Mesh3DNoise::Start() {
  if (!MyMeshFilter) return;
  _mesh = MyMeshFilter->mesh();
  _vertices = _mesh->vertices();
  _verticesCopy = _vertices;
  _verticesLength = static_cast<int>(_vertices.size());
}

void Mesh3DNoise::Update() {
  if (!_mesh || !MyTransform) return;
  // Another writer may have changed the vertex count; the rest shape no longer matches then.
  if (_mesh->vertexCount() != _verticesLength) return;
  // The object's position shifts the sampling point, so with fixed settings the ripple changes as
  // the object moves and holds still while it rests.
  const engine::Vector3 o = MyTransform->position() * PositionScale;
  for (int i = 0; i < _verticesLength; ++i) {
    const engine::Vector3 p = _verticesCopy[static_cast<std::size_t>(i)];
    const float n = _noise.Evaluate(p * NoiseScale + o);
    // Noise from -1 to 1 becomes a factor from 1 to 1 + Depth, times MeshScale: n = 0 with Depth
    // 0.5 gives 1.25.
    _vertices[static_cast<std::size_t>(i)] = p * (MeshScale * (Depth * (n + 1.0f) * 0.5f + 1.0f));
  }
  _mesh->set_vertices(_vertices);
  _mesh->RecalculateNormals();
}

ENGINE_REGISTER_TYPE(Mesh3DNoise) {
  using C = Mesh3DNoise;
  type.Base<engine::Behaviour>();
  type.Field("MyTransform", &C::MyTransform);
  type.Field("MyMeshFilter", &C::MyMeshFilter);
  type.Field("MeshScale", &C::MeshScale);
  type.Field("NoiseScale", &C::NoiseScale);
  type.Field("PositionScale", &C::PositionScale);
  type.Field("Depth", &C::Depth);
  type.Reset(&C::Reset);
}
