// Writes the meshes of scene objects to Wavefront OBJ text with a companion MTL material file, in
// world coordinates, under a folder of the data folder.
#pragma once

#include <string>
#include <vector>

namespace engine {
class MeshFilter;
}  // namespace engine

/// A developer tool with no caller in game code. Every path goes through `engine::Files`, so the folder is
/// relative to the data folder and cannot leave it; file names must be plain names. Numbers are written
/// with `FormatNumber(value, "G7")`, independent of the process locale. The x axis is mirrored and faces
/// are written b, a, c to keep their winding.
class RuntimeObjExporter {
 public:
  /// One material of an export.
  struct ObjMaterial {
    std::string Name;
    /// A texture path relative to the content folder, copied beside the files (may be empty).
    std::string TextureName;
  };
  /// Materials in the order their names were first added.
  using MaterialList = std::vector<ObjMaterial>;

  /// Replace files of the same name instead of numbering a free one.
  static bool IsOverwritingExistingFiles;
  /// Vertices already written to the current OBJ file (the three always agree).
  static int vertexOffset;
  static int normalOffset;
  static int uvOffset;

  /// Creates the folder, picks the first free name fileName + k and writes it; true on success.
  static bool Export(engine::MeshFilter* mf, const std::string& folderName, const std::string& fileName);
  /// Each holder to its own numbered part files (fileName + k + "_part" + i, numbered again); true when all
  /// succeeded.
  static bool Export(const std::vector<engine::MeshFilter*>& mf, const std::string& folderName,
                     const std::string& fileName);
  /// folder/filename.obj with one object, then folder/filename.mtl.
  static bool MeshToFile(engine::MeshFilter* mf, const std::string& folder, const std::string& filename);
  /// folder/filename.obj with every object in order (offsets running on), then folder/filename.mtl.
  static bool MeshesToFile(const std::vector<engine::MeshFilter*>& mf, const std::string& folder,
                           const std::string& filename);
  /// The OBJ text of one object; adds its materials to the list. Empty with `ok` false when it cannot be
  /// exported (no mesh, or fewer materials than sub-meshes).
  static std::string MeshToString(engine::MeshFilter* mf, MaterialList& materialList, bool* ok = nullptr);
  /// folder/filename.mtl; textures are copied beside it.
  static bool MaterialsToFile(const MaterialList& materialList, const std::string& folder,
                              const std::string& filename);
  /// `Clear()` and a new empty material list.
  static MaterialList PrepareFileWrite();
  /// The offsets back to 0.
  static void Clear();
  /// Creates the folder and its parents; logs "Error! Failed to create target folder!" on failure.
  static bool CreateTargetFolder(const std::string& targetFolder);

  /// True for a name without separators, "..", drive or control characters.
  static bool IsPlainFileName(const std::string& name);
  /// The name with line breaks and control characters replaced by "_".
  static std::string SafeName(const std::string& name);

 private:
  static bool CheckExportable(engine::MeshFilter* mf);
  /// Copies a content texture to `target` under the data folder; the error text, empty on success.
  static std::string CopyTexture(const std::string& textureName, const std::string& file,
                                 const std::string& target);
  static bool WriteObj(const std::vector<engine::MeshFilter*>& mf, const std::string& folder,
                       const std::string& filename);
};
