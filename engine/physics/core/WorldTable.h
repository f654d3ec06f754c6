// The worlds of one physics service, one per scene: the default world shared by the build-list
// scenes and the persistent scene, a world of its own for each scene made at run time, and the
// scene hooks that create, retire and feed them. Backend-neutral, engine-internal.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine::physics_core {

/// `World` names its component types `BodyType` and `ColliderType` and offers AddBody, RemoveBody,
/// AddCollider, RemoveCollider, CollectSubtree, DetachAll and Step(dt).
template <class World>
class WorldTable {
 public:
  /// Makes a world; `isDefault` for the shared one.
  using Factory = std::function<std::unique_ptr<World>(bool isDefault)>;

  /// Hooks the current runtime's scene creation, unloading and root moves.
  explicit WorldTable(Factory make) : make_(std::move(make)) {
    Runtime& rt = Runtime::Current();
    rt.AddSceneHook([this](Scene* scene, bool created) { SceneChanged(scene, created); });
    rt.AddObjectSceneHook([this](GameObject* root, Scene*, Scene* to) { ObjectMoved(root, to); });
  }
  /// Detaches every world's bodies and colliders before the worlds go.
  ~WorldTable() {
    for (World* w : order_) w->DetachAll();
    doomed_.clear();
    sceneWorlds_.clear();
    default_.reset();
  }
  WorldTable(const WorldTable&) = delete;
  WorldTable& operator=(const WorldTable&) = delete;

  /// The world a scene's objects live in (created on first use); null for null and template scenes.
  World* WorldOf(Scene* scene) {
    if (!scene || scene->isTemplateStore()) return nullptr;
    if (ownWorldScenes_.count(scene)) {
      auto& w = sceneWorlds_[scene];
      if (!w) {
        w = make_(false);
        order_.push_back(w.get());
      }
      return w.get();
    }
    if (!default_) {
      default_ = make_(true);
      order_.insert(order_.begin(), default_.get());
    }
    return default_.get();
  }
  /// The world of the active scene (the persistent scene's without one).
  World* ActiveWorld() {
    if (World* w = WorldOf(SceneManager::GetActiveScene())) return w;
    return WorldOf(Runtime::Current().persistentScene());
  }
  /// Every world, the default one first, then by creation (a copy: stepping may retire worlds).
  std::vector<World*> Worlds() const { return order_; }
  /// True when `world` still exists.
  bool Owns(const World* world) const {
    return std::find(order_.begin(), order_.end(), world) != order_.end();
  }

  /// Steps one world; a world whose scene went away during its own step is deleted once the step returns.
  void StepWorld(World* world, float dt) {
    if (!Owns(world)) return;
    ++stepping_;
    world->Step(dt);
    --stepping_;
    if (stepping_ == 0) doomed_.clear();
  }

 private:
  void SceneChanged(Scene* scene, bool created) {
    if (created) {
      // Scenes made at run time (not from the build list) get a world of their own.
      if (scene->buildIndex() < 0 && !scene->isPersistent() && !scene->isTemplateStore())
        ownWorldScenes_.insert(scene);
      return;
    }
    ownWorldScenes_.erase(scene);
    auto it = sceneWorlds_.find(scene);
    if (it == sceneWorlds_.end()) return;
    std::unique_ptr<World> world = std::move(it->second);
    sceneWorlds_.erase(it);
    order_.erase(std::remove(order_.begin(), order_.end(), world.get()), order_.end());
    world->DetachAll();
    // It may be the world whose callbacks are running: it goes once the step returns.
    if (stepping_ > 0) doomed_.push_back(std::move(world));
  }

  // A root moved to another scene: its bodies and colliders move to that scene's world.
  void ObjectMoved(GameObject* root, Scene* to) {
    using Body = typename World::BodyType;
    using Collider = typename World::ColliderType;
    World* target = WorldOf(to);
    for (World* w : Worlds()) {
      if (w == target) continue;
      std::vector<Body*> bodies;
      std::vector<Collider*> colliders;
      w->CollectSubtree(root, bodies, colliders);
      if (bodies.empty() && colliders.empty()) continue;
      for (Collider* c : colliders) w->RemoveCollider(c);
      for (Body* b : bodies) w->RemoveBody(b);
      if (!target) continue;
      for (Body* b : bodies) target->AddBody(b);
      for (Collider* c : colliders) target->AddCollider(c);
    }
  }

  Factory make_;
  std::unique_ptr<World> default_;
  std::map<Scene*, std::unique_ptr<World>> sceneWorlds_;
  std::vector<World*> order_;
  std::set<Scene*> ownWorldScenes_;
  std::vector<std::unique_ptr<World>> doomed_;
  int stepping_ = 0;
};

}  // namespace engine::physics_core
