// Meshes: channel validation, sub-meshes, blend shapes, recalculations and combination.
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

// Keeps a mesh as parallel arrays, with one entry per vertex in each channel in use, plus an index
// list per sub-mesh and per-vertex offsets for blend shapes. The vertex array sets the size the
// others must match, so vertices go in first, then channels, triangles and shapes. Setters check
// their input before storing it and log an error when they refuse, which lets the recalculations
// index the arrays without checks of their own. Edits here end in Touch, directly or through
// RecalculateBounds. Normals and tangents do not follow a vertex edit by themselves; bounds do.
Mesh::Mesh() = default;
Mesh::~Mesh() = default;

Mesh* Mesh::Create(const std::string& name) { return CreateAsset<Mesh>(name); }

Mesh* Mesh::Copy(const Mesh* source) {
  if (!source) return nullptr;
  Mesh* m = CreateAsset<Mesh>(source->name() + " Instance");
  m->vertices_ = source->vertices_;
  m->normals_ = source->normals_;
  m->tangents_ = source->tangents_;
  m->uv_ = source->uv_;
  m->uv2_ = source->uv2_;
  m->colors_ = source->colors_;
  m->subMeshes_ = source->subMeshes_;
  m->blendShapes_ = source->blendShapes_;
  m->bounds_ = source->bounds_;
  return m;
}

template <class T>
bool Mesh::CheckChannel(const std::vector<T>& value, const char* channel) const {
  // An empty array passes at any vertex count and clears the channel once stored. For 4 vertices,
  // 0 or 4 entries are accepted and 3 are refused.
  if (value.empty() || value.size() == vertices_.size()) return true;
  Log::Error(std::string("Mesh.") + channel +
                 " is out of bounds. The supplied array needs to be the same size as the "
                 "Mesh.vertices array (" +
                 std::to_string(value.size()) + " for " + std::to_string(vertices_.size()) + " vertices).",
             this);
  return false;
}

// Measures against the vertices still held, so both setters must call it before they replace the
// array.
bool Mesh::IndicesBelow(std::size_t count) const {
  // Every stored index is below the current count (triangles are checked when set), so only a
  // shrinking array can leave one out of range: a same-size or larger upload skips the scan.
  if (count >= vertices_.size()) return true;
  // With a triangle 0, 2, 3, going from 4 vertices to 3 fails on index 3.
  for (const auto& sub : subMeshes_)
    for (int i : sub)
      if (i >= static_cast<int>(count)) {
        Log::Error(
            "Mesh.vertices is too small. The supplied vertex array has less vertices than are "
            "referenced by the triangles array.",
            this);
        return false;
      }
  return true;
}

void Mesh::set_vertices(const std::vector<Vector3>& value) {
  if (!IndicesBelow(value.size())) return;
  vertices_ = value;  // reuses the held storage when it is large enough
  VerticesChanged();
}

void Mesh::set_vertices(std::vector<Vector3>&& value) {
  if (!IndicesBelow(value.size())) return;
  vertices_ = std::move(value);
  VerticesChanged();
}

// Restores the one-entry-per-vertex rule after a new vertex array is in place. Existing channel
// values stay with their index; they are cut or extended, not recomputed.
void Mesh::VerticesChanged() {
  std::size_t n = vertices_.size();
  auto fit = [n](auto& channel) {
    // Empty means the channel is not in use and must stay so. Going to 0 vertices therefore
    // empties the channels, and a later upload does not bring them back.
    if (!channel.empty()) channel.resize(n);
  };
  fit(normals_);
  fit(tangents_);
  fit(uv_);
  fit(uv2_);
  fit(colors_);
  for (auto& shape : blendShapes_)
    for (auto& f : shape.frames) {
      // Resized without the empty test, since a frame must have an offset for each vertex, while
      // its normals and tangents are optional.
      f.deltaVertices.resize(n);
      fit(f.deltaNormals);
      fit(f.deltaTangents);
    }
  RecalculateBounds();
  Touch();
}

void Mesh::set_normals(std::vector<Vector3> value) {
  if (!CheckChannel(value, "normals")) return;
  normals_ = std::move(value);
  Touch();
}
void Mesh::set_tangents(std::vector<Vector4> value) {
  if (!CheckChannel(value, "tangents")) return;
  tangents_ = std::move(value);
  Touch();
}
void Mesh::set_uv(std::vector<Vector2> value) {
  if (!CheckChannel(value, "uv")) return;
  uv_ = std::move(value);
  Touch();
}
void Mesh::set_uv2(std::vector<Vector2> value) {
  if (!CheckChannel(value, "uv2")) return;
  uv2_ = std::move(value);
  Touch();
}
void Mesh::set_colors(std::vector<Color> value) {
  if (!CheckChannel(value, "colors")) return;
  colors_ = std::move(value);
  Touch();
}
std::vector<Color32> Mesh::colors32() const { return std::vector<Color32>(colors_.begin(), colors_.end()); }
void Mesh::set_colors32(const std::vector<Color32>& value) {
  // Converted and passed on, so the size check and its error are those of set_colors.
  set_colors(std::vector<Color>(value.begin(), value.end()));
}

void Mesh::SetUVs(int channel, std::vector<Vector2> value) {
  if (channel == 0) return set_uv(std::move(value));
  if (channel == 1) return set_uv2(std::move(value));
  Log::Error("Mesh.SetUVs: channel " + std::to_string(channel) + " is not supported (0 and 1 are).", this);
}

void Mesh::set_subMeshCount(int count) {
  if (count < 0) {
    Log::Error("Mesh.subMeshCount cannot be negative.", this);
    return;
  }
  // Shrinking drops the last index lists; growing adds empty ones that SetTriangles can then fill.
  subMeshes_.resize(static_cast<std::size_t>(count));
  Touch();
}

std::vector<int> Mesh::triangles() const {
  std::vector<int> all;
  // Joined in sub-mesh order. The borders between sub-meshes are lost, so passing the result to
  // set_triangles merges them into one.
  for (const auto& sub : subMeshes_) all.insert(all.end(), sub.begin(), sub.end());
  return all;
}

void Mesh::set_triangles(const std::vector<int>& value) {
  // The old lists are set aside because SetTriangles needs a sub-mesh 0 to write to and the mesh
  // must end with exactly one.
  std::vector<std::vector<int>> previous = std::move(subMeshes_);
  subMeshes_.assign(1, {});
  SetTriangles(value, 0);
  // SetTriangles returns nothing, so refusal shows as a list that differs from the input: it is
  // still empty. An empty input is accepted and compares equal.
  if (subMeshes_[0] != value) subMeshes_ = std::move(previous);  // refused: keep what was there
}

// All checks come before the store, so a refused call leaves the sub-mesh untouched. Other methods
// rely on the stored indices being in range.
void Mesh::SetTriangles(const std::vector<int>& value, int subMesh, bool calculateBounds) {
  if (subMesh < 0 || subMesh >= subMeshCount()) {
    Log::Error("Failed setting triangles. Submesh index " + std::to_string(subMesh) + " is out of bounds.",
               this);
    return;
  }
  if (value.size() % 3 != 0) {
    Log::Error("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.",
               this);
    return;
  }
  for (int i : value)
    if (i < 0 || i >= vertexCount()) {
      Log::Error(
          "Failed setting triangles. Some indices are referencing out of bounds vertices. IndexCount: " +
              std::to_string(value.size()) + ", VertexCount: " + std::to_string(vertexCount()),
          this);
      return;
    }
  subMeshes_[static_cast<std::size_t>(subMesh)] = value;
  if (calculateBounds) RecalculateBounds();
  Touch();
}

std::vector<int> Mesh::GetTriangles(int subMesh) const {
  if (subMesh < 0 || subMesh >= subMeshCount()) {
    Log::Error("Mesh.GetTriangles: submesh index " + std::to_string(subMesh) + " is out of bounds.", this);
    return {};
  }
  return subMeshes_[static_cast<std::size_t>(subMesh)];
}

int Mesh::GetIndexCount(int subMesh) const {
  if (subMesh < 0 || subMesh >= subMeshCount()) return 0;
  return static_cast<int>(subMeshes_[static_cast<std::size_t>(subMesh)].size());
}

void Mesh::AddBlendShapeFrame(const std::string& shapeName, float frameWeight,
                              const std::vector<Vector3>& deltaVertices,
                              const std::vector<Vector3>& deltaNormals,
                              const std::vector<Vector3>& deltaTangents) {
  std::size_t n = vertices_.size();
  // Normals and tangents may be left out by passing empty arrays; the vertex offsets may not.
  if (deltaVertices.size() != n || (!deltaNormals.empty() && deltaNormals.size() != n) ||
      (!deltaTangents.empty() && deltaTangents.size() != n)) {
    Log::Error("Mesh.AddBlendShapeFrame: the offsets of '" + shapeName + "' must have one entry per vertex.",
               this);
    return;
  }
  BlendShape* shape = nullptr;
  int existing = GetBlendShapeIndex(shapeName);
  if (existing >= 0) {
    // Frames can be added only to the shape added last, so the frames of one shape must be
    // supplied in a row before the next shape begins.
    if (existing != blendShapeCount() - 1) {
      Log::Error("Mesh.AddBlendShapeFrame: a blend shape named '" + shapeName + "' already exists.", this);
      return;
    }
    shape = &blendShapes_.back();
    // Weights rise strictly within a shape: after 50, 100 is accepted and another 50 is refused.
    // The negated comparison also refuses a NaN weight.
    if (!shape->frames.empty() && !(frameWeight > shape->frames.back().weight)) {
      Log::Error("Mesh.AddBlendShapeFrame: frame weight must be greater than the previous frame's weight.",
                 this);
      return;
    }
  } else {
    blendShapes_.push_back({shapeName, {}});
    // Taken after push_back, which may move the shapes to new storage.
    shape = &blendShapes_.back();
  }
  shape->frames.push_back({frameWeight, deltaVertices, deltaNormals, deltaTangents});
  Touch();
}

std::string Mesh::GetBlendShapeName(int index) const {
  if (index < 0 || index >= blendShapeCount()) {
    Log::Error("Mesh.GetBlendShapeName: index " + std::to_string(index) + " is out of bounds.", this);
    return "";
  }
  return blendShapes_[static_cast<std::size_t>(index)].name;
}

int Mesh::GetBlendShapeIndex(const std::string& shapeName) const {
  for (std::size_t i = 0; i < blendShapes_.size(); ++i)
    if (blendShapes_[i].name == shapeName) return static_cast<int>(i);
  return -1;
}

int Mesh::GetBlendShapeFrameCount(int index) const {
  if (index < 0 || index >= blendShapeCount()) return 0;
  return static_cast<int>(blendShapes_[static_cast<std::size_t>(index)].frames.size());
}

float Mesh::GetBlendShapeFrameWeight(int index, int frame) const {
  // A bad shape index needs no test of its own: its frame count is 0, so no frame number passes.
  if (frame < 0 || frame >= GetBlendShapeFrameCount(index)) return 0.0f;
  return blendShapes_[static_cast<std::size_t>(index)].frames[static_cast<std::size_t>(frame)].weight;
}

void Mesh::ClearBlendShapes() {
  blendShapes_.clear();
  Touch();
}

void Mesh::set_bounds(const Bounds& value) {
  bounds_ = value;
  Touch();
}

void Mesh::Clear(bool) {
  vertices_.clear();
  normals_.clear();
  tangents_.clear();
  uv_.clear();
  uv2_.clear();
  colors_.clear();
  // No sub-mesh remains, so SetTriangles refuses even index 0 until set_subMeshCount or
  // set_triangles has made one.
  subMeshes_.clear();
  blendShapes_.clear();
  bounds_ = Bounds();
  Touch();
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> sums(vertices_.size(), Vector3::zero());
  for (const auto& sub : subMeshes_)
    for (std::size_t t = 0; t + 2 < sub.size(); t += 3) {
      int a = sub[t], b = sub[t + 1], c = sub[t + 2];
      // The cross product is left unnormalised: its length is twice the triangle's area, so large
      // triangles weigh more in a shared vertex's normal. Corners (0,0,0), (1,0,0), (0,1,0) add
      // (0,0,1) to each. Vertices at the same position but with different indices are summed
      // apart, which keeps hard edges.
      Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
      sums[a] += n;
      sums[b] += n;
      sums[c] += n;
    }
  for (auto& n : sums) n = n.normalized();
  normals_ = std::move(sums);
  Touch();
}

namespace {

// The corners a walk over the vertices with Vector3::Min and Max gives: that walk keeps the later of two
// equal values (so the sign of a zero corner is the last zero's) and lets a NaN through to the next
// vertex.
void WalkedMinMax(const std::vector<Vector3>& v, Vector3& lo, Vector3& hi) {
  // Reads the first vertex, so the array must not be empty; RecalculateBounds handles that case
  // before the call.
  lo = hi = v[0];
  for (const auto& p : v) {
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
}

// The same corners from twelve interleaved runs over the coordinates, four vertices (three vectors of
// four floats) a step. Their order differs from the walk's, which can only show on a NaN (or an infinity:
// x − x is NaN for both) or on a zero corner; then this gives false and the walk decides.
bool InterleavedMinMax(const std::vector<Vector3>& v, Vector3& lo, Vector3& hi) {
#if defined(__GNUC__) || defined(__clang__)
  static_assert(sizeof(Vector3) == 3 * sizeof(float), "Vector3 is three packed floats");
  using Float4 = float __attribute__((vector_size(16)));
  constexpr std::size_t kLanes = 12;
  const std::size_t n = v.size();
  // The first step reads four whole vertices, so a short array would be read past its end; small
  // meshes go to the walk.
  if (n < 8) return false;
  const float* f = &v[0].x;
  Float4 l[3], h[3], finite[3];
  for (int b = 0; b < 3; ++b) {
    // Copied with memcpy because the vertex storage need not have the alignment of a vector type.
    // The three vectors hold x0 y0 z0 x1, then y1 z1 x2 y2, then z2 x3 y3 z3, so lane k of the
    // twelve carries coordinate k % 3.
    std::memcpy(&l[b], f + 4 * b, sizeof(Float4));
    h[b] = l[b];
    finite[b] = Float4{0.0f, 0.0f, 0.0f, 0.0f};
  }
  std::size_t i = 4;
  for (; i + 4 <= n; i += 4) {
    for (int b = 0; b < 3; ++b) {
      Float4 x;
      std::memcpy(&x, f + 3 * i + 4 * b, sizeof(Float4));
      l[b] = l[b] < x ? l[b] : x;
      h[b] = h[b] > x ? h[b] : x;
      finite[b] += x - x;
    }
  }
  float ls[kLanes], hs[kLanes], fs[kLanes];
  std::memcpy(ls, l, sizeof(ls));
  std::memcpy(hs, h, sizeof(hs));
  std::memcpy(fs, finite, sizeof(fs));
  // Starts at a vertex border, so lane k still matches coordinate k % 3. With 10 vertices the
  // vector loop ends at i = 8, and floats 24 to 29 go into lanes 0 to 5. At most 9 floats remain,
  // fewer than the 12 lanes.
  for (std::size_t k = 0, j = 3 * i; j < 3 * n; ++j, ++k) {  // the last vertices, fewer than four
    const float x = f[j];
    ls[k] = ls[k] < x ? ls[k] : x;
    hs[k] = hs[k] > x ? hs[k] : x;
    fs[k] += x - x;
  }
  float corner[6];
  for (std::size_t c = 0; c < 3; ++c) {
    float a = ls[c], b = hs[c];
    if (fs[c] != 0.0f) return false;
    // Folds every third lane into one corner: x from lanes 0, 3, 6, 9, y from 1, 4, 7, 10 and z
    // from 2, 5, 8, 11.
    for (std::size_t k = c + 3; k < kLanes; k += 3) {
      if (fs[k] != 0.0f) return false;
      a = a < ls[k] ? a : ls[k];
      b = b > hs[k] ? b : hs[k];
    }
    // 0 and −0 compare equal, so the sign would depend on the lane order. A flat mesh in the plane
    // z = 0 therefore takes the walk.
    if (a == 0.0f || b == 0.0f) return false;
    corner[c] = a;
    corner[c + 3] = b;
  }
  lo = Vector3(corner[0], corner[1], corner[2]);
  hi = Vector3(corner[3], corner[4], corner[5]);
  return true;
#else
  (void)v;
  (void)lo;
  (void)hi;
  return false;
#endif
}

}  // namespace

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
  } else {
    Vector3 lo, hi;
    // The walk starts afresh from the first vertex, so nothing from a fast attempt that gave up is
    // carried over.
    if (!InterleavedMinMax(vertices_, lo, hi)) WalkedMinMax(vertices_, lo, hi);
    bounds_.SetMinMax(lo, hi);
  }
  Touch();
}

void Mesh::RecalculateTangents() {
  std::size_t n = vertices_.size();
  std::vector<Vector3> tan(n, Vector3::zero()), bitan(n, Vector3::zero());
  // Without uv the sums stay zero, and each vertex gets a fallback direction in the loop below.
  if (uv_.size() == n) {
    for (const auto& sub : subMeshes_)
      for (std::size_t t = 0; t + 2 < sub.size(); t += 3) {
        int i0 = sub[t], i1 = sub[t + 1], i2 = sub[t + 2];
        Vector3 e1 = vertices_[i1] - vertices_[i0], e2 = vertices_[i2] - vertices_[i0];
        Vector2 d1 = uv_[i1] - uv_[i0], d2 = uv_[i2] - uv_[i0];
        float det = d1.x * d2.y - d2.x * d1.y;
        // The two uv edges are parallel or zero, so the triangle gives no direction; dividing by
        // det would bring infinities or huge values into the shared sums.
        if (std::fabs(det) < 1e-12f) continue;
        float r = 1.0f / det;
        // Solves e1 = s·d1.x + u·d1.y and e2 = s·d2.x + u·d2.y, giving the directions in which
        // uv.x and uv.y grow. With e1 = (1,0,0), e2 = (0,1,0), d1 = (2,0) and d2 = (0,2), det is
        // 4, s is (0.5,0,0) and u is (0,0.5,0).
        Vector3 s = (e1 * d2.y - e2 * d1.y) * r;
        Vector3 u = (e2 * d1.x - e1 * d2.x) * r;
        for (int i : {i0, i1, i2}) {
          tan[i] += s;
          bitan[i] += u;
        }
      }
  }
  std::vector<Vector4> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    Vector3 normal = normals_.size() == n ? normals_[i] : Vector3::up();
    // Removes the part along the normal, leaving the tangent in the surface plane. This takes the
    // normal to have unit length.
    Vector3 t = tan[i] - normal * Vector3::Dot(normal, tan[i]);
    if (t.sqrMagnitude() < 1e-12f) {
      // No usable uv: any direction normal to the normal.
      Vector3 axis = std::fabs(normal.x) < 0.9f ? Vector3::right() : Vector3::up();
      t = axis - normal * Vector3::Dot(normal, axis);
    }
    t = t.normalized();
    // w records whether the uv are mirrored: −1 when the summed bitangent points against
    // cross(normal, tangent). A zero bitangent gives 1.
    float w = Vector3::Dot(Vector3::Cross(normal, t), bitan[i]) < 0.0f ? -1.0f : 1.0f;
    out[i] = Vector4(t.x, t.y, t.z, w);
  }
  tangents_ = std::move(out);
  Touch();
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& combine, bool mergeSubMeshes, bool useMatrices) {
  // A first pass finds the channels in use, because one source with normals means that each
  // combined vertex needs an entry. Sources without that channel are padded: zero for normals,
  // tangents and uv, white for colours.
  bool anyNormals = false, anyTangents = false, anyUv = false, anyUv2 = false, anyColors = false;
  for (std::size_t i = 0; i < combine.size(); ++i) {
    const Mesh* m = combine[i].mesh;
    if (!m) continue;
    anyNormals |= !m->normals_.empty();
    anyTangents |= !m->tangents_.empty();
    anyUv |= !m->uv_.empty();
    anyUv2 |= !m->uv2_.empty();
    anyColors |= !m->colors_.empty();
  }
  // Results are built apart from the members, so this mesh may itself be one of the sources.
  std::vector<Vector3> verts, norms;
  std::vector<Vector4> tans;
  std::vector<Vector2> uvs, uvs2;
  std::vector<Color> cols;
  std::vector<std::vector<int>> subs;
  // With merging, one sub-mesh exists from the start, so the result has one even when no instance
  // is usable.
  if (mergeSubMeshes) subs.emplace_back();
  for (std::size_t i = 0; i < combine.size(); ++i) {
    const CombineInstance& ci = combine[i];
    const Mesh* m = ci.mesh;
    if (!m) {
      Log::Error("Combine mesh instance " + std::to_string(i) + " is null.", this);
      continue;
    }
    if (ci.subMeshIndex < 0 || ci.subMeshIndex >= m->subMeshCount()) {
      Log::Error("Combine mesh instance " + std::to_string(i) + ": submesh index " +
                     std::to_string(ci.subMeshIndex) + " is out of bounds.",
                 this);
      continue;
    }
    Matrix4x4 mat = useMatrices ? ci.transform : Matrix4x4::identity();
    // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2,1,1)
    // turns (1,1,0) into (0.5,1,0) before normalising.
    Matrix4x4 normalMat = mat.inverse().transpose();
    bool mirrored = mat.determinant() < 0.0f;
    int base = static_cast<int>(verts.size());
    std::size_t n = m->vertices_.size();
    // The source's whole vertex array is copied, including vertices the chosen sub-mesh does not
    // use, so its indices stay valid once base is added. Two instances of one mesh copy its
    // vertices twice.
    for (std::size_t v = 0; v < n; ++v) {
      verts.push_back(mat.MultiplyPoint3x4(m->vertices_[v]));
      if (anyNormals)
        norms.push_back(m->normals_.empty() ? Vector3::zero()
                                            : normalMat.MultiplyVector(m->normals_[v]).normalized());
      if (anyTangents) {
        if (m->tangents_.empty()) {
          tans.push_back(Vector4());
        } else {
          Vector4 t = m->tangents_[v];
          Vector3 d = mat.MultiplyVector(Vector3(t.x, t.y, t.z)).normalized();
          tans.push_back(Vector4(d.x, d.y, d.z, t.w));
        }
      }
      if (anyUv) uvs.push_back(m->uv_.empty() ? Vector2() : m->uv_[v]);
      if (anyUv2) uvs2.push_back(m->uv2_.empty() ? Vector2() : m->uv2_[v]);
      if (anyColors) cols.push_back(m->colors_.empty() ? Color::white() : m->colors_[v]);
    }
    // Added only for an instance that passed the checks, so skipped ones leave no empty sub-mesh
    // and later ones move down a number.
    if (!mergeSubMeshes) subs.emplace_back();
    std::vector<int>& out = subs.back();
    const std::vector<int>& src = m->subMeshes_[static_cast<std::size_t>(ci.subMeshIndex)];
    for (std::size_t t = 0; t + 2 < src.size(); t += 3) {
      out.push_back(base + src[t]);
      // A mirroring matrix reverses the winding, so the last two corners are swapped to keep the
      // face pointing outwards: with base 4, the triangle 0, 1, 2 becomes 4, 6, 5.
      out.push_back(base + (mirrored ? src[t + 2] : src[t + 1]));
      out.push_back(base + (mirrored ? src[t + 1] : src[t + 2]));
    }
  }
  vertices_ = std::move(verts);
  normals_ = std::move(norms);
  tangents_ = std::move(tans);
  uv_ = std::move(uvs);
  uv2_ = std::move(uvs2);
  colors_ = std::move(cols);
  subMeshes_ = std::move(subs);
  // Shapes are not carried over, and the old offsets would not match the new vertex count.
  blendShapes_.clear();
  RecalculateBounds();
}

// Gives an axis-aligned box around the transformed box, without visiting its eight corners. The
// centre moves as a point; the extents take only the matrix's upper 3×3 part.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& matrix) {
  Vector3 c = matrix.MultiplyPoint3x4(local.center);
  Vector3 e = local.extents;
  Vector3 out;
  for (int row = 0; row < 3; ++row) {
    // Absolute values make each axis add its greatest reach. Extents (1,2,3) turned 90° about z
    // have first row (0,−1,0), giving 2, then 1 and 3 from the other rows.
    out[row] =
        std::fabs(matrix(row, 0)) * e.x + std::fabs(matrix(row, 1)) * e.y + std::fabs(matrix(row, 2)) * e.z;
  }
  Bounds b;
  b.center = c;
  b.extents = out;
  return b;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Mesh) {
  type.Base<engine::Object>();
  // Registered with a getter alone, since the count follows from the vertex array.
  type.Property("vertexCount", &engine::Mesh::vertexCount);
  type.Property("primitive", &engine::Mesh::primitive, &engine::Mesh::set_primitive);
  type.Method("RecalculateNormals", &engine::Mesh::RecalculateNormals);
  type.Method("RecalculateBounds", &engine::Mesh::RecalculateBounds);
}
