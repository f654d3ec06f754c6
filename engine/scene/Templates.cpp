// Templates, Instantiate (fresh components, fields copied through the registry with
// references inside the copy remapped) and search over the loaded scenes.
#include "engine/scene/Templates.h"

#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "engine/log/Guard.h"
#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/object/Lifecycle.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/internal/FrameState.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Templates are ordinary hierarchies that live in the runtime's template store, where nothing
// wakes them, and a per-runtime name table lets them be looked up. Copying runs in a fixed order:
// build the structure, copy registered fields with references remapped, run the after-load hooks,
// set the local pose, then move the copy into a scene and wake it. The pose must be set before the
// move because waking runs user code that may read it. Searches walk the loaded scenes and then
// the persistent one, so objects in the template store are never visited.
struct TemplateNames : RuntimeService {
  std::map<std::string, Ref<GameObject>> byName;
};
}  // namespace

// Gathers the functions that touch private members of scenes, objects and transforms, so the
// public functions below stay thin wrappers around them.
struct SceneInternals {
  static GameObject* NewTemplate(const std::string& name);
  static GameObject* CloneStructure(GameObject* src, Transform* parentCopy, CopyContext& ctx,
                                    std::vector<std::pair<Component*, Component*>>& pairs);
  static GameObject* CopyOf(GameObject* original);
  static void Place(GameObject* copy, Transform* parent);
  static void SetLocal(Transform* t, const Vector3& p, const Quaternion& r);
  static void SetLocal(Transform* t, const Vector3& p, const Quaternion& r, const Vector3& s);
  static void ForEachSearchable(bool includeInactive, const std::function<bool(Component*)>& f);
};

GameObject* CreateTemplate(const std::string& name) { return SceneInternals::NewTemplate(name); }

// Attaches the transform and lists the object in the store by hand, without calling Lifecycle, so
// no callback runs here. The new object is both an object and a root of the store.
GameObject* SceneInternals::NewTemplate(const std::string& name) {
  FrameState& rt = FrameState::Current();
  Scene* store = rt.templateStore;
  GameObject* go = CreateObject<GameObject>();
  go->set_name(name);
  go->AttachComponent(CreateObject<Transform>(), false);
  go->scene_ = store;
  store->AddObject(go);
  store->AddRoot(go);
  return go;
}

// Registering a name again replaces the earlier root, because the map slot is assigned.
void RegisterTemplate(const std::string& name, GameObject* root) {
  Runtime::Current().Service<TemplateNames>().byName[name] = Ref<GameObject>(root);
}

GameObject* FindTemplate(const std::string& name) {
  auto& names = Runtime::Current().Service<TemplateNames>().byName;
  auto it = names.find(name);
  return it == names.end() ? nullptr : it->second.get();
}

// Builds the copy's objects and fresh components in the template store, recording original → copy;
// the hierarchy is walked with a stack of its own (parents first, children in order), so any depth copies.
GameObject* SceneInternals::CloneStructure(GameObject* src, Transform* parentCopy, CopyContext& ctx,
                                           std::vector<std::pair<Component*, Component*>>& pairs) {
  FrameState& rt = FrameState::Current();
  GameObject* top = nullptr;
  std::vector<std::pair<GameObject*, Transform*>> stack{{src, parentCopy}};
  while (!stack.empty()) {
    std::tie(src, parentCopy) = stack.back();
    stack.pop_back();
    GameObject* go = CreateObject<GameObject>();
    // The first object popped is the top of the copy, and it is what the function returns.
    if (!top) top = go;
    go->name_ = src->name();
    go->tag_ = src->tag_;
    go->layer_ = src->layer_;
    go->activeSelf_ = src->activeSelf_;
    // A copy under construction belongs to the template store (never awake) without being listed there.
    go->scene_ = rt.templateStore;
    go->sceneIndex_ = static_cast<std::size_t>(-1);
    // Object, transform and component are each recorded, since a field may refer to any of the
    // three.
    ctx.remap[src] = go;

    Transform* st = src->transform();
    // The transform is created through its own kind and attached first. It is handled apart from
    // the other components because the children need it as their parent, and the loop below skips
    // it.
    auto* tt = static_cast<Transform*>(st->controlBlock()->kind->create());
    StampKind(tt, st->controlBlock()->kind);
    go->AttachComponent(tt, false);
    tt->localPosition_ = st->localPosition_;
    tt->localRotation_ = st->localRotation_;
    tt->localScale_ = st->localScale_;
    ctx.remap[st] = tt;
    pairs.emplace_back(st, tt);
    if (parentCopy) {
      tt->parent_ = parentCopy;
      parentCopy->children_.push_back(tt);
    } else {
      // CopyOf passes a null parent, so only the top object becomes a root of the store. Place
      // takes it off that list again.
      rt.templateStore->AddRoot(go);
    }
    for (Component* c : src->components_) {
      if (c == st) continue;
      const ObjectKind* kind = c->controlBlock()->kind;
      Object* made = kind->create ? kind->create() : nullptr;
      auto* copy = dynamic_cast<Component*>(made);
      // Reached when the kind has no create function or makes something that is not a component.
      // Deleting null is harmless, and the skipped component gets no entry in the remap or the
      // pairs, so no fields are copied for it.
      if (!copy) {
        delete made;
        Log::Error(std::string("Instantiate: a component of type ") + kind->typeName + " on '" + src->name() +
                       "' cannot be created; it is left out of the copy.",
                   src);
        continue;
      }
      StampKind(copy, kind);
      // The switch is state of the object, not a registered field: a disabled behaviour copies disabled.
      if (auto* from = dynamic_cast<Behaviour*>(c))
        if (auto* to = dynamic_cast<Behaviour*>(copy)) to->enabled_ = from->enabled_;
      go->AttachComponent(copy, false);
      ctx.remap[c] = copy;
      pairs.emplace_back(c, copy);
    }
    // Children are pushed last to first, so they pop in sibling order. With children A and B, B is
    // pushed and then A; A pops first with its whole subtree, then B, and the copy's child list
    // reads A, B again.
    for (int i = st->childCount(); i-- > 0;) stack.emplace_back(st->GetChild(i)->gameObject(), tt);
  }
  return top;
}

// Fields are copied only once the whole structure exists, because a component may refer to one
// that comes later in the hierarchy and the remap must already know it. The hooks wait for a
// second pass so that each one sees all fields of the copy filled in. Only the root gets the
// "(Clone)" suffix.
GameObject* SceneInternals::CopyOf(GameObject* original) {
  if (!original) {
    Log::Error("The object you want to instantiate is null.");
    return nullptr;
  }
  CopyContext ctx;
  std::vector<std::pair<Component*, Component*>> pairs;
  GameObject* root = CloneStructure(original, nullptr, ctx, pairs);
  root->name_ = original->name() + "(Clone)";
  for (auto& [src, dst] : pairs) TypeRegistry::CopyObjectFields(src, dst, ctx);
  for (auto& [src, dst] : pairs) {
    // A lambda cannot capture a structured binding before C++20, hence the plain local.
    Component* d = dst;
    Guarded(d, [&] { TypeRegistry::RunAfterLoad(d); });
  }
  return root;
}

// Moves a finished copy out of the template store into a scene (under `parent` when given) and wakes it.
void SceneInternals::Place(GameObject* copy, Transform* parent) {
  FrameState& rt = FrameState::Current();
  rt.templateStore->RemoveRoot(copy);
  Transform* t = copy->transform();
  if (parent) {
    Lifecycle::MoveSubtreeToScene(copy, parent->gameObject()->scene());
    t->parent_ = parent;
    parent->children_.push_back(t);
  } else {
    // While a scene is being torn down, a copy without a parent goes into that scene and not into
    // the active one.
    Scene* scene = rt.tearingDown ? rt.tearingDown : rt.activeScene;
    Lifecycle::MoveSubtreeToScene(copy, scene);
    scene->AddRoot(copy);
  }
  // Pose and parent were written straight to the fields, so the transform must be marked dirty
  // before anyone reads world values.
  t->MarkDirty();
  Lifecycle::Refresh(copy);
}

// Writes the fields without marking the transform dirty; callers rely on Place to do that
// afterwards. The rotation is normalized, while the overload below stores the scale as given.
void SceneInternals::SetLocal(Transform* t, const Vector3& p, const Quaternion& r) {
  t->localPosition_ = p;
  t->localRotation_ = r.normalized();
}
void SceneInternals::SetLocal(Transform* t, const Vector3& p, const Quaternion& r, const Vector3& s) {
  SetLocal(t, p, r);
  t->localScale_ = s;
}

GameObject* Instantiate(GameObject* original) {
  // Null takes the other overload so that CopyOf logs the error; reading the pose below would
  // dereference it.
  if (!original) return Instantiate(original, nullptr, false);
  Vector3 p = original->transform()->position();
  Quaternion r = original->transform()->rotation();
  return Instantiate(original, p, r, nullptr);
}

GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
  GameObject* copy = SceneInternals::CopyOf(original);
  if (!copy) return nullptr;
  Transform* t = copy->transform();
  Transform* ot = original->transform();
  // With a parent and no worldPositionStays this block is skipped, and the local position,
  // rotation and scale copied from the original apply under the new parent.
  if (worldPositionStays || !parent) {
    Vector3 wp = ot->position();
    Quaternion wr = ot->rotation();
    Vector3 ws = ot->lossyScale();
    if (parent) {
      Vector3 ps = parent->lossyScale();
      // Local scale is world scale divided by the parent's, per axis: a world scale of 2 under a
      // parent scale of 4 gives 0.5. On an axis where the parent scale is 0, the world value is
      // used undivided.
      auto div = [](float a, float b) { return b != 0 ? a / b : a; };
      SceneInternals::SetLocal(t, parent->InverseTransformPoint(wp),
                               Quaternion::Inverse(parent->rotation()) * wr,
                               Vector3(div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)));
    } else {
      SceneInternals::SetLocal(t, wp, wr);
    }
  }
  SceneInternals::Place(copy, parent);
  return copy;
}

GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  GameObject* copy = SceneInternals::CopyOf(original);
  if (!copy) return nullptr;
  Transform* t = copy->transform();
  if (parent) {
    SceneInternals::SetLocal(t, parent->InverseTransformPoint(position),
                             Quaternion::Inverse(parent->rotation()) * rotation);
  } else {
    SceneInternals::SetLocal(t, position, rotation);
  }
  SceneInternals::Place(copy, parent);
  return copy;
}

// Unlike the GameObject path, null or a kind that cannot be created returns null without a log
// entry. The remap holds only the asset itself, so a reference to itself points to the copy.
Object* InstantiateAsset(Object* original) {
  if (!original) return nullptr;
  const ObjectKind* kind = original->controlBlock()->kind;
  Object* copy = kind->create ? kind->create() : nullptr;
  if (!copy) return nullptr;
  StampKind(copy, kind);
  copy->set_name(original->name() + "(Clone)");
  CopyContext ctx;
  ctx.remap[original] = copy;
  TypeRegistry::CopyObjectFields(original, copy, ctx);
  Guarded(copy, [&] { TypeRegistry::RunAfterLoad(copy); });
  RegisterAsset(copy);
  return copy;
}

// The path is gathered from the component up to the root and then walked in reverse. For a
// component on the second child of the root's first child it is {1, 0}, read as child 0, then
// child 1. This relies on CloneStructure keeping sibling order.
Component* detail::MatchingComponent(GameObject* originalRoot, GameObject* copyRoot, Component* c) {
  // Walk the same path of child indices and the same component index.
  std::vector<int> path;
  for (Transform* t = c->transform(); t && t != originalRoot->transform(); t = t->parent())
    path.push_back(t->GetSiblingIndex());
  Transform* cur = copyRoot->transform();
  for (auto it = path.rbegin(); it != path.rend() && cur; ++it) cur = cur->GetChild(*it);
  if (!cur) return nullptr;
  auto& src = c->gameObject()->components();
  auto& dst = cur->gameObject()->components();
  for (std::size_t i = 0; i < src.size() && i < dst.size(); ++i)
    if (src[i] == c) return dst[i];
  return nullptr;
}

void detail::ForEachSearchable(bool includeInactive, const std::function<bool(Component*)>& f) {
  SceneInternals::ForEachSearchable(includeInactive, f);
}

void SceneInternals::ForEachSearchable(bool includeInactive, const std::function<bool(Component*)>& f) {
  FrameState& rt = FrameState::Current();
  // A copy of the scene list, so loading or unloading from inside the callback does not disturb
  // this loop.
  std::vector<Scene*> order = rt.scenes;
  if (rt.persistentScene) order.push_back(rt.persistentScene);
  for (Scene* s : order) {
    if (!s->isLoaded()) continue;
    // Indexing with a fresh size check each round tolerates objects being appended during the
    // visit; empty slots and destroyed objects are skipped.
    for (std::size_t i = 0; i < s->objects_.size(); ++i) {
      GameObject* go = s->objects_[i];
      if (!go || go->destroyed_) continue;
      if (!includeInactive && !go->activeInHierarchy()) continue;
      for (Component* c : go->components_)
        if (!f(c)) return;
    }
  }
}

// The type's fromObject function serves as the cast test, so a type without one finds nothing.
// Returning false from the callback ends the search at the first match.
Component* FindObjectOfType(const TypeInfo* type, bool includeInactive) {
  Component* found = nullptr;
  if (!type || !type->fromObject) return nullptr;
  detail::ForEachSearchable(includeInactive, [&](Component* c) {
    if (type->fromObject(c)) found = c;
    return found == nullptr;
  });
  return found;
}

std::vector<Component*> FindObjectsOfType(const TypeInfo* type, bool includeInactive) {
  std::vector<Component*> out;
  if (!type || !type->fromObject) return out;
  detail::ForEachSearchable(includeInactive, [&](Component* c) {
    if (type->fromObject(c)) out.push_back(c);
    return true;
  });
  return out;
}

}  // namespace engine
