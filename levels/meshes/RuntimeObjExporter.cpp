// OBJ and MTL text, numbered names and the confined writes of the runtime exporter.
#include "levels/meshes/RuntimeObjExporter.h"

#include <filesystem>

#include "engine/data/Content.h"
#include "engine/device/Files.h"
#include "engine/device/Format.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

// Consulted by the two Export overloads alone. MeshToFile and MeshesToFile do no name probing and
// write to the name they are given, whatever this flag says.
bool RuntimeObjExporter::IsOverwritingExistingFiles = false;
// Shared by all exports, so two of them must not interleave. WriteObj resets the three counters
// before each file. A caller that builds text straight from MeshToString has to call Clear first,
// or its faces point past the vertices of the new text.
int RuntimeObjExporter::vertexOffset = 0;
int RuntimeObjExporter::normalOffset = 0;
int RuntimeObjExporter::uvOffset = 0;

namespace {

// A name probe stops here, far beyond any real run, so a folder that reports every name taken cannot
// keep the loop going.
constexpr int kMaxNumber = 1'000'000;

// An empty folder means the data folder itself. Joining it blindly would give "/a.obj", an
// absolute path, where "a.obj" is wanted.
std::string Join(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

void Number(std::string& out, float value) { out += engine::FormatNumber(value, "G7"); }

// An object without a renderer yields an empty list. CheckExportable then counts 0 materials and
// refuses any mesh that has a sub-mesh.
std::vector<engine::Material*> MaterialsOf(engine::MeshFilter* mf) {
  auto* renderer = mf->GetComponent<engine::Renderer>();
  return renderer ? renderer->sharedMaterials() : std::vector<engine::Material*>{};
}

}  // namespace

// Three checks come before the disk is touched: the bare file name, then the source against the
// content folder, then the target against the data folder. The first one to fail supplies the
// returned text.
std::string RuntimeObjExporter::CopyTexture(const std::string& textureName, const std::string& file,
                                            const std::string& target) {
  if (!IsPlainFileName(file)) return "\"" + SafeName(file) + "\" is not a plain file name";
  const std::filesystem::path from = engine::Content::Resolve(textureName);
  if (from.empty()) return "not a path inside the content folder";
  std::filesystem::path to;
  const engine::FileResult resolved = engine::Files::Resolve(target, &to);
  if (!resolved) return resolved.error;
  std::error_code ec;
  // The overload with an error code reports a failed copy through ec instead of throwing, so one
  // bad texture does not abort the export. An older copy at the target is replaced.
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
  // The code has to be tested first, because message() of a cleared code may still be a text such
  // as "Success", which the caller would take for a failure.
  return ec ? ec.message() : std::string();
}

bool RuntimeObjExporter::IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Refuses two dots in a row anywhere, so "a..b" is turned down as well, while "a.b" passes.
  if (name.find("..") != std::string::npos) return false;
  // Reading the bytes as unsigned matters: where char is signed, the bytes of a UTF-8 letter are
  // negative and would fall under the 0x20 test, refusing accented names.
  for (unsigned char c : name) {
    if (c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

// Used for text that goes into logs and into the line-based OBJ and MTL files, where a line break
// inside a name would start a new statement. It does not make a name fit for a path, since slashes
// and dots stay; IsPlainFileName decides that.
std::string RuntimeObjExporter::SafeName(const std::string& name) {
  std::string out = name;
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) c = '_';
  }
  return out;
}

void RuntimeObjExporter::Clear() { vertexOffset = normalOffset = uvOffset = 0; }

// WriteObj calls this once per file, before the first MeshToString, because face indices count
// from the start of the file.
RuntimeObjExporter::MaterialList RuntimeObjExporter::PrepareFileWrite() {
  Clear();
  return {};
}

bool RuntimeObjExporter::CreateTargetFolder(const std::string& targetFolder) {
  if (targetFolder.empty() && !engine::Files::dataPath().empty()) return true;  // the data folder itself
  const engine::FileResult made = engine::Files::CreateDirectories(targetFolder);
  if (!made) {
    engine::Log::Error("Error! Failed to create target folder!");
    return false;
  }
  return true;
}

// Guards what MeshToString later dereferences without a test: the filter, its mesh and one
// material per sub-mesh. Surplus materials are accepted, so 3 materials for 2 sub-meshes pass and
// 2 for 3 do not.
bool RuntimeObjExporter::CheckExportable(engine::MeshFilter* mf) {
  if (!mf || !mf->sharedMesh()) {
    engine::Log::Error("RuntimeObjExporter - no mesh to export");
    return false;
  }
  const std::vector<engine::Material*> materials = MaterialsOf(mf);
  const int subMeshes = mf->sharedMesh()->subMeshCount();
  bool missing = static_cast<int>(materials.size()) < subMeshes;
  // Runs only when the count suffices, which keeps the index in range. It finds an empty slot, so
  // equal counts in the message below mean that one of the slots was null.
  for (int s = 0; s < subMeshes && !missing; ++s) missing = materials[static_cast<std::size_t>(s)] == nullptr;
  if (missing) {
    engine::Log::Error("RuntimeObjExporter - " + mf->gameObject()->name() + " has " +
                           std::to_string(materials.size()) + " materials for " + std::to_string(subMeshes) +
                           " sub-meshes; nothing exported",
                       mf);
    return false;
  }
  return true;
}

// Writes the blocks in the order group, positions, normals, uvs, then the faces of each sub-mesh.
// The result depends on the running offsets and moves them on, so calling it twice for one object
// gives different face numbers. `ok` is cleared first so that the early return reports failure.
std::string RuntimeObjExporter::MeshToString(engine::MeshFilter* mf, MaterialList& materialList, bool* ok) {
  if (ok) *ok = false;
  if (!CheckExportable(mf)) return {};
  const engine::Mesh* mesh = mf->sharedMesh();
  const engine::Transform* t = mf->transform();
  const engine::Quaternion rotation = t->rotation();
  std::string out;
  // A size hint to spare most regrowth while the text is appended. Longer text still fits, as the
  // string grows by itself.
  out.reserve(static_cast<std::size_t>(mesh->vertexCount()) * 96 + 64);
  out += "g ";
  out += SafeName(mf->gameObject()->name());
  out += '\n';
  for (const engine::Vector3& v : mesh->vertices()) {
    const engine::Vector3 w = t->TransformPoint(v);
    out += "v ";
    // Negating x mirrors the mesh, which alone would turn its faces inside out. The normals get
    // the same negation, and the face lines swap two corners to make up for it.
    Number(out, -w.x);
    out += ' ';
    Number(out, w.y);
    out += ' ';
    Number(out, w.z);
    out += '\n';
  }
  out += '\n';
  for (const engine::Vector3& n : mesh->normals()) {
    // Normals are directions, so they take the rotation without the position or scale that
    // TransformPoint applies to the vertices.
    const engine::Vector3 w = rotation * n;
    out += "vn ";
    Number(out, -w.x);
    out += ' ';
    Number(out, w.y);
    out += ' ';
    Number(out, w.z);
    out += '\n';
  }
  out += '\n';
  for (const engine::Vector2& uv : mesh->uv()) {
    out += "vt ";
    Number(out, uv.x);
    out += ' ';
    Number(out, uv.y);
    out += '\n';
  }
  const std::vector<engine::Material*> materials = MaterialsOf(mf);
  for (int s = 0; s < mesh->subMeshCount(); ++s) {
    const std::string name = materials[static_cast<std::size_t>(s)]->name();
    const std::string safe = SafeName(name);
    out += "\nusemtl " + safe + "\nusemap " + safe + "\n";
    // Names are compared unaltered, before SafeName. A material shared by several sub-meshes or
    // objects gets one entry, and so does a second material of the same name. The texture name
    // stays empty here, so exports through WriteObj carry no texture maps.
    bool known = false;
    for (const ObjMaterial& m : materialList) known = known || m.Name == name;
    if (!known) materialList.push_back({name, ""});
    const std::vector<int> triangles = mesh->GetTriangles(s);
    // The bound leaves out an incomplete triple at the end of the list.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
      // OBJ counts from 1 and across the whole file. After a first mesh of 24 vertices, triangle
      // 0, 1, 2 of the second becomes 25, 26, 27 and is written as "f 26/26/26 25/25/25 27/27/27".
      // One number serves position, uv and normal alike.
      const std::string a = std::to_string(triangles[i] + vertexOffset + 1);
      const std::string b = std::to_string(triangles[i + 1] + vertexOffset + 1);
      const std::string c = std::to_string(triangles[i + 2] + vertexOffset + 1);
      out += "f " + b + "/" + b + "/" + b + " " + a + "/" + a + "/" + a + " " + c + "/" + c + "/" + c + "\n";
    }
  }
  // Moved on after the faces are written, since those are measured from the start of this mesh.
  vertexOffset += mesh->vertexCount();
  normalOffset += mesh->vertexCount();
  uvOffset += mesh->vertexCount();
  if (ok) *ok = true;
  return out;
}

// A texture that cannot be copied does not stop the work: the remaining materials and the MTL file
// are still written, and the result is false. A refused file name or a failed write returns at
// once.
bool RuntimeObjExporter::MaterialsToFile(const MaterialList& materialList, const std::string& folder,
                                         const std::string& filename) {
  if (!IsPlainFileName(filename)) {
    engine::Log::Error("RuntimeObjExporter - \"" + SafeName(filename) + "\" is not a plain file name");
    return false;
  }
  bool copied = true;
  std::string out;
  for (const ObjMaterial& m : materialList) {
    out += "\nnewmtl " + SafeName(m.Name) + "\n";
    // The same fixed block for each material; the colours of the engine material are not read.
    out += "Ka  0.6 0.6 0.6\nKd  0.6 0.6 0.6\nKs  0.9 0.9 0.9\nd  1.0\nNs  0.0\nillum 2\n";
    if (!m.TextureName.empty()) {
      // Splits at the last forward slash and trims the rest, so "maps/ wood.png " gives
      // "wood.png". A name of blanks alone becomes empty, which CopyTexture refuses. A backslash
      // is not split on and is refused there too.
      const std::size_t slash = m.TextureName.find_last_of('/');
      std::string file = slash == std::string::npos ? m.TextureName : m.TextureName.substr(slash + 1);
      const std::size_t first = file.find_first_not_of(" \t\r\n");
      const std::size_t last = file.find_last_not_of(" \t\r\n");
      file = first == std::string::npos ? std::string() : file.substr(first, last - first + 1);
      const std::string target = Join(folder, file);
      engine::Log::Info("Copying texture from " + SafeName(m.TextureName) + " to " + SafeName(target));
      // Textures come only from the content folder, never from wherever a caller's text points, and land
      // only inside the export folder.
      const std::string error = CopyTexture(m.TextureName, file, target);
      if (!error.empty()) {
        engine::Log::Error("RuntimeObjExporter - texture " + SafeName(m.TextureName) +
                           " not copied: " + error);
        copied = false;
      }
      // Written whether or not the copy succeeded; the return value carries the failure.
      out += "map_Kd " + SafeName(file);
    }
    out += "\n\n\n";
  }
  const engine::FileResult written = engine::Files::WriteText(Join(folder, filename + ".mtl"), out);
  if (!written) {
    engine::Log::Error("RuntimeObjExporter - " + Join(folder, filename + ".mtl") +
                       " not written: " + written.error);
    return false;
  }
  return copied;
}

// The common path of MeshToFile and MeshesToFile: check everything, reset the offsets, build the
// whole text in memory, write the OBJ, then the MTL from the materials collected on the way. If
// the MTL fails, the OBJ stays on disk and the result is false. An empty list yields an OBJ
// holding just its mtllib line.
bool RuntimeObjExporter::WriteObj(const std::vector<engine::MeshFilter*>& mf, const std::string& folder,
                                  const std::string& filename) {
  if (!IsPlainFileName(filename)) {
    engine::Log::Error("RuntimeObjExporter - \"" + SafeName(filename) + "\" is not a plain file name");
    return false;
  }
  // Every object is checked before any file is touched, so a refused one leaves no half export.
  for (engine::MeshFilter* filter : mf) {
    if (!CheckExportable(filter)) return false;
  }
  MaterialList materials = PrepareFileWrite();
  // The reference is relative, so the two files must stay in the same folder.
  std::string text = "mtllib ./" + filename + ".mtl\n";
  for (engine::MeshFilter* filter : mf) {
    bool ok = false;
    text += MeshToString(filter, materials, &ok);
    if (!ok) return false;
  }
  const std::string path = Join(folder, filename + ".obj");
  const engine::FileResult written = engine::Files::WriteText(path, text);
  if (!written) {
    engine::Log::Error("RuntimeObjExporter - " + path + " not written: " + written.error);
    return false;
  }
  return MaterialsToFile(materials, folder, filename);
}

bool RuntimeObjExporter::MeshToFile(engine::MeshFilter* mf, const std::string& folder,
                                    const std::string& filename) {
  return WriteObj({mf}, folder, filename);
}

bool RuntimeObjExporter::MeshesToFile(const std::vector<engine::MeshFilter*>& mf, const std::string& folder,
                                      const std::string& filename) {
  return WriteObj(mf, folder, filename);
}

// The name is checked before the folder is created, so a refused name leaves no empty folder
// behind.
bool RuntimeObjExporter::Export(engine::MeshFilter* mf, const std::string& folderName,
                                const std::string& fileName) {
  if (!IsPlainFileName(fileName)) {
    engine::Log::Error("RuntimeObjExporter - \"" + SafeName(fileName) + "\" is not a plain file name");
    return false;
  }
  if (!CreateTargetFolder(folderName)) return false;
  std::string name = fileName;
  if (!IsOverwritingExistingFiles) {
    int k = 0;
    // Numbering starts at 0 even in an empty folder, so "cube" becomes "cube0". With cube0.obj and
    // cube1.obj present, k stops at 2. The .obj name alone is probed.
    while (k < kMaxNumber && engine::Files::Exists(Join(folderName, fileName + std::to_string(k) + ".obj")))
      ++k;
    name = fileName + std::to_string(k);
  }
  if (!MeshToFile(mf, folderName, name)) return false;
  engine::Log::Info("Object " + SafeName(name) + " successfully exported.");
  return true;
}

// Hands each object to the single Export, so each part gets its own OBJ and MTL with offsets
// starting from 0. An empty list creates nothing and returns true.
bool RuntimeObjExporter::Export(const std::vector<engine::MeshFilter*>& mf, const std::string& folderName,
                                const std::string& fileName) {
  if (!IsPlainFileName(fileName)) {
    engine::Log::Error("RuntimeObjExporter - \"" + SafeName(fileName) + "\" is not a plain file name");
    return false;
  }
  std::string base = fileName + "_part";
  if (!IsOverwritingExistingFiles) {
    int k = 0;
    while (k < kMaxNumber &&
           engine::Files::Exists(Join(folderName, fileName + std::to_string(k) + "_part1.obj"))) {
      ++k;
    }
    base = fileName + std::to_string(k) + "_part";
  }
  bool all = true;
  for (std::size_t i = 0; i < mf.size(); ++i) {
    // The call stands left of the &&, so the remaining parts are still exported after one fails.
    // Unless overwriting is on, the single Export adds its own number: "level0_part1" lands in
    // "level0_part10.obj" when that name is free.
    all = Export(mf[i], folderName, base + std::to_string(i)) && all;
  }
  return all;
}
