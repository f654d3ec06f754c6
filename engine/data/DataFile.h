// Scene, template and data asset files: building objects from them and writing objects back.
//
// A scene or template file:
//   {"objects": [
//     {"id": "door", "name": "Door", "tag": "Untagged", "layer": "Default" (or 0), "active": true,
//      "parent": "<id>", "transform": {"position": [x, y, z], "rotation": [x, y, z, w] or
//      "euler": [x, y, z], "scale": [x, y, z]},
//      "components": [{"type": "Game.Mover", "id": "mover", "enabled": true,
//                      "fields": {"speed": 2, "target": {"ref": "door"}}}, "Game.Spinner"]}]}
// Transform values are local (in the parent's space). A template file has exactly one root.
// A data asset file: {"$type": "Game.LevelTable", "field": value, …}.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Object;
class Scene;

/// Reads and writes the data files designers edit. Loading runs the reset and after-load hooks
/// of the components and records it makes (guarded); they may read their own object but should
/// not destroy objects of the file being loaded.
class DataFile {
 public:
  /// Fills `into` from a scene file (a path under content/). False (logged) when the file is
  /// missing, not JSON or not a scene; problems inside it are logged and loading goes on.
  static bool LoadSceneFile(const std::string& file, Scene* into);
  /// The same for a file anywhere on disk (tools).
  static bool LoadSceneFileAt(const std::filesystem::path& path, Scene* into);
  /// Fills `into` from scene text; `fileName` starts every problem line. Call it while `into` is
  /// being loaded (a build entry's builder or the scene file loader), so that the objects wake
  /// with their values when the load ends; objects made in a live scene would wake at once.
  static bool LoadSceneText(std::string_view text, const std::string& fileName, Scene* into);
  /// Builds a template (outside every scene) from template text; null when nothing was built.
  /// The caller registers it (`RegisterTemplate`) if it wants it found by name.
  static GameObject* LoadTemplateText(std::string_view text, const std::string& fileName);
  /// Builds a data asset owned by the runtime from asset text, named `assetName`; null when the text holds
  /// none.
  static Object* LoadAssetText(std::string_view text, const std::string& fileName,
                               const std::string& assetName);

  /// Writes an object hierarchy (a template or a live object) as template text that loads back
  /// to the same values. References leaving the hierarchy are written as template or asset
  /// names when they have one, otherwise as null with a logged problem.
  static std::string SaveTemplate(GameObject* root);
  /// Writes every root of a scene, in scene order, as scene text.
  static std::string SaveScene(Scene* scene);
  /// Writes a data asset as asset text.
  static std::string SaveAsset(Object* asset);
};

}  // namespace engine
