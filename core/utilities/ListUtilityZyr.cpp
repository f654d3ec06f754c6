// Non-template list helpers.
#include "core/utilities/ListUtilityZyr.h"

#include "engine/object/Destroy.h"

// Refills an index list and destroys batches of scene objects; each reference is resolved first,
// so entries whose object is gone are skipped, and the list is emptied afterwards.
void ListUtilityZyr::FillWithIndices(std::vector<int>& list, int count) {
  list.clear();
  // A count of 3 gives 0, 1, 2; zero or a negative count leaves the list empty.
  for (int i = 0; i < count; ++i) list.push_back(i);
}

void ListUtilityZyr::DestroyObjects(std::vector<engine::Ref<engine::GameObject>>& list) {
  for (const engine::Ref<engine::GameObject>& entry : list)
    if (engine::GameObject* live = entry.get()) engine::Destroy(live);
  list.clear();
}

void ListUtilityZyr::DestroyObjectsImmediate(std::vector<engine::Ref<engine::GameObject>>& list) {
  for (const engine::Ref<engine::GameObject>& entry : list)
    if (engine::GameObject* live = entry.get()) engine::DestroyImmediate(live);
  list.clear();
}
