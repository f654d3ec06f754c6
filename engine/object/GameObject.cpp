// Game objects: creation, activation, components, messages and search by name or tag.
#include "engine/object/GameObject.h"

#include <algorithm>

#include "engine/log/Guard.h"
#include "engine/log/Log.h"
#include "engine/object/Lifecycle.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/internal/FrameState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

namespace engine {

// Creates game objects, holds their components and active flag, delivers messages by method name
// and searches the loaded scenes. A new object gets its transform first, is then linked to its
// scene and parent, and is refreshed last, so the lifecycle meets it in its final place. Attaching
// a component to an active object wakes it at once; on an inactive one it waits for activation.
// Messages resolve names through tables in the type registry and share one set of scratch lists,
// used as stacks so that sends can nest.
GameObject::GameObject() { name_ = "GameObject"; }
GameObject::~GameObject() = default;

namespace {
// The result has a transform but no scene yet. The caller must set the scene, add the object to
// its lists and refresh it.
GameObject* MakeBare(const std::string& name, Scene* scene) {
  FrameState& rt = FrameState::Current();
  GameObject* go = CreateObject<GameObject>();
  go->set_name(name);
  Transform* t = CreateObject<Transform>();
  go->AttachComponent(t, false);
  (void)rt;
  (void)scene;
  return go;
}
}  // namespace

GameObject* GameObject::Create(const std::string& name) {
  FrameState& rt = FrameState::Current();
  // While a scene is being torn down, objects created by its callbacks go into that scene, not the
  // active one.
  Scene* scene = rt.tearingDown ? rt.tearingDown : rt.activeScene;
  GameObject* go = MakeBare(name, scene);
  go->scene_ = scene;
  scene->AddObject(go);
  scene->AddRoot(go);
  Lifecycle::Refresh(go);
  return go;
}

// The child joins its parent's scene but not that scene's root list. A null parent makes a root
// object instead.
GameObject* GameObject::Create(const std::string& name, Transform* parent) {
  if (!parent) return Create(name);
  GameObject* go = MakeBare(name, parent->gameObject()->scene());
  Scene* scene = parent->gameObject()->scene();
  go->scene_ = scene;
  scene->AddObject(go);
  // Both directions of the link are written by hand, so the transform must be marked dirty here
  // too.
  go->transform_->parent_ = parent;
  parent->children_.push_back(go->transform_);
  go->transform_->MarkDirty();
  Lifecycle::Refresh(go);
  return go;
}

int GameObject::ChildObjectCount() const { return transform_->childCount(); }
GameObject* GameObject::ChildObject(int index) const { return transform_->GetChild(index)->gameObject(); }
GameObject* GameObject::ParentObject() const {
  Transform* parent = transform_->parent();
  return parent ? parent->gameObject() : nullptr;
}

bool GameObject::isTemplate() const { return scene_ && scene_->isTemplateStore(); }

// Changes this object's own flag; the refresh then brings the effective state in line with it.
// Setting the current value again raises no callbacks.
void GameObject::SetActive(bool value) {
  if (destroyed_ || activeSelf_ == value) return;
  activeSelf_ = value;
  Lifecycle::Refresh(this);
}

bool GameObject::CompareTag(const std::string& t) const { return tag_ == t; }

void GameObject::set_layer(int value) {
  // Layers 0 to 31 pass; 32 or -1 is logged and the old layer stays.
  if (value < 0 || value > 31) {
    Log::Error("A game object can only be in one layer. The layer needs to be in the range [0...31]", this);
    return;
  }
  layer_ = value;
}

Component* GameObject::AddComponent(const TypeInfo* type) {
  if (!type || !type->isObject || !type->create) {
    Log::Error("Cannot add a component of type '" + (type ? type->FullName() : std::string("<none>")) +
                   "' to '" + name() + "'.",
               this);
    return nullptr;
  }
  Object* made = static_cast<Object*>(type->create());
  auto* c = dynamic_cast<Component*>(made);
  // The object was created before its kind could be tested, and nothing else owns it yet, so it is
  // deleted here.
  if (!c) {
    delete made;
    Log::Error("'" + type->FullName() + "' is not a component type.", this);
    return nullptr;
  }
  AttachComponent(c, true);
  return c;
}

// The order matters: the component is linked to its object first, then reset, then added to the
// passes and woken, so that Awake already finds its object, its siblings and its reset values.
void GameObject::AttachComponent(Component* c, bool runReset) {
  if (destroyed_) {
    Log::Error("Cannot add a component to the destroyed object '" + name() + "'.", this);
    delete c;
    return;
  }
  FrameState* rt = FrameState::CurrentOrNull();
  plainCheckedAt_ = 0;
  c->gameObject_ = this;
  c->seq_ = rt ? rt->NextSeq() : 0;
  if (c->isTransform_) {
    auto* t = static_cast<Transform*>(c);
    if (transform_) {
      // A derived transform (a rect transform) takes the place of the plain one.
      Transform* old = transform_;
      // Local values are enough to keep the object in place, because the new transform also takes
      // over the same parent.
      t->localPosition_ = old->localPosition_;
      t->localRotation_ = old->localRotation_;
      t->localScale_ = old->localScale_;
      t->parent_ = old->parent_;
      t->children_ = old->children_;
      for (Transform* ch : t->children_) ch->parent_ = t;
      // Replacing in the same slot keeps the object's position among its siblings.
      if (old->parent_) std::replace(old->parent_->children_.begin(), old->parent_->children_.end(), old, t);
      // The transform is at index 0 because the first one is inserted at the front and other
      // components are appended.
      components_[0] = t;
      transform_ = t;
      // The old transform lets go of the tree and leaves the pass lists before it is deleted, so
      // the hierarchy and the passes keep no pointer to it.
      old->children_.clear();
      old->parent_ = nullptr;
      old->destroyed_ = true;
      Lifecycle::LeavePasses(old);
      delete old;
      t->MarkDirty();
    } else {
      transform_ = t;
      components_.insert(components_.begin(), t);
    }
  } else {
    components_.push_back(c);
  }
  if (runReset) TypeRegistry::RunReset(c);
  // On an inactive object nothing more happens here; the component wakes when the object is
  // activated.
  if (activeInHierarchy_) {
    Lifecycle::JoinPasses(c);
    Lifecycle::WakeOne(c);
  }
}

// Returns the first match in list order, so the transform is tested before the others.
Component* GameObject::GetComponent(const TypeInfo* type) const {
  if (!type) return nullptr;
  for (Component* c : components_)
    if (type->fromObject && type->fromObject(c)) return c;
  return nullptr;
}

namespace {
// Messages resolve once per concrete type and name (see TypeRegistry::ResolveMessage); the walk holds
// handles only while it calls, in reusable lists, so a message allocates nothing once they have grown.
struct MessageScratch {
  std::vector<Ref<Component>> components;
  std::vector<Ref<GameObject>> objects;
  std::vector<const GameObject*> stack;
};

MessageScratch& Scratch() {
  static MessageScratch scratch;
  return scratch;
}

// Collects the receivers first and calls them afterwards, because a receiver may add or remove
// components of this object while it runs.
void SendTo(const GameObject* go, TypeRegistry::MessageTable* table, const std::string& method,
            const Value* arg) {
  if (!go->activeInHierarchy()) return;
  auto& comps = Scratch().components;
  // Marks where this send's entries begin. If an outer send holds 3 receivers, a nested one starts
  // at 3, appends its own and cuts the list back to 3 when done.
  const std::size_t first = comps.size();
  for (Component* c : go->components())
    if (TypeRegistry::ResolveMessage(table, c).method) comps.emplace_back(c);
  // Indexes, not iterators: a receiver's own messages grow the list.
  for (std::size_t i = first; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    // An earlier receiver may have destroyed this one, in which case its handle gives null.
    if (!c) continue;
    const TypeRegistry::ResolvedMethod resolved = TypeRegistry::ResolveMessage(table, c);
    if (!resolved.method) continue;
    Guarded(c, [&] {
      ReflectResult res = TypeRegistry::InvokeResolved(c, resolved, method, arg);
      if (!res) Log::Error("SendMessage " + method + ": " + res.error, c);
    });
  }
  comps.resize(first);
}
// Reaches the object itself first, then its children depth first. An inactive object ends the walk
// for its whole branch.
void BroadcastTo(const GameObject* go, TypeRegistry::MessageTable* table, const std::string& method,
                 const Value* arg) {
  if (!go->activeInHierarchy()) return;
  SendTo(go, table, method, arg);
  Transform* t = go->transform();
  if (!t) return;
  auto& kids = Scratch().objects;
  const std::size_t first = kids.size();
  // The children are listed after the object's own receivers ran, so children those added are
  // included. Changes made while the children are being called do not disturb the loop.
  for (int i = 0; i < t->childCount(); ++i) kids.emplace_back(t->GetChild(i)->gameObject());
  for (std::size_t i = first; i < kids.size(); ++i)
    if (GameObject* k = kids[i].get(); k && k->transform()) BroadcastTo(k, table, method, arg);
  kids.resize(first);
}

// True when a component on an object of `go`'s subtree that is active in the hierarchy has a method for
// the message. Runs no game code, so when it is false a broadcast would call nobody and can be skipped.
bool SubtreeReceives(const GameObject* go, TypeRegistry::MessageTable* table) {
  auto& stack = Scratch().stack;
  const std::size_t first = stack.size();
  stack.push_back(go);
  bool found = false;
  while (stack.size() > first && !found) {
    const GameObject* at = stack.back();
    stack.pop_back();
    // Skipping here also leaves out the descendants, since they have not been pushed yet.
    if (!at->activeInHierarchy()) continue;
    for (Component* c : at->components())
      if (TypeRegistry::ResolveMessage(table, c).method) found = true;
    if (Transform* t = at->transform())
      for (int i = t->childCount(); i-- > 0;) stack.push_back(t->GetChild(i)->gameObject());
  }
  stack.resize(first);
  return found;
}

void Send(const GameObject* go, TypeRegistry::MessageTable* table, const std::string& method,
          const Value* arg) {
  if (TypeRegistry::MessageDeclared(table)) SendTo(go, table, method, arg);
}
void Broadcast(const GameObject* go, TypeRegistry::MessageTable* table, const std::string& method,
               const Value* arg) {
  // The cheap test comes first: a name that is not declared costs no walk. The subtree is then
  // searched before handles are taken for its children.
  if (TypeRegistry::MessageDeclared(table) && SubtreeReceives(go, table)) BroadcastTo(go, table, method, arg);
}

// Looks the name up once and keeps the table in the message name itself, so repeated sends skip
// the string lookup.
TypeRegistry::MessageTable* TableOf(const MessageName& name, void*& cached) {
  if (!cached) cached = TypeRegistry::MessageNamed(name.name());
  return static_cast<TypeRegistry::MessageTable*>(cached);
}
}  // namespace

void GameObject::SendMessage(const std::string& method) const {
  Send(this, TypeRegistry::MessageNamed(method), method, nullptr);
}
void GameObject::SendMessage(const std::string& method, const Value& arg) const {
  Send(this, TypeRegistry::MessageNamed(method), method, &arg);
}
void GameObject::BroadcastMessage(const std::string& method) const {
  Broadcast(this, TypeRegistry::MessageNamed(method), method, nullptr);
}
void GameObject::BroadcastMessage(const std::string& method, const Value& arg) const {
  Broadcast(this, TypeRegistry::MessageNamed(method), method, &arg);
}
void GameObject::SendMessage(const MessageName& method) const {
  Send(this, TableOf(method, method.table_), method.name(), nullptr);
}
void GameObject::BroadcastMessage(const MessageName& method) const {
  Broadcast(this, TableOf(method, method.table_), method.name(), nullptr);
}

namespace {
// Calls `f` on active objects of the loaded scenes, with the persistent scene last, until `f`
// returns false, which ends the walk across all scenes.
template <class F>
void ForEachActiveObject(F&& f) {
  FrameState& rt = FrameState::Current();
  // A copy, so that the persistent scene can be appended without changing the runtime's own list.
  std::vector<Scene*> order = rt.scenes;
  if (rt.persistentScene) order.push_back(rt.persistentScene);
  for (Scene* s : order) {
    if (!s->isLoaded()) continue;
    for (GameObject* go : s->AllObjects())
      if (go && go->activeInHierarchy()) {
        if (!f(go)) return;
      }
  }
}
}  // namespace

// Gives the first match in scene order, or null. Inactive objects are not found, even when the
// name fits.
GameObject* GameObject::Find(const std::string& name) {
  GameObject* found = nullptr;
  ForEachActiveObject([&](GameObject* go) {
    if (go->name() == name) found = go;
    return found == nullptr;
  });
  return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  GameObject* found = nullptr;
  ForEachActiveObject([&](GameObject* go) {
    if (go->tag() == tag) found = go;
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  ForEachActiveObject([&](GameObject* go) {
    if (go->tag() == tag) out.push_back(go);
    // Returning true keeps the walk going, so matches from all loaded scenes are gathered.
    return true;
  });
  return out;
}

// ---- Component and Behaviour ----

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
// Before it is attached, a component uses its own name field; from then on reads and writes go to
// the object's name.
const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : name_; }
void Component::set_name(std::string value) {
  if (gameObject_)
    gameObject_->set_name(std::move(value));
  else
    name_ = std::move(value);
}
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }
void Component::SendMessage(const std::string& method) const { gameObject_->SendMessage(method); }
void Component::BroadcastMessage(const std::string& method) const { gameObject_->BroadcastMessage(method); }
bool Component::isActiveAndEnabled() const {
  return !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}
namespace detail {
// Raised by the default image callback, so the rendering step can tell types without an image effect.
bool renderImageDefaultReached = false;
}  // namespace detail
// An override that does not call this one leaves the flag untouched, which is how an image effect
// is told from the default.
void Component::OnRenderImage(RenderTexture*, RenderTexture*) { detail::renderImageDefaultReached = true; }

// Looked up on first use and then remembered, through a cast because the method is const. A type
// the registry does not know gets order 0.
int Component::executionOrder() const {
  if (!orderKnown_) {
    auto* self = const_cast<Component*>(this);
    const TypeInfo* t = TypeRegistry::OfObject(this);
    self->order_ = t ? t->EffectiveExecutionOrder() : 0;
    self->orderKnown_ = true;
  }
  return order_;
}

Behaviour::Behaviour() { isBehaviour_ = true; }

void Behaviour::set_enabled(bool value) {
  if (enabled_ == value) return;
  // The switch is stored and the runnable state refreshed before the change is announced, so
  // callbacks that read either see the new state.
  enabled_ = value;
  Lifecycle::RefreshRunnable(this);
  Lifecycle::EnabledChanged(this);
}
bool Behaviour::isActiveAndEnabled() const { return enabled_ && Component::isActiveAndEnabled(); }

}  // namespace engine
