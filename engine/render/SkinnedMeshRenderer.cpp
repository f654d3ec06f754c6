// Skinned mesh renderers and blend-shape baking.
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"

namespace engine {

// Holds a mesh with its blend-shape weights and bones, and bakes the weighted shapes into another
// mesh on the CPU. SetBlendShapeWeight fills weights_, and BakeMesh reads it through
// GetBlendShapeWeight, which gives 0 for missing entries, so a list shorter than the mesh's shapes
// is valid. Bones take no part in the bake. Bounds come from the mesh or from a box set by hand,
// and the root bone places them in the world.
SkinnedMeshRenderer::SkinnedMeshRenderer() = default;

Mesh* SkinnedMeshRenderer::sharedMesh() const { return mesh_.get(); }
// Leaves weights_ alone, so weights carry over by index to the new mesh.
void SkinnedMeshRenderer::set_sharedMesh(Mesh* value) { mesh_ = value; }

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (index < 0 || index >= static_cast<int>(weights_.size())) return 0.0f;
  return weights_[static_cast<std::size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float value) {
  Mesh* mesh = mesh_.get();
  int count = mesh ? mesh->blendShapeCount() : 0;
  if (index < 0 || index >= count) {
    Log::Error("SkinnedMeshRenderer.SetBlendShapeWeight: blend shape index " + std::to_string(index) +
                   " out of range (" + std::to_string(count) + " shapes).",
               this);
    return;
  }
  // The list grows on the first valid set and never shrinks here; new entries start at 0.
  if (static_cast<int>(weights_.size()) < count) weights_.resize(static_cast<std::size_t>(count), 0.0f);
  // NaN is tested first because std::clamp would let it through.
  weights_[static_cast<std::size_t>(index)] = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 100.0f);
}

void SkinnedMeshRenderer::BakeMesh(Mesh* out) const {
  Mesh* mesh = mesh_.get();
  if (!out || !mesh) return;
  std::vector<Vector3> verts = mesh->vertices();
  std::vector<Vector3> norms = mesh->normals();
  const auto& shapes = mesh->blendShapes();
  for (std::size_t s = 0; s < shapes.size(); ++s) {
    float w = GetBlendShapeWeight(static_cast<int>(s));
    const auto& frames = shapes[s].frames;
    if (w == 0.0f || frames.empty()) continue;
    // Below the first frame its offsets scale from zero; between frames they blend; past the last they hold.
    auto apply = [&](const BlendShapeFrame& f, float k) {
      // Stops at the shorter list, so a frame without normal deltas leaves the normals as they
      // are.
      for (std::size_t i = 0; i < verts.size() && i < f.deltaVertices.size(); ++i)
        verts[i] += f.deltaVertices[i] * k;
      for (std::size_t i = 0; i < norms.size() && i < f.deltaNormals.size(); ++i)
        norms[i] += f.deltaNormals[i] * k;
    };
    if (w <= frames[0].weight || frames.size() == 1) {
      // With a first frame at 50, weight 20 applies 0.4 of its offsets. A lone frame at 50 with
      // weight 80 is capped at 1. A frame weight of 0 takes the full offsets instead of dividing
      // by zero.
      apply(frames[0], frames[0].weight != 0.0f ? std::min(w / frames[0].weight, 1.0f) : 1.0f);
      continue;
    }
    std::size_t k = 0;
    while (k + 1 < frames.size() && frames[k + 1].weight < w) ++k;
    if (k + 1 >= frames.size()) {
      apply(frames.back(), 1.0f);
      continue;
    }
    // Here frames[k].weight < w <= frames[k + 1].weight, so the divisor is positive. Frames at 50
    // and 100 with w = 75 give t = 0.5, half of each.
    float t = (w - frames[k].weight) / (frames[k + 1].weight - frames[k].weight);
    apply(frames[k], 1.0f - t);
    apply(frames[k + 1], t);
  }
  // Everything still needed is copied before Clear, so the data survives when out is the source
  // mesh itself.
  std::string keepName = out->name();
  std::vector<std::vector<int>> subs;
  for (int i = 0; i < mesh->subMeshCount(); ++i) subs.push_back(mesh->GetTriangles(i));
  std::vector<Vector4> tangents = mesh->tangents();
  std::vector<Vector2> uv = mesh->uv(), uv2 = mesh->uv2();
  std::vector<Color> colors = mesh->colors();
  out->Clear();
  out->set_vertices(std::move(verts));
  out->set_normals(std::move(norms));
  out->set_tangents(std::move(tangents));
  out->set_uv(std::move(uv));
  out->set_uv2(std::move(uv2));
  out->set_colors(std::move(colors));
  out->set_subMeshCount(static_cast<int>(subs.size()));
  for (std::size_t i = 0; i < subs.size(); ++i) out->SetTriangles(subs[i], static_cast<int>(i));
  out->set_name(keepName);
}

std::vector<Transform*> SkinnedMeshRenderer::bones() const {
  std::vector<Transform*> out;
  for (const auto& b : bones_) out.push_back(b.get());
  return out;
}

void SkinnedMeshRenderer::set_bones(const std::vector<Transform*>& value) {
  bones_.assign(value.begin(), value.end());
}

Bounds SkinnedMeshRenderer::localBounds() const {
  if (!useMeshBounds_) return localBounds_;
  Mesh* mesh = mesh_.get();
  return mesh ? mesh->bounds() : Bounds();
}

bool SkinnedMeshRenderer::TryGetWorldBounds(Bounds& out) const {
  // A box set by hand needs no mesh, so only mesh-derived bounds fail here.
  if (!mesh_ && useMeshBounds_) return false;
  Transform* root = rootBone_ ? rootBone_.get() : transform();
  out = TransformBounds(localBounds(), root->localToWorldMatrix());
  return true;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::SkinnedMeshRenderer) {
  type.Base<Renderer>();
  type.Field("sharedMesh", &SkinnedMeshRenderer::mesh_);
  type.Field("blendShapeWeights", &SkinnedMeshRenderer::weights_);
  type.Field("bones", &SkinnedMeshRenderer::bones_);
  type.Field("rootBone", &SkinnedMeshRenderer::rootBone_);
  // The stored box counts only while useMeshBounds is false, so the two fields belong together.
  type.Field("localBounds", &SkinnedMeshRenderer::localBounds_);
  type.Field("useMeshBounds", &SkinnedMeshRenderer::useMeshBounds_);
  type.Field("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen_);
}
