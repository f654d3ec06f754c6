// Baking a scene's marked geometry at wake-up.
#include "engine/nav/NavMeshSurface.h"

#include "engine/log/Log.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"

namespace engine {

bool NavMeshSurface::BuildNavMesh() {
  std::vector<std::uint8_t> bytes;
  std::string error;
  // Points are gathered in world space, so no pose is set on the data. A failed bake returns
  // before data_ is touched and leaves an earlier result in place.
  if (!NavMeshBuilder::Bake(NavMeshBuilder::Collect(gameObject(), false), settings_, bytes, error)) {
    Log::Error("NavMeshSurface on '" + gameObject()->name() + "' baked nothing: " + error, this);
    return false;
  }
  if (!data_) data_ = Ref<NavMeshData>(CreateAsset<NavMeshData>(gameObject()->name()));
  data_->set_settings(settings_);
  data_->SetBlob(std::move(bytes));
  // The running instance was built from a copy of the old bytes, so it must be removed and added
  // anew. Without one, OnEnable does the adding.
  if (instance_.valid()) {
    NavMesh::RemoveNavMeshData(instance_);
    instance_ = NavMesh::AddNavMeshData(data_.get());
  }
  return true;
}

void NavMeshSurface::Awake() { BuildNavMesh(); }

void NavMeshSurface::OnEnable() {
  if (data_ && !instance_.valid()) instance_ = NavMesh::AddNavMeshData(data_.get());
}

void NavMeshSurface::OnDisable() {
  NavMesh::RemoveNavMeshData(instance_);
  // Clearing the handle lets the next OnEnable add the data again.
  instance_ = {};
}

// The asset was created in BuildNavMesh for this surface, so it goes with it.
void NavMeshSurface::OnDestroy() {
  if (data_) DestroyImmediate(data_.get());
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::NavMeshSurface) {
  type.Base<Behaviour>();
  type.Field("settings", &NavMeshSurface::settings_);
  type.Method("BuildNavMesh", &NavMeshSurface::BuildNavMesh);
}
