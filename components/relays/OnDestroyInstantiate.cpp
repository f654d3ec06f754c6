// The destroy-time spawner.
#include "components/relays/OnDestroyInstantiate.h"

#include "engine/math/Quaternion.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

void OnDestroyInstantiate::OnDestroy() {
  if (_isQuitting || !Prefab) return;
  // While the own scene is being unloaded a copy would land in that dying scene and be destroyed with it.
  const engine::Scene* scene = gameObject()->scene();
  if (scene && !scene->isLoaded()) return;
  engine::Instantiate(Prefab.get(), transform()->position(), engine::Quaternion::identity());
}

ENGINE_REGISTER_TYPE(OnDestroyInstantiate) {
  type.Base<engine::Behaviour>();
  type.Field("Prefab", &OnDestroyInstantiate::Prefab);
}
