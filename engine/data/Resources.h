// Loading templates, data assets and texts stored under content/resources/ by path, and
// releasing them again.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/object/GameObject.h"

namespace engine {

/// Resources of the current runtime, loaded once and then shared. A path is relative to
/// content/resources/, written with '/' and usually without the file's extension
/// ("prefabs/Enemy" finds prefabs/Enemy.json); a path leaving the folder finds nothing.
/// A JSON file with "objects" is a template, one with "$type" a data asset, anything else a text.
class Resources {
 public:
  /// The resource at `path` as a `T`: a template root (`GameObject`), a component of a template's
  /// root, a data asset or a `TextAsset` (any file read as text). Empty, without a log, when
  /// nothing is stored there or it is not a `T`; a file that cannot be read or parsed is logged.
  /// The first load of a template or asset runs its reset and after-load hooks inside this call.
  template <class T>
  static Ref<T> Load(const std::string& path) {
    Object* o = LoadObject(path, std::is_same_v<T, TextAsset>);
    return As<T>(o);
  }
  /// Makes an object of a resource file's bytes (a sound clip); null after logging why it could not.
  using FileLoader = Object* (*)(const std::string& name, const std::string& bytes,
                                 const std::string& shownPath);
  /// Registers, at static initialisation, the loader of files ending in `extension` (".wav"); systems above
  /// the data layer teach it their formats this way. Returns true.
  static bool AddLoader(const std::string& extension, FileLoader loader);

  /// Every resource of `T` in the folder and its sub-folders, sorted by path ("" for all).
  template <class T>
  static std::vector<Ref<T>> LoadAll(const std::string& folder) {
    std::vector<Ref<T>> out;
    for (const std::string& file : List(folder))
      if (Ref<T> r = As<T>(LoadFile(file, std::is_same_v<T, TextAsset>))) out.push_back(r);
    return out;
  }
  /// Resource files under the folder (relative to content/resources/, with extensions), sorted.
  static std::vector<std::string> List(const std::string& folder);
  /// The object stored at `path` (template root, asset or text), or null.
  static Object* LoadObject(const std::string& path, bool asText = false);
  /// Destroys a loaded resource now; the next `Load` reads its file again. Objects that were not
  /// loaded from the resources are refused with an error.
  static void UnloadAsset(Object* asset);
  /// Destroys every loaded resource that nothing outside the resource cache holds a handle to;
  /// returns how many were released.
  static int UnloadUnusedAssets();

 private:
  static Object* LoadFile(const std::string& file, bool asText);
  template <class T>
  static Ref<T> As(Object* o) {
    if (!o) return {};
    if (auto* t = dynamic_cast<T*>(o)) return Ref<T>(t);
    if constexpr (std::is_base_of_v<Component, T>) {
      if (auto* go = dynamic_cast<GameObject*>(o)) return Ref<T>(go->GetComponent<T>());
    }
    return {};
  }
};

}  // namespace engine
