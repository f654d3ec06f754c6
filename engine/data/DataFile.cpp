// Building scenes and templates from data files (every object and component exists with its
// values before the first Awake) and writing object trees back in the same form.
#include "engine/data/DataFile.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <unordered_map>

#include "engine/data/Content.h"
#include "engine/data/DataCodec.h"
#include "engine/data/ProjectSettings.h"
#include "engine/log/Guard.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/LayerMask.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/internal/FrameState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

namespace engine {

namespace data {

namespace {

// Builds live objects from parsed data documents and writes object trees back as JSON text. A load
// is parsed inside an exception guard and handed to a Builder, which works in fixed phases over
// one list of entries: index ids, settle parents, create objects and components, then apply values
// and run hooks. A Writer must collect the trees, which assigns the ids, before it writes them, so
// that a reference may point forward. The load and save contexts carry the ids and the name of the
// object in hand for problem lines.
bool IsComment(const std::string& key) { return key.rfind("//", 0) == 0; }

// Builds the objects of one scene or template file.
class Builder {
 public:
  Builder(LoadContext& ctx, bool asTemplate, std::function<void(GameObject*)> rootCreated)
      : ctx_(ctx), asTemplate_(asTemplate), rootCreated_(std::move(rootCreated)) {}

  // False means the document has no usable "objects" list. Faults inside the list are reported and
  // skipped, and the build still returns true.
  bool Build(const JsonNode& doc) {
    if (!doc.is_object()) {
      ctx_.Problem(std::string("expected an object with an \"objects\" list, got ") + Describe(doc));
      return false;
    }
    const JsonNode* objects = nullptr;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      if (it.key() == "objects")
        objects = &it.value();
      else if (it.key() != "name" && !IsComment(it.key()))
        ctx_.Problem("unknown member '" + it.key() + "'");
    }
    if (!objects || !objects->is_array()) {
      ctx_.Problem("expected an \"objects\" list");
      return false;
    }
    Index(*objects);
    ResolveParents();
    BreakLoops();
    // Creating everything before any component value loads lets a field refer to an object further
    // down the list, because its id is already in the context.
    for (std::size_t i = 0; i < entries_.size(); ++i) Create(i);
    // Reset hooks see every component of the file; then values; then flags; then after-load hooks.
    ForEachComponent([&](Entry&, Part& p) {
      Component* c = p.component.get();
      Guarded(c, [&] { TypeRegistry::RunReset(c); });
    });
    ForEachComponent([&](Entry&, Part& p) { Apply(p); });
    // Waits until the values are in. The pointer is tested because a hook may have destroyed the
    // object.
    for (Entry& e : entries_)
      if (GameObject* go = e.go.get(); go && !e.active) go->SetActive(false);
    ForEachComponent([&](Entry&, Part& p) {
      Component* c = p.component.get();
      Guarded(c, [&] { TypeRegistry::RunAfterLoad(c); });
    });
    // Clears the last object's name, so later problem lines are not blamed on it.
    ctx_.objectName.clear();
    ctx_.context = nullptr;
    return true;
  }

  // Null for a scene and for an empty list, since only template building sets it.
  GameObject* root() const { return root_; }

 private:
  // The largest index stands for "no parent"; the default of Entry::parent must stay equal to it.
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  // A loop's problem line names this many of its objects and counts the rest.
  static constexpr std::size_t kLoopNamesShown = 8;

  // One entry of a "components" list. The pointer leads into the parsed document, which must
  // outlive the builder.
  struct Part {
    const JsonNode* json = nullptr;
    Ref<Component> component;  // a reset or after-load hook may destroy it
  };
  // One slot for each element of the list, malformed ones included, so an index means the same
  // here and in the JSON. A malformed element keeps a null `json` and can never be a parent, as it
  // has no id.
  struct Entry {
    const JsonNode* json = nullptr;
    std::string id;
    std::string name = "GameObject";
    Ref<GameObject> go;
    int state = 0;  // 0 to make, 2 made (or nothing to make)
    std::size_t parent = static_cast<std::size_t>(-1);
    // Remembered while the object is made and acted on near the end of Build.
    bool active = true;
    std::vector<Part> parts;
  };

  // In creation order: parents before children, components in list order.
  template <class F>
  void ForEachComponent(F&& f) {
    for (std::size_t i : createdOrder_) {
      Entry& e = entries_[i];
      for (Part& p : e.parts) {
        // Tested just before each call because a hook run for an earlier part may have destroyed
        // this one.
        if (!p.component) continue;
        Enter(e, p.component.get());
        f(e, p);
      }
    }
    Leave();
  }

  // Points the context at the component about to be worked on, so problem lines name both it and
  // its object. The cast gives the two arms of the conditional a common type.
  void Enter(const Entry& e, Component* c) {
    ctx_.objectName = e.name;
    ctx_.context = c ? static_cast<const Object*>(c) : e.go.get();
    const TypeInfo* t = c ? TypeRegistry::OfObject(c) : nullptr;
    ctx_.ownerKind = t ? "component" : "";
    ctx_.ownerName = t ? t->FullName() : "";
  }
  void Leave() {
    ctx_.ownerKind.clear();
    ctx_.ownerName.clear();
  }

  void Index(const JsonNode& objects) {
    // Sized once and never grown afterwards, which keeps references to entries valid through all
    // later phases.
    entries_.resize(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
      Entry& e = entries_[i];
      const JsonNode& j = objects[i];
      ctx_.objectName.clear();
      if (!j.is_object()) {
        ctx_.Problem("entry " + std::to_string(i) + " of \"objects\" is not an object");
        // Counts as finished, so Create passes over the slot.
        e.state = 2;
        continue;
      }
      e.json = &j;
      // Read before the id, so that a problem with the id can already name the object.
      if (auto n = j.find("name"); n != j.end()) {
        if (n->is_string())
          e.name = n->get<std::string>();
        else
          Problem(e, std::string("the name must be a string, got ") + Describe(*n));
      }
      if (auto id = j.find("id"); id != j.end()) {
        if (!id->is_string()) {
          Problem(e, std::string("the id must be a string, got ") + Describe(*id));
        } else if (byId_.count(id->get<std::string>()) || id->get<std::string>().empty()) {
          // The first object keeps the id and this one is still built. With two objects called
          // "a", a parent of "a" means the first.
          Problem(e, "the id '" + id->get<std::string>() + "' is used twice; this object keeps none");
        } else {
          e.id = id->get<std::string>();
          byId_[e.id] = i;
        }
      }
    }
  }

  // Works before the object exists too; the context pointer is then null.
  void Problem(const Entry& e, const std::string& what) {
    ctx_.objectName = e.name;
    ctx_.context = e.go.get();
    ctx_.Problem(what);
  }

  // Reads every object's parent id; ids that name nothing are reported and the object is a root.
  void ResolveParents() {
    for (Entry& e : entries_) {
      if (!e.json) continue;
      auto p = e.json->find("parent");
      // A null parent means the same as none.
      if (p == e.json->end() || p->is_null()) continue;
      if (!p->is_string()) {
        Problem(e, std::string("the parent must be an object id, got ") + Describe(*p));
      } else if (auto it = byId_.find(p->get<std::string>()); it == byId_.end()) {
        Problem(
            e, "no object with id '" + p->get<std::string>() + "' for the parent; the object is made a root");
      } else {
        e.parent = it->second;
      }
    }
  }

  // Finds every parent loop before anything is built: one problem per loop, its objects made roots.
  void BreakLoops() {
    // The middle mark separates the walk in progress from finished ones: meeting kOnWalk is a
    // loop, while meeting kDone is a chain already checked. Each entry is walked once.
    enum : char { kUnseen, kOnWalk, kDone };
    std::vector<char> seen(entries_.size(), kUnseen);
    std::vector<std::size_t> walk;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      walk.clear();
      std::size_t j = i;
      for (; j != kNone && seen[j] == kUnseen; j = entries_[j].parent) {
        seen[j] = kOnWalk;
        walk.push_back(j);
      }
      if (j != kNone && seen[j] == kOnWalk) {
        // The walk may enter a loop from outside. With parents 0→1, 1→2 and 2→1 it holds 0, 1, 2
        // and stops at 1, so the loop is 1 and 2, and object 0 keeps its parent.
        auto first = std::find(walk.begin(), walk.end(), j);
        std::string names;
        std::size_t named = 0;
        for (auto it = first; it != walk.end(); ++it, ++named) {
          // A loop of ten lists eight names and then " and 2 more".
          if (named == kLoopNamesShown) {
            names += " and " + std::to_string(walk.end() - it) + " more";
            break;
          }
          names += (named ? ", '" : "'") + entries_[*it].name + "'";
        }
        // Must be done before Create, whose climb through the parents would not end on a loop.
        for (auto it = first; it != walk.end(); ++it) entries_[*it].parent = kNone;
        ctx_.objectName.clear();
        ctx_.context = nullptr;
        ctx_.Problem("the parents of objects " + names + " form a loop; these objects are made roots");
      }
      for (std::size_t k : walk) seen[k] = kDone;
    }
  }

  // Makes the object and, first, every parent it is still waiting for, without recursion.
  void Create(std::size_t i) {
    std::vector<std::size_t> chain;
    // Climbs to the nearest ancestor already made, then makes the chain from the top down. If 0
    // has parent 2 and 2 has parent 1, the chain is 0, 2, 1 and the order of making is 1, 2, 0.
    for (std::size_t j = i; j != kNone && entries_[j].state != 2; j = entries_[j].parent) chain.push_back(j);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) Make(*it);
  }

  void Make(std::size_t i) {
    Entry& e = entries_[i];
    Transform* parent = nullptr;
    if (e.parent != kNone)
      if (GameObject* pg = entries_[e.parent].go.get()) parent = pg->transform();
    GameObject* go = nullptr;
    if (asTemplate_) {
      // The first parentless object to be made becomes the root. Later ones, including those freed
      // from a loop, go under it.
      if (!parent && root_) {
        Problem(e, "a template has one root; this object is placed under '" + root_->name() + "'");
        parent = root_->transform();
      }
      if (parent) {
        go = GameObject::Create(e.name, parent);
      } else {
        go = root_ = CreateTemplate(e.name);
        // Called before the root's own members are read, so the caller knows the root before
        // anything in the file can refer to it.
        if (rootCreated_) rootCreated_(root_);
      }
    } else {
      go = parent ? GameObject::Create(e.name, parent) : GameObject::Create(e.name);
    }
    e.go = go;
    e.state = 2;
    createdOrder_.push_back(i);
    // The context's table holds objects and components together; references look up ids there.
    if (!e.id.empty()) ctx_.ids[e.id] = go;
    ctx_.objectName = e.name;
    ctx_.context = go;
    for (auto it = e.json->begin(); it != e.json->end(); ++it) {
      const std::string& key = it.key();
      const JsonNode& v = it.value();
      if (key == "id" || key == "name" || key == "parent" || IsComment(key)) continue;
      if (key == "tag") {
        if (!v.is_string()) {
          Problem(e, std::string("the tag must be a string, got ") + Describe(v));
        } else if (!ProjectSettings::IsTagDefined(v.get<std::string>())) {
          Problem(e, "the tag '" + v.get<std::string>() + "' is not defined in project.json");
        } else {
          go->set_tag(v.get<std::string>());
        }
      } else if (key == "layer") {
        SetLayer(e, v);
      } else if (key == "active") {
        // Only noted here, because deactivating now would come before the components and their
        // values.
        if (v.is_boolean())
          e.active = v.get<bool>();
        else
          Problem(e, std::string("\"active\" must be true or false, got ") + Describe(v));
      } else if (key == "transform") {
        SetTransform(e, v);
      } else if (key == "components") {
        MakeComponents(e, v);
      } else {
        Problem(e, "unknown member '" + key + "'");
      }
    }
  }

  void SetLayer(Entry& e, const JsonNode& v) {
    int layer = -1;
    if (v.is_string()) {
      layer = LayerMask::NameToLayer(v.get<std::string>());
      if (layer < 0) return Problem(e, "no layer named '" + v.get<std::string>() + "' in project.json");
    } else if (v.is_number_integer()) {
      // The JSON library stores parsed non-negative integers as unsigned, so a signed one is
      // negative. It is refused first, because reading -1 as unsigned would wrap to a huge number.
      // A layer written 3.0 is not an integer and is refused below.
      if (!v.is_number_unsigned() || v.get<std::uint64_t>() > 31)
        return Problem(e, "the layer " + Dump(v, false) + " is outside 0-31");
      layer = static_cast<int>(v.get<std::uint64_t>());
    } else {
      return Problem(e, std::string("the layer must be a layer name or number, got ") + Describe(v));
    }
    e.go->set_layer(layer);
  }

  void SetTransform(Entry& e, const JsonNode& v) {
    if (!v.is_object()) return Problem(e, std::string("\"transform\" must be an object, got ") + Describe(v));
    Transform* t = e.go->transform();
    // Has to be a named variable: a temporary would be destroyed at the end of this statement,
    // before the loop runs.
    LoadContext::Field scope(ctx_, "transform");
    for (auto it = v.begin(); it != v.end(); ++it) {
      const std::string& key = it.key();
      if (IsComment(key)) continue;
      LoadContext::Field field(ctx_, key);
      if (key == "position") {
        // Loads into a copy and sets the transform only on success, so a bad value leaves the
        // position alone. The other members follow the same pattern.
        Vector3 p = t->localPosition();
        if (LoadValue(FieldCodecOf<Vector3>(), &p, it.value(), ctx_)) t->set_localPosition(p);
      } else if (key == "rotation") {
        Quaternion q = t->localRotation();
        // Normalised because a file may hold any length: (0, 0, 2, 2) becomes about (0, 0, 0.707,
        // 0.707).
        if (LoadValue(FieldCodecOf<Quaternion>(), &q, it.value(), ctx_)) t->set_localRotation(q.normalized());
      } else if (key == "euler") {
        // Sets the same local rotation as "rotation"; if a file has both, the one the loop reaches
        // last wins.
        Vector3 r(0, 0, 0);
        if (LoadValue(FieldCodecOf<Vector3>(), &r, it.value(), ctx_)) t->set_localEulerAngles(r);
      } else if (key == "scale") {
        Vector3 s = t->localScale();
        if (LoadValue(FieldCodecOf<Vector3>(), &s, it.value(), ctx_)) t->set_localScale(s);
      } else {
        ctx_.Problem("unknown transform member '" + key + "'");
      }
    }
  }

  void MakeComponents(Entry& e, const JsonNode& list) {
    if (!list.is_array())
      return Problem(e, std::string("\"components\" must be a list, got ") + Describe(list));
    const TypeInfo* componentType = TypeRegistry::Of<Component>();
    const TypeInfo* transformType = TypeRegistry::Of<Transform>();
    for (std::size_t k = 0; k < list.size(); ++k) {
      const JsonNode& cj = list[k];
      std::string typeName;
      // A bare string is the short form: it names the type and carries no id or values.
      if (cj.is_string()) {
        typeName = cj.get<std::string>();
      } else if (cj.is_object() && cj.contains("type") && cj["type"].is_string()) {
        typeName = cj["type"].get<std::string>();
      } else {
        Problem(e, "component " + std::to_string(k) + " needs a \"type\" naming a registered component type");
        continue;
      }
      const TypeInfo* type = TypeRegistry::Find(typeName);
      if (!type) {
        Problem(e, "unknown component type '" + typeName + "'");
        continue;
      }
      // `componentType` is tested as well, since it is null if the base type is not registered.
      if (!type->isObject || !componentType || !type->IsA(componentType)) {
        Problem(e, "'" + type->FullName() + "' is not a component type");
        continue;
      }
      Component* c = nullptr;
      // The object already has its transform, so an entry of exactly this type addresses that one
      // instead of adding a second.
      if (type == transformType) {
        c = e.go->transform();
      } else if (!type->create) {
        Problem(e, "the component type '" + type->FullName() + "' cannot be created");
        continue;
      } else {
        // `create` gives an untyped pointer, and dynamic_cast cannot start from one, so it is
        // taken as an Object first.
        Object* made = static_cast<Object*>(type->create());
        c = dynamic_cast<Component*>(made);
        if (!c) {
          // Not attached to any object yet, so it has to be deleted here.
          delete made;
          Problem(e, "'" + type->FullName() + "' is not a component type");
          continue;
        }
        e.go->AttachComponent(c, false);
      }
      if (cj.is_object()) {
        if (auto id = cj.find("id"); id != cj.end()) {
          // An id that is not a string becomes empty and is refused by the test below.
          std::string idText = id->is_string() ? id->get<std::string>() : "";
          // `byId_` holds the object ids of the whole file, so a component cannot take the id of
          // an object made later. `ctx_.ids` adds the components made so far.
          if (idText.empty() || byId_.count(idText) || ctx_.ids.count(idText)) {
            Problem(e, "the component id " + Dump(*id, false) +
                           " is not a new, non-empty string; the component keeps none");
          } else {
            ctx_.ids[idText] = c;
          }
        }
      }
      // Recorded even if its id was refused, so its values and hooks still run.
      e.parts.push_back({&cj, Ref<Component>(c)});
    }
  }

  void Apply(Part& p) {
    // A component given as a bare string has nothing to apply.
    if (!p.json->is_object()) return;
    Component* c = p.component.get();
    FieldOwner owner;
    owner.type = TypeRegistry::OfObject(c);
    owner.object = c;
    for (auto it = p.json->begin(); it != p.json->end(); ++it) {
      const std::string& key = it.key();
      const JsonNode& v = it.value();
      // The type and id were already used when the component was made.
      if (key == "type" || key == "id" || IsComment(key)) continue;
      if (key == "enabled") {
        // Only a Behaviour has the enabled switch, so any other component gets a problem line.
        auto* b = dynamic_cast<Behaviour*>(c);
        if (!b)
          ctx_.Problem("only behaviours can be disabled");
        else if (!v.is_boolean())
          ctx_.Problem(std::string("\"enabled\" must be true or false, got ") + Describe(v));
        else
          b->set_enabled(v.get<bool>());
      } else if (key == "fields") {
        if (!v.is_object())
          ctx_.Problem(std::string("\"fields\" must be an object, got ") + Describe(v));
        else
          LoadMembers(owner, v, ctx_, UnknownMembers::Report);
      } else {
        ctx_.Problem("unknown component member '" + key + "'");
      }
    }
  }

  // Held by reference: the context must outlive the builder.
  LoadContext& ctx_;
  bool asTemplate_;
  std::function<void(GameObject*)> rootCreated_;
  std::vector<Entry> entries_;
  // Parents come before their children; malformed entries are absent.
  std::vector<std::size_t> createdOrder_;
  // Object ids only, mapped to entry indices; component ids go straight into the context.
  std::unordered_map<std::string, std::size_t> byId_;
  GameObject* root_ = nullptr;
};

// Makes `scene` the one new roots go to while it is filled.
class ActiveSceneScope {
 public:
  // With a null scene the active one is left as it is, and new roots go there.
  explicit ActiveSceneScope(Scene* scene) : rt_(FrameState::Current()), saved_(rt_.activeScene) {
    if (scene) rt_.activeScene = scene;
  }
  ~ActiveSceneScope() {
    // The earlier scene becomes active again only if it is still loaded; if it was unloaded
    // meanwhile, the current choice stays.
    if (saved_ && (saved_->isLoaded() || saved_ == rt_.activeScene)) rt_.activeScene = saved_;
  }
  ActiveSceneScope(const ActiveSceneScope&) = delete;
  ActiveSceneScope& operator=(const ActiveSceneScope&) = delete;

 private:
  FrameState& rt_;
  Scene* saved_;
};

// One object tree as it is written.
class Writer {
 public:
  explicit Writer(SaveContext& ctx) : ctx_(ctx) {}

  // Ids are the names, made unique over the whole file (objects and components alike).
  std::string UniqueId(const std::string& base) {
    std::string id = base;
    // Three objects named "Door" get "Door", "Door-2" and "Door-3". A candidate already taken,
    // perhaps by an object really named "Door-2", is passed over.
    for (int n = 2; used_.count(id); ++n) id = base + "-" + std::to_string(n);
    used_.insert(id);
    return id;
  }

  // The tree in hierarchy order (an object, then its children's trees), without recursion.
  void Collect(GameObject* top) {
    std::vector<GameObject*> stack{top};
    while (!stack.empty()) {
      GameObject* go = stack.back();
      stack.pop_back();
      std::string id = UniqueId(go->name().empty() ? "object" : go->name());
      ctx_.ids[go] = id;
      order_.push_back(go);
      int k = 0;
      for (Component* c : go->components()) {
        // A plain Transform is written as the "transform" member instead. The exact type test
        // keeps a derived transform in the component list. WriteObject must skip by the same test,
        // or a listed component would have no id.
        if (c == go->transform() && typeid(*c) == typeid(Transform)) continue;
        // Numbered by position among the listed components: the first on "Door" is "Door.0".
        ctx_.ids[c] = UniqueId(id + "." + std::to_string(k++));
      }
      // Pushed from last to first, so the first child is popped first and the file keeps the child
      // order.
      for (int i = go->transform()->childCount(); i-- > 0;)
        stack.push_back(go->transform()->GetChild(i)->gameObject());
    }
  }

  JsonNode Write() {
    JsonNode objects = JsonNode::array();
    for (GameObject* go : order_) objects.push_back(WriteObject(go));
    // Component ids nobody refers to are left out.
    for (JsonNode& o : objects) {
      auto comps = o.find("components");
      if (comps == o.end()) continue;
      for (JsonNode& c : *comps)
        if (c.is_object() && c.contains("id") && !ctx_.referencedIds.count(c["id"].get<std::string>()))
          c.erase("id");
    }
    JsonNode doc = JsonNode::object();
    doc["objects"] = std::move(objects);
    return doc;
  }

 private:
  JsonNode WriteObject(GameObject* go) {
    ctx_.objectName = go->name();
    JsonNode o = JsonNode::object();
    o["id"] = ctx_.ids[go];
    o["name"] = go->name();
    Transform* parent = go->transform()->parent();
    // A parent outside the collected trees is dropped, so a branch saved on its own starts with a
    // root.
    if (parent && ctx_.ids.count(parent->gameObject())) o["parent"] = ctx_.ids[parent->gameObject()];
    // Defaults are left out from here on: tag, layer, active state, transform values and enabled
    // state appear only when they differ.
    if (go->tag() != "Untagged") o["tag"] = go->tag();
    if (go->layer() != 0) {
      std::string layerName = LayerMask::LayerToName(go->layer());
      // A layer without a name is written as its number, which SetLayer also reads.
      if (layerName.empty())
        o["layer"] = go->layer();
      else
        o["layer"] = layerName;
    }
    if (!go->activeSelf()) o["active"] = false;
    Transform* t = go->transform();
    JsonNode tj = JsonNode::object();
    Vector3 p = t->localPosition(), s = t->localScale();
    Quaternion q = t->localRotation();
    if (p != Vector3(0, 0, 0)) SaveValue(FieldCodecOf<Vector3>(), &p, tj["position"], ctx_);
    // An exact test on the four numbers, so (0, 0, 0, -1) is written although it is the same
    // rotation as the identity.
    if (!(q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1))
      SaveValue(FieldCodecOf<Quaternion>(), &q, tj["rotation"], ctx_);
    if (!(s.x == 1 && s.y == 1 && s.z == 1)) SaveValue(FieldCodecOf<Vector3>(), &s, tj["scale"], ctx_);
    if (!tj.empty()) o["transform"] = std::move(tj);
    JsonNode comps = JsonNode::array();
    for (Component* c : go->components()) {
      if (c == go->transform() && typeid(*c) == typeid(Transform)) continue;
      const TypeInfo* type = TypeRegistry::OfObject(c);
      // Loading makes components through `create`, so one without it could not be read back.
      if (!type || !type->create) {
        ctx_.Problem("a component of a type that data cannot create is left out");
        continue;
      }
      JsonNode cj = JsonNode::object();
      cj["type"] = type->FullName();
      cj["id"] = ctx_.ids[c];
      if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->enabled()) cj["enabled"] = false;
      FieldOwner owner;
      owner.type = type;
      owner.object = c;
      JsonNode fields = JsonNode::object();
      SaveMembers(owner, fields, ctx_);
      if (!fields.empty()) cj["fields"] = std::move(fields);
      comps.push_back(std::move(cj));
    }
    if (!comps.empty()) o["components"] = std::move(comps);
    return o;
  }

  SaveContext& ctx_;
  std::vector<GameObject*> order_;
  // Kept across Collect calls, so ids stay unique over all the roots of a scene.
  std::unordered_set<std::string> used_;
};

}  // namespace

// Null when the document is refused or holds no object that could be made. Problems with single
// members do not stop the root being returned.
GameObject* BuildTemplate(const JsonNode& doc, LoadContext& ctx,
                          const std::function<void(GameObject*)>& rootCreated) {
  Builder b(ctx, true, rootCreated);
  if (!b.Build(doc)) return nullptr;
  if (!b.root()) ctx.Problem("a template needs one object");
  return b.root();
}

// Objects are created without naming a scene, so the scope has to be in place before Build runs.
bool BuildScene(const JsonNode& doc, LoadContext& ctx, Scene* into) {
  ActiveSceneScope scope(into);
  Builder b(ctx, false, nullptr);
  return b.Build(doc);
}

namespace {
// The data layer must never take the game down: a fault of its own is logged and the load ends.
template <class F>
bool Protected(const std::string& file, F&& f) {
  // An exception becomes one log line and a false result. Objects already made are not removed
  // here.
  try {
    return f();
  } catch (const std::exception& e) {
    Log::Exception(file + ": loading stopped by an internal error: " + e.what());
  } catch (...) {
    Log::Exception(file + ": loading stopped by an internal error");
  }
  return false;
}
}  // namespace

}  // namespace data

namespace {
// Parses `text` as one data document and hands it to `build`, inside the loader's guard; a parse
// error is one problem line naming the file.
template <class Build>
bool LoadDocument(std::string_view text, const std::string& fileName, Build build) {
  return data::Protected(fileName, [&] {
    LoadContext ctx;
    ctx.file = fileName;
    // Lives only for this call, while the builder keeps pointers into it, so `build` must not
    // store any for later.
    JsonNode doc;
    std::string error;
    if (!data::Parse(text, doc, error)) {
      ctx.Problem(error);
      return false;
    }
    return build(doc, ctx);
  });
}
}  // namespace

// A null `into` fills the scene that is active at the time.
bool DataFile::LoadSceneText(std::string_view text, const std::string& fileName, Scene* into) {
  return LoadDocument(text, fileName, [&](const JsonNode& doc, LoadContext& ctx) {
    return data::BuildScene(doc, ctx, into);
  });
}

bool DataFile::LoadSceneFile(const std::string& file, Scene* into) {
  std::string text, error;
  if (!Content::ReadText(file, text, error)) {
    Log::Error("Scene file '" + file + "' cannot be loaded: " + error);
    return false;
  }
  return LoadSceneText(text, file, into);
}

// Takes any path, not only one under the content folder. Problem lines in the document carry just
// the file name, while a failure to read reports the whole path.
bool DataFile::LoadSceneFileAt(const std::filesystem::path& path, Scene* into) {
  std::string text, error;
  if (!Content::ReadFile(path, text, error)) {
    Log::Error("Scene file '" + path.string() + "' cannot be loaded: " + error);
    return false;
  }
  return LoadSceneText(text, path.filename().string(), into);
}

GameObject* DataFile::LoadTemplateText(std::string_view text, const std::string& fileName) {
  // Stays null if parsing fails, the build is refused or an exception is caught, so the result of
  // LoadDocument need not be looked at.
  GameObject* root = nullptr;
  LoadDocument(text, fileName, [&](const JsonNode& doc, LoadContext& ctx) {
    root = data::BuildTemplate(doc, ctx, nullptr);
    return root != nullptr;
  });
  return root;
}

Object* DataFile::LoadAssetText(std::string_view text, const std::string& fileName,
                                const std::string& assetName) {
  Object* asset = nullptr;
  LoadDocument(text, fileName, [&](const JsonNode& doc, LoadContext& ctx) {
    asset = data::LoadAssetObject(doc, assetName, ctx);
    return asset != nullptr;
  });
  return asset;
}

// A null root gives the text "null", which is still valid JSON.
std::string DataFile::SaveTemplate(GameObject* root) {
  if (!root) return "null";
  SaveContext ctx;
  data::Writer w(ctx);
  w.Collect(root);
  return data::Dump(w.Write(), true);
}

std::string DataFile::SaveScene(Scene* scene) {
  if (!scene) return "null";
  SaveContext ctx;
  data::Writer w(ctx);
  // Every root is collected before Write, so objects in one tree can refer to objects in another.
  for (GameObject* r : scene->GetRootGameObjects()) w.Collect(r);
  return data::Dump(w.Write(), true);
}

std::string DataFile::SaveAsset(Object* asset) {
  if (!asset) return "null";
  SaveContext ctx;
  // Entered before the fields are saved, so a field that leads back to this asset finds it already
  // listed.
  ctx.inlineSaving.insert(asset);
  JsonNode out = JsonNode::object();
  const TypeInfo* type = TypeRegistry::OfObject(asset);
  // A type that is not registered has no name to write, so the result is the same as for a null
  // asset.
  if (!type) return "null";
  out["$type"] = type->FullName();
  data::FieldOwner owner;
  owner.type = type;
  owner.object = asset;
  data::SaveMembers(owner, out, ctx);
  return data::Dump(out, true);
}

}  // namespace engine
