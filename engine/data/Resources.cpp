// The per-runtime resource cache: files under content/resources/ loaded as templates, data
// assets or texts, found by path or bare name, and released on request.
#include "engine/data/Resources.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>
#include <unordered_map>

#include "engine/data/Content.h"
#include "engine/data/DataCodec.h"
#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Templates.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// One cache entry. Its handle counts as a reference to the object, which UnloadUnusedAssets has to
// subtract before it decides whether anybody else uses the resource.
struct Loaded {
  Ref<Object> object;
  /// Resource path without the extension.
  std::string path;
  bool isTemplate = false;
};

// The cache is a service of the runtime and not a global, so two runtimes do not share loaded
// objects.
struct ResourceCache : RuntimeService {
  /// By file (relative, with extension), "#text" appended for files read as text.
  std::map<std::string, Loaded> byKey;
};

ResourceCache& Cache() { return Runtime::Current().Service<ResourceCache>(); }

fs::path Folder() { return Content::root() / "resources"; }

// Relative, '/'-separated, no "..", nothing absolute: a path from game code cannot leave the folder.
bool Safe(const std::string& p, bool allowEmpty) {
  // List accepts an empty path as the whole folder, while FindFile needs a name and refuses it.
  if (p.empty()) return allowEmpty;
  // A backslash separates folders on some platforms only, so it is refused everywhere and paths
  // behave alike.
  if (p.find('\0') != std::string::npos || p.find('\\') != std::string::npos) return false;
  fs::path path(p);
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
  // Whole path parts are compared, so "a..b" is accepted while "a/../b" is not.
  for (const auto& part : path)
    if (part == "..") return false;
  return true;
}

// "prefabs/Enemy.json" gives "prefabs/Enemy" and "Enemy.json" gives "Enemy". Only the last
// extension goes: "a.b.json" gives "a.b".
std::string WithoutExtension(const std::string& file) {
  fs::path p(file);
  std::string parent = p.parent_path().generic_string();
  std::string stem = p.stem().string();
  return parent.empty() ? stem : parent + "/" + stem;
}

// The file a resource path names: exactly that file, else the files beside it with that stem
// (JSON first unless reading text, then by name).
std::string FindFile(const std::string& path, bool asText) {
  if (!Safe(path, false)) return "";
  std::error_code ec;
  fs::path full = Folder() / path;
  if (fs::path(path).has_extension() && fs::is_regular_file(full, ec)) return fs::path(path).generic_string();
  fs::path dir = full.parent_path();
  // The whole last part serves as the stem, even if it contains a dot, so the path "a.b" still
  // finds "a.b.json".
  std::string stem = full.filename().string();
  std::vector<std::string> found;
  // The error-code overloads do not throw. A folder that does not exist sets ec, the loop body
  // never runs and the result is empty.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc)) continue;
    if (it->path().stem().string() != stem || !it->path().has_extension()) continue;
    found.push_back(it->path().filename().string());
  }
  if (found.empty()) return "";
  // Directory order is unspecified, so sorting makes the choice repeatable. With Enemy.csv and
  // Enemy.json side by side, a normal load picks the JSON file, and a text load picks the CSV
  // because it sorts first.
  std::sort(found.begin(), found.end(), [&](const std::string& a, const std::string& b) {
    bool ja = fs::path(a).extension() == ".json", jb = fs::path(b).extension() == ".json";
    if (!asText && ja != jb) return ja;
    return a < b;
  });
  std::string parent = fs::path(path).parent_path().generic_string();
  return parent.empty() ? found.front() : parent + "/" + found.front();
}

int Handles(const Object* o) { return static_cast<int>(o->controlBlock()->refs) - 1; }
}  // namespace

std::vector<std::string> Resources::List(const std::string& folder) {
  std::vector<std::string> out;
  if (!Safe(folder, true)) return out;
  std::error_code ec;
  fs::path base = Folder();
  fs::path dir = folder.empty() ? base : base / folder;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc)) continue;
    // Paths are relative to the resources folder and not to the listed one, so they can be passed
    // straight to LoadFile.
    out.push_back(fs::relative(it->path(), base, fileEc).generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

namespace {
std::unordered_map<std::string, Resources::FileLoader>& Loaders() {
  // AddLoader runs during static initialisation of other source files, whose order is not fixed. A
  // function-local static is built on first use, so it exists whoever comes first.
  static std::unordered_map<std::string, Resources::FileLoader> loaders;
  return loaders;
}
}  // namespace

bool Resources::AddLoader(const std::string& extension, FileLoader loader) {
  // Registering an extension a second time replaces the earlier loader.
  Loaders()[extension] = loader;
  return true;
}

Object* Resources::LoadObject(const std::string& path, bool asText) {
  std::string file = FindFile(path, asText);
  return file.empty() ? nullptr : LoadFile(file, asText);
}

Object* Resources::LoadFile(const std::string& file, bool asText) {
  auto& cache = Cache();
  // The suffix keeps two entries for one file, so reading a JSON file as text does not return the
  // template or asset made from it, nor the reverse.
  std::string key = asText ? file + "#text" : file;
  if (auto it = cache.byKey.find(key); it != cache.byKey.end()) {
    // The object may have been destroyed elsewhere while its entry stayed. Such a stale entry is
    // dropped and the file is read again.
    if (Object* o = it->second.object.get()) return o;
    cache.byKey.erase(it);
  }
  std::string text, error;
  std::string shown = "resources/" + file;
  if (!Content::ReadText(shown, text, error)) {
    Log::Error(shown + ": " + error);
    return nullptr;
  }
  std::string path = WithoutExtension(file);
  std::string name = fs::path(file).stem().string();
  if (!asText) {
    // Registered loaders are asked before the JSON branch, so one registered for ".json" would
    // take over those files.
    auto loader = Loaders().find(fs::path(file).extension().string());
    if (loader != Loaders().end()) {
      Object* o = loader->second(name, text, shown);
      // A failed load is not cached, so the next request reads the file and logs again.
      if (o) cache.byKey[key] = Loaded{Ref<Object>(o), path, false};
      return o;
    }
  }
  if (!asText && fs::path(file).extension() == ".json") {
    JsonNode doc;
    if (!data::Parse(text, doc, error)) {
      Log::Error(shown + ": " + error);
      return nullptr;
    }
    LoadContext ctx;
    ctx.file = shown;
    try {
      if (doc.is_object() && doc.contains("objects")) {
        GameObject* root = data::BuildTemplate(doc, ctx, [&](GameObject* r) {
          // The entry is stored from the callback and not from the return value, so it already
          // exists if building throws later, and the catch block below can find it.
          cache.byKey[key] = Loaded{Ref<Object>(r), path, true};
          RegisterTemplate(path, r);
        });
        return root;
      }
      if (doc.is_object() && doc.contains("$type")) {
        return data::LoadAssetObject(doc, name, ctx, [&](Object* o) {
          cache.byKey[key] = Loaded{Ref<Object>(o), path, false};
        });
      }
    } catch (const std::exception& e) {
      Log::Exception(shown + ": loading stopped by an internal error: " + e.what());
      // If the object was cached before the exception, the caller gets the same object that later
      // loads will find; otherwise the result is null.
      auto it = cache.byKey.find(key);
      return it == cache.byKey.end() ? nullptr : it->second.object.get();
    }
  }
  // Reached by text requests, by files without a loader and by JSON with neither "objects" nor
  // "$type".
  auto* t = CreateAsset<TextAsset>(name);
  t->set_text(std::move(text));
  cache.byKey[key] = Loaded{Ref<Object>(t), path, false};
  return t;
}

void Resources::UnloadAsset(Object* asset) {
  if (!asset) return;
  auto& cache = Cache();
  bool found = false;
  for (auto it = cache.byKey.begin(); it != cache.byKey.end();) {
    if (it->second.object.get() == asset) {
      // The template table is cleared only while it still holds this object, because another
      // template may have been registered under the path since.
      if (it->second.isTemplate && FindTemplate(it->second.path) == asset)
        RegisterTemplate(it->second.path, nullptr);
      it = cache.byKey.erase(it);
      found = true;
    } else {
      ++it;
    }
  }
  if (!found) {
    Log::Error("UnloadAsset: '" + asset->name() + "' was not loaded from the resources.", asset);
    return;
  }
  DestroyImmediate(asset);
}

// Counts the handles on each resource that do not come from resource fields, marks resources with
// such handles as live, spreads that mark along references, and releases the rest. Two assets that
// refer only to each other are thus both released.
int Resources::UnloadUnusedAssets() {
  auto& cache = Cache();
  // Each loaded resource with the objects it is made of (a template: its whole hierarchy).
  struct Node {
    std::string key;
    Object* root;
    bool isTemplate;
    std::vector<Object*> members;
    std::vector<std::size_t> refersTo;
    int outside = 0;
    bool live = false;
  };
  std::vector<Node> nodes;
  std::unordered_map<const Object*, std::size_t> nodeOf;
  for (auto it = cache.byKey.begin(); it != cache.byKey.end();) {
    Object* o = it->second.object.get();
    if (!o) {
      it = cache.byKey.erase(it);
      continue;
    }
    // The flag is stricter than the cache entry's: it also requires the template table to hold
    // this object, since it later stands for one extra handle to subtract and one registration to
    // clear.
    Node n{it->first, o, it->second.isTemplate && FindTemplate(it->second.path) == o, {o}, {}, 0, false};
    if (auto* go = dynamic_cast<GameObject*>(o)) {
      go->VisitSubtree(true, [&](GameObject* g) {
        if (g != go) n.members.push_back(g);
        for (Component* c : g->components()) n.members.push_back(c);
        return true;
      });
    }
    // nodes.size() is the index this node gets from the push_back below, so the order of these two
    // steps matters.
    for (Object* m : n.members) nodeOf[m] = nodes.size();
    nodes.push_back(std::move(n));
    ++it;
  }
  // Handles held by the resources' own fields do not keep anything loaded; every other handle does.
  std::unordered_map<const Object*, int> fromResources;
  // A separate pass, because nodeOf must know the members of every resource before a reference can
  // be matched to its owner.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    for (Object* m : nodes[i].members) {
      const TypeInfo* type = TypeRegistry::OfObject(m);
      if (!type) continue;
      data::FieldOwner owner;
      owner.type = type;
      owner.object = m;
      data::VisitReferences(owner, [&](Object* target) {
        auto found = nodeOf.find(target);
        if (found == nodeOf.end()) return;
        // References within one resource count too, so a component pointing at its own template's
        // root does not keep that template loaded.
        ++fromResources[target];
        nodes[i].refersTo.push_back(found->second);
      });
    }
  }
  std::vector<std::size_t> work;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    Node& n = nodes[i];
    for (Object* m : n.members) {
      int own = m == n.root ? 1 + (n.isTemplate ? 1 : 0) : 0;  // the cache's handle and the template table's
      // A template root with four handles, one of them from another asset's field, leaves 4 - 2 -
      // 1 = 1 outside handle and stays. The floor at zero stops one member's negative result from
      // cancelling another's handles.
      n.outside += std::max(0, Handles(m) - own - fromResources[m]);
    }
    if (n.outside > 0) {
      n.live = true;
      work.push_back(i);
    }
  }
  // Whatever a live resource refers to must stay as well, directly or through others. The live
  // flag is set before queuing, so each node is queued once and cycles end.
  while (!work.empty()) {
    std::size_t i = work.back();
    work.pop_back();
    for (std::size_t j : nodes[i].refersTo)
      if (!nodes[j].live) {
        nodes[j].live = true;
        work.push_back(j);
      }
  }
  std::vector<Ref<Object>> release;
  for (Node& n : nodes) {
    if (n.live) continue;
    const Loaded& entry = cache.byKey[n.key];
    if (n.isTemplate) RegisterTemplate(entry.path, nullptr);
    // The handle is copied before the erase, which destroys the entry that the reference points
    // to. Objects are destroyed only after this loop, when the tables no longer list them.
    release.push_back(entry.object);
    cache.byKey.erase(n.key);
  }
  for (auto& r : release)
    if (Object* o = r.get()) DestroyImmediate(o);
  return static_cast<int>(release.size());
}

namespace data {

GameObject* FindTemplateForReference(const std::string& name) {
  if (GameObject* t = FindTemplate(name)) return t;
  // LoadObject may find a data asset or a text under this name; the cast turns that into null, and
  // the caller goes on to look for an asset.
  return dynamic_cast<GameObject*>(Resources::LoadObject(name));
}

Object* FindAssetForReference(const std::string& name) {
  if (Object* o = Resources::LoadObject(name)) return o;
  // A name with a slash is a full path and has already been tried, so only bare names go on to the
  // folder search.
  if (name.find('/') != std::string::npos || !Safe(name, false)) return nullptr;
  // A bare name stands for the one resource file of that name anywhere in the folder.
  std::string match;
  for (const std::string& file : Resources::List("")) {
    if (fs::path(file).stem().string() != name) continue;
    // "a/Bat.json" and "b/Bat.json" make the name ambiguous and nothing is returned. "a/Bat.json"
    // and "a/Bat.wav" share one path, so the name passes and FindFile picks the JSON.
    if (!match.empty() && WithoutExtension(match) != WithoutExtension(file)) return nullptr;
    if (match.empty()) match = file;
  }
  return match.empty() ? nullptr : Resources::LoadObject(WithoutExtension(match));
}

std::string ResourcePathOf(const Object* o, bool* isTemplate) {
  Runtime* rt = Runtime::CurrentOrNull();
  // Both lookups may come back empty, so saving works without a runtime or before any resource was
  // loaded; the object then simply has no path.
  ResourceCache* cache = rt ? rt->FindService<ResourceCache>() : nullptr;
  if (!o || !cache) return "";
  for (const auto& [key, entry] : cache->byKey)
    if (entry.object.get() == o) {
      if (isTemplate) *isTemplate = entry.isTemplate;
      return entry.path;
    }
  return "";
}

}  // namespace data
}  // namespace engine
