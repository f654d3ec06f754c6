// Finding the level's navigation data holder and adding or clearing its data.
#include "components/navigation/NavMeshSurfaceGameplayBehaviour.h"

#include <memory>

#include "components/navigation/NavMeshDataModel.h"
#include "core/levels/LevelDataPrefabSO.h"
#include "core/levels/LevelManager.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"

// Loads baked navigation data into the global navigation system for a level and removes it again.
// `Setup` asks this lookup for the holder, either from the scene or from the current level's
// template, and adds the data it carries. `Stop` clears conditionally and `Unsetup`
// unconditionally, both through `ClearNavMeshData`. Each failed lookup logs its own error and
// returns null, so the caller needs no further message.
NavMeshDataModel* NavMeshSurfaceGameplayBehaviour::FindHolder() const {
  if (!GetNavMeshDataFromCurrentLevelData) {
    NavMeshDataModel* model = engine::FindObjectOfType<NavMeshDataModel>(true);
    if (!model) engine::Log::Error("NavMeshSurfaceGameplayBehaviour: no NavMeshDataModel in the scene", this);
    return model;
  }
  engine::Ref<LevelManager> levels = LevelManager::Instance();
  // A missing manager, an unset level and a level of another type all give an empty record, so the
  // single check below covers all three.
  auto record = levels ? std::dynamic_pointer_cast<LevelDataPrefabSerializable>(levels->CurrentLevelData)
                       : std::shared_ptr<LevelDataPrefabSerializable>();
  if (!record || !record->Prefab) {
    engine::Log::Error("NavMeshSurfaceGameplayBehaviour: the current level is not a template level", this);
    return nullptr;
  }
  NavMeshDataModel* model = record->Prefab->GetComponentInChildren<NavMeshDataModel>(true);
  if (!model)
    engine::Log::Error("NavMeshSurfaceGameplayBehaviour: the level template has no NavMeshDataModel", this);
  return model;
}

void NavMeshSurfaceGameplayBehaviour::Setup() {
  NavMeshDataModel* model = FindHolder();
  if (!model) return;
  if (!model->NavMeshData) {
    // The holder is passed as the log context here, since it is the object lacking data.
    engine::Log::Error("NavMeshSurfaceGameplayBehaviour: the NavMeshDataModel holds no data", model);
    return;
  }
  engine::NavMesh::AddNavMeshData(model->NavMeshData.get());
}

void NavMeshSurfaceGameplayBehaviour::Stop() {
  // With the flag off, the data stays loaded after the level ends, until `Unsetup`.
  if (ClearNavMeshOnStop) ClearNavMeshData();
}

// The argument is ignored: clearing is the same whether or not gameplay is being quit.
void NavMeshSurfaceGameplayBehaviour::Unsetup(bool) { ClearNavMeshData(); }

// This empties the whole navigation system, including data added by other code.
void NavMeshSurfaceGameplayBehaviour::ClearNavMeshData() { engine::NavMesh::RemoveAllNavMeshData(); }

ENGINE_REGISTER_TYPE(NavMeshDataModel) {
  type.Base<engine::Behaviour>();
  type.Field("NavMeshData", &NavMeshDataModel::NavMeshData);
}

ENGINE_REGISTER_TYPE(NavMeshSurfaceGameplayBehaviour) {
  using C = NavMeshSurfaceGameplayBehaviour;
  type.Base<GameplayBehaviourBase>();
  type.Field("GetNavMeshDataFromCurrentLevelData", &C::GetNavMeshDataFromCurrentLevelData);
  type.Field("ClearNavMeshOnStop", &C::ClearNavMeshOnStop);
  type.Method("ClearNavMeshData", &C::ClearNavMeshData);
}
