// Meshes: vertex channels, sub-meshes of 32-bit triangle indices, blend shapes, bounds,
// normal, tangent and bounds recalculation, and mesh combination.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/object/Object.h"
#include "engine/render/RenderStats.h"

namespace engine {

class Mesh;

/// One frame of a blend shape: vertex offsets reached at `weight`.
struct BlendShapeFrame {
  /// Weight at which the offsets apply fully (0–100 by convention).
  float weight = 100.0f;
  /// Offset of every vertex.
  std::vector<Vector3> deltaVertices;
  /// Offset of every normal (empty when none).
  std::vector<Vector3> deltaNormals;
  /// Offset of every tangent (empty when none).
  std::vector<Vector3> deltaTangents;
};

/// A named blend shape with frames of increasing weight.
struct BlendShape {
  std::string name;
  std::vector<BlendShapeFrame> frames;
};

/// One input of `Mesh::CombineMeshes`.
struct CombineInstance {
  /// The mesh to take (null entries are skipped with an error).
  Mesh* mesh = nullptr;
  /// Which of its sub-meshes to take.
  int subMeshIndex = 0;
  /// Where its vertices go.
  Matrix4x4 transform;
};

/// Geometry: vertices with optional channels and triangle lists per sub-mesh.
class Mesh : public Object {
 public:
  Mesh();
  ~Mesh() override;

  /// A runtime-owned empty mesh.
  static Mesh* Create(const std::string& name = "");
  /// A runtime-owned copy of every channel, sub-mesh, blend shape and the bounds, named "<source> Instance".
  static Mesh* Copy(const Mesh* source);

  /// Number of vertices.
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  /// Positions in the mesh's own space. Setting them resizes the other channels (new entries zero) and
  /// recalculates the bounds; refused with an error when the triangles reference a vertex beyond the new
  /// count. A copied array is written into the storage already held when it fits there.
  const std::vector<Vector3>& vertices() const { return vertices_; }
  void set_vertices(const std::vector<Vector3>& value);
  void set_vertices(std::vector<Vector3>&& value);
  /// Normals; empty or one per vertex (other lengths are refused with an error).
  const std::vector<Vector3>& normals() const { return normals_; }
  void set_normals(std::vector<Vector3> value);
  /// Tangents with handedness in w; empty or one per vertex.
  const std::vector<Vector4>& tangents() const { return tangents_; }
  void set_tangents(std::vector<Vector4> value);
  /// First texture coordinates; empty or one per vertex.
  const std::vector<Vector2>& uv() const { return uv_; }
  void set_uv(std::vector<Vector2> value);
  /// Second texture coordinates; empty or one per vertex.
  const std::vector<Vector2>& uv2() const { return uv2_; }
  void set_uv2(std::vector<Vector2> value);
  /// Vertex colours; empty or one per vertex.
  const std::vector<Color>& colors() const { return colors_; }
  void set_colors(std::vector<Color> value);
  /// Vertex colours as bytes.
  std::vector<Color32> colors32() const;
  void set_colors32(const std::vector<Color32>& value);
  /// Aliases of the setters above.
  void SetVertices(std::vector<Vector3> value) { set_vertices(std::move(value)); }
  void SetNormals(std::vector<Vector3> value) { set_normals(std::move(value)); }
  void SetColors(std::vector<Color> value) { set_colors(std::move(value)); }
  /// Texture coordinates of channel 0 (uv) or 1 (uv2); other channels are refused with an error.
  void SetUVs(int channel, std::vector<Vector2> value);

  /// Number of sub-meshes (at least 1 once triangles were set; 0 for a new mesh).
  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  /// Changes the number of sub-meshes: extra ones are dropped, new ones are empty.
  void set_subMeshCount(int count);
  /// Every sub-mesh's triangles, one after the other.
  std::vector<int> triangles() const;
  /// Replaces all triangles with one sub-mesh.
  void set_triangles(const std::vector<int>& value);
  /// Sets one sub-mesh's triangles (three indices per triangle); refused with an error when the count is not
  /// a multiple of 3, an index lies outside the vertices or the sub-mesh does not exist.
  void SetTriangles(const std::vector<int>& value, int subMesh, bool calculateBounds = true);
  /// One sub-mesh's triangles (empty with an error for a bad index).
  std::vector<int> GetTriangles(int subMesh) const;
  /// Number of indices of a sub-mesh (0 for a bad index).
  int GetIndexCount(int subMesh) const;

  /// Number of blend shapes.
  int blendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
  /// Adds a frame: to a new shape, or to the last shape when it has that name. Refused with an error when the
  /// offsets are not one per vertex (normals and tangents may be empty), the weight does not increase, or
  /// another shape already has the name.
  void AddBlendShapeFrame(const std::string& shapeName, float frameWeight,
                          const std::vector<Vector3>& deltaVertices,
                          const std::vector<Vector3>& deltaNormals = {},
                          const std::vector<Vector3>& deltaTangents = {});
  /// Name of shape `index` ("" with an error for a bad index).
  std::string GetBlendShapeName(int index) const;
  /// Index of the shape of that name, −1 when none.
  int GetBlendShapeIndex(const std::string& shapeName) const;
  /// Number of frames of a shape (0 for a bad index).
  int GetBlendShapeFrameCount(int index) const;
  /// Weight of one frame (0 for bad indices).
  float GetBlendShapeFrameWeight(int index, int frame) const;
  /// The shapes themselves.
  const std::vector<BlendShape>& blendShapes() const { return blendShapes_; }
  /// Removes every blend shape.
  void ClearBlendShapes();

  /// Bounding box in the mesh's own space.
  const Bounds& bounds() const { return bounds_; }
  void set_bounds(const Bounds& value);

  /// Removes every vertex, channel, triangle and blend shape; the object and its name stay.
  void Clear(bool keepVertexLayout = true);
  /// Each normal becomes the normalised sum of (B−A)×(C−A) over its vertex's triangles (no merging of
  /// vertices that share a position; unused vertices get zero).
  void RecalculateNormals();
  /// The box of every vertex (zero without vertices).
  void RecalculateBounds();
  /// Tangents from positions, normals and uv (handedness in w); without uv they are any unit vector normal to
  /// the normal.
  void RecalculateTangents();
  /// Replaces this mesh with the inputs moved by their matrices (mirroring matrices flip the winding): one
  /// sub-mesh with everything when `mergeSubMeshes`, else one per input. A channel any input has is given to
  /// all.
  void CombineMeshes(const std::vector<CombineInstance>& combine, bool mergeSubMeshes = true,
                     bool useMatrices = true);

  /// Fills the mesh with a built-in shape, so data can name one: "Cube" (1 × 1 × 1), "Plane" (1 × 1 in x and
  /// z, facing +y), "Quad" (1 × 1 in x and y, facing −z), "Sphere" (diameter 1) or "Cylinder" (diameter 1,
  /// height 1), each centred on the origin with normals and uv; three numbers after the name scale it, three
  /// more then move it ("Cube 0.4 1 0.4 0 0.5 0"). Anything else is an error and leaves the mesh empty.
  void set_primitive(const std::string& shape);
  /// The shape last set by `set_primitive` ("" when none).
  const std::string& primitive() const { return primitive_; }

  /// Raised by every change (renderers and the viewer compare it).
  std::uint64_t version() const { return version_; }

 private:
  template <class T>
  bool CheckChannel(const std::vector<T>& value, const char* channel) const;
  // False, with an error, when the triangles reference a vertex at or beyond `count`.
  bool IndicesBelow(std::size_t count) const;
  // Fits the other channels and the blend shapes to the new vertex count and recalculates the bounds.
  void VerticesChanged();
  void Touch() { ++version_; }

  std::string primitive_;

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector4> tangents_;
  std::vector<Vector2> uv_;
  std::vector<Vector2> uv2_;
  std::vector<Color> colors_;
  std::vector<std::vector<int>> subMeshes_;
  std::vector<BlendShape> blendShapes_;
  Bounds bounds_;
  std::uint64_t version_ = 0;
  detail::LiveCount live_{&RenderCounts::meshes};
};

/// The box around `local` after `matrix` (the box of its eight moved corners).
Bounds TransformBounds(const Bounds& local, const Matrix4x4& matrix);

}  // namespace engine
