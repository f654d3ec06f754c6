// OBJ and MTL export: the one-triangle files byte for byte, running offsets, shared materials, free
// numbered names and part numbering, locale-free numbers, refused names and paths, and failed writes
// that leave no file and no success message.
#include "levels/meshes/RuntimeObjExporter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/Content.h"
#include "engine/device/Files.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "levels/meshes/tests/MeshTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector2;
using engine::Vector3;

// Exports small meshes into the data folder and reads the files back as raw bytes, so that line
// endings and number formats count too. Triangle builds the usual input, Data and Read find the
// output, and Golden loads the expected text from the source tree. Tests that call MeshToFile or
// MaterialsToFile for a successful write create the folder first, while Export is given just a
// folder name. A file that cannot be opened reads as empty text.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A decimal comma, as a European process locale would give the standard streams.
struct CommaPunct : std::numpunct<char> {
  // Number formatting asks the stream's locale for this character, so any stream that picks up the
  // global locale would write 0,5 for 0.5.
  char do_decimal_point() const override { return ','; }
};

class RuntimeObjExporterTest : public mesh_testing::MeshFixture {
 protected:
  // The flag is static and outlives a test, so it is set again for each one. While it is off,
  // Export looks for a free number instead of replacing a file.
  RuntimeObjExporterTest() { RuntimeObjExporter::IsOverwritingExistingFiles = false; }

  // The one-triangle object of the golden files, with `materials` on its renderer.
  engine::MeshFilter* Triangle(const std::string& name, const std::vector<std::string>& materials = {"Mat"},
                               int subMeshes = 1) {
    engine::MeshFilter* filter = Holder(name);
    engine::Mesh* mesh = engine::Mesh::Create("tri");
    mesh->set_vertices({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    mesh->set_normals({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
    mesh->set_uv({{0, 0}, {1, 0}, {0, 1}});
    // The count is independent of the number of materials, which lets a test build a renderer with
    // too few of them.
    mesh->set_subMeshCount(subMeshes);
    // The sub-meshes all use the same three vertices, so extra ones add faces but no v lines.
    for (int s = 0; s < subMeshes; ++s) mesh->SetTriangles({0, 1, 2}, s);
    filter->set_sharedMesh(mesh);
    auto* renderer = filter->gameObject()->AddComponent<engine::MeshRenderer>();
    std::vector<engine::Material*> list;
    // Each call creates new materials, so two triangles with the default name hold separate
    // objects that are both called Mat.
    for (const std::string& m : materials) list.push_back(engine::Material::Create(nullptr, m));
    renderer->set_sharedMaterials(list);
    return filter;
  }

  fs::path Data(const std::string& relative) const { return engine::Files::dataPath() / relative; }
  std::string Read(const std::string& relative) const { return ReadBytes(Data(relative)); }
  // Reads from the source directory compiled in as HC_SOURCE_DIR, not from the data folder the
  // exporter writes to.
  static std::string Golden(const std::string& name) {
    return ReadBytes(fs::path(HC_SOURCE_DIR) / "levels/meshes/tests/golden" / name);
  }
};

TEST_F(RuntimeObjExporterTest, OneTriangleMatchesTheGoldenFiles) {
  ASSERT_TRUE(RuntimeObjExporter::CreateTargetFolder("exports"));
  ASSERT_TRUE(RuntimeObjExporter::MeshToFile(Triangle("Tri"), "exports", "tri"));
  EXPECT_EQ(Read("exports/tri.obj"), Golden("tri.obj"));
  EXPECT_EQ(Read("exports/tri.mtl"), Golden("tri.mtl"));
  EXPECT_EQ(Problems(), "");
}

TEST_F(RuntimeObjExporterTest, SecondObjectIndicesRunOnAfterTheFirst) {
  engine::MeshFilter* a = Triangle("A");
  engine::MeshFilter* b = Triangle("B", {"Other"});
  b->transform()->set_position({2, 0, 0});
  ASSERT_TRUE(RuntimeObjExporter::CreateTargetFolder("two"));
  ASSERT_TRUE(RuntimeObjExporter::MeshesToFile({a, b}, "two", "pair"));
  const std::string obj = Read("two/pair.obj");
  EXPECT_NE(obj.find("g A\n"), std::string::npos);
  // OBJ indices start at 1 and run through the whole file, so the second object's vertices 0, 1, 2
  // become 4, 5, 6. The first two corners are swapped because mirroring x turns the triangle's
  // winding round.
  EXPECT_NE(obj.find("\nf 5/5/5 4/4/4 6/6/6\n"), std::string::npos) << obj;
  // Local x = 1 plus the object's position of 2 gives 3, written as −3.
  EXPECT_NE(obj.find("\nv -3 0 0\n"), std::string::npos) << "world position, mirrored x";
  // Three vertices from each object; the static offset keeps its final value after the call.
  EXPECT_EQ(RuntimeObjExporter::vertexOffset, 6);
  const std::string mtl = Read("two/pair.mtl");
  EXPECT_NE(mtl.find("newmtl Mat\n"), std::string::npos);
  EXPECT_NE(mtl.find("newmtl Other\n"), std::string::npos);
  EXPECT_LT(mtl.find("newmtl Mat"), mtl.find("newmtl Other")) << "materials in first-added order";
}

TEST_F(RuntimeObjExporterTest, SubMeshesSharingAMaterialWriteOneBlock) {
  ASSERT_TRUE(RuntimeObjExporter::CreateTargetFolder("sub"));
  ASSERT_TRUE(RuntimeObjExporter::MeshToFile(Triangle("Two", {"Mat", "Mat"}, 2), "sub", "two"));
  const std::string obj = Read("sub/two.obj");
  std::size_t uses = 0;
  // Each sub-mesh names its material again even when it is the same one. The search moves on by
  // one character from each match to count them.
  for (std::size_t at = obj.find("usemtl Mat"); at != std::string::npos; at = obj.find("usemtl Mat", at + 1))
    ++uses;
  EXPECT_EQ(uses, 2u);
  const std::string mtl = Read("sub/two.mtl");
  // When the first and the last match are at the same place, there is no second definition.
  EXPECT_EQ(mtl.find("newmtl"), mtl.rfind("newmtl"));
}

TEST_F(RuntimeObjExporterTest, ExportPicksTheNextFreeNumber) {
  ASSERT_TRUE(RuntimeObjExporter::Export(Triangle("T"), "tracks", "Track"));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "Object Track0 successfully exported."));
  // The same base name again: Track0 is now taken, so the export moves on to 1.
  ASSERT_TRUE(RuntimeObjExporter::Export(Triangle("T"), "tracks", "Track"));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "Object Track1 successfully exported."));
  EXPECT_TRUE(fs::exists(Data("tracks/Track0.obj")));
  EXPECT_TRUE(fs::exists(Data("tracks/Track1.mtl")));
  // The number has to reach the reference inside the OBJ too, or Track1 would load the materials
  // of Track0.
  EXPECT_NE(Read("tracks/Track1.obj").find("mtllib ./Track1.mtl\n"), std::string::npos);
}

TEST_F(RuntimeObjExporterTest, ArrayExportNumbersEachPartAgain) {
  ASSERT_TRUE(RuntimeObjExporter::Export({Triangle("A"), Triangle("B")}, "parts", "Track"));
  // The last digit is the free number that each part looks for by itself: Track0 + _part0 + 0,
  // then Track0 + _part1 + 0. The ending 10 is therefore part 1, number 0, and not part ten.
  EXPECT_TRUE(fs::exists(Data("parts/Track0_part00.obj")));
  EXPECT_TRUE(fs::exists(Data("parts/Track0_part10.obj")));
  EXPECT_FALSE(fs::exists(Data("parts/Track0_part1.obj")));
}

TEST_F(RuntimeObjExporterTest, NumbersIgnoreTheProcessLocale) {
  // The locale object owns the new facet and deletes it with its last reference, so there is no
  // delete here.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  engine::MeshFilter* filter = Holder("Numbers");
  engine::Mesh* mesh = engine::Mesh::Create("numbers");
  // x is mirrored on writing, so these x values come out as 1E-05, 1.234568E+07 and 0.
  mesh->set_vertices({{-1e-5f, 0.5f, -0.0f}, {-12345678.0f, 2.25f, 1e-5f}, {0.0f, -0.0f, 0.1f}});
  mesh->set_triangles({0, 1, 2});
  filter->set_sharedMesh(mesh);
  filter->gameObject()->AddComponent<engine::MeshRenderer>()->set_sharedMaterials(
      {engine::Material::Create(nullptr, "Mat")});
  RuntimeObjExporter::MaterialList list = RuntimeObjExporter::PrepareFileWrite();
  // The text is built in memory while the comma locale is in force; no file is involved.
  const std::string obj = RuntimeObjExporter::MeshToString(filter, list);
  // The global locale belongs to the whole process, so it is put back before anything else formats
  // a number.
  std::locale::global(previous);
  EXPECT_NE(obj.find("v 1E-05 0.5 0\n"), std::string::npos) << obj;
  // Seven significant digits are kept: 12345678 rounds to 1.234568E+07.
  EXPECT_NE(obj.find("v 1.234568E+07 2.25 1E-05\n"), std::string::npos) << obj;
  EXPECT_NE(obj.find("v 0 0 0.1\n"), std::string::npos) << "zero and minus zero are written 0";
  EXPECT_EQ(obj.find(','), std::string::npos);
}

TEST_F(RuntimeObjExporterTest, NamesThatWouldLeaveTheFolderAreRefused) {
  for (const char* name : {"../x", "/abs", "a/b", "a\\b", "..", ""}) {
    // Cleared for each name, so the count below belongs to this name alone.
    log->Clear();
    EXPECT_FALSE(RuntimeObjExporter::Export(Triangle("T"), "safe", name)) << name;
    EXPECT_FALSE(RuntimeObjExporter::MeshToFile(Triangle("T"), "safe", name)) << name;
    EXPECT_EQ(log->Count(engine::LogLevel::Info), 0u) << name;
  }
  // These are the places the refused names would have led to: ../x climbs out of the target
  // folder, with a 0 added by Export's numbering. Joining an absolute name such as /abs to a path
  // would drop the folder altogether.
  EXPECT_FALSE(fs::exists(Data("x.obj")));
  EXPECT_FALSE(fs::exists(Data("x0.obj")));
  EXPECT_FALSE(fs::exists(fs::path("/abs0.obj")));
  log->Clear();
  // The folder argument is held to the same rule as the file name.
  EXPECT_FALSE(RuntimeObjExporter::Export(Triangle("T"), "../outside", "Track"));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Error! Failed to create target folder!"));
  EXPECT_FALSE(fs::exists(Data("../outside")));
  log->Clear();
}

TEST_F(RuntimeObjExporterTest, LineBreaksInNamesBecomeUnderscores) {
  // A raw line break would end the statement early and leave the rest of the name to be read as a
  // line of its own. Each break turns into one underscore, while the space stays. OBJ and MTL must
  // change the name alike, or usemtl would no longer match newmtl.
  engine::MeshFilter* filter = Triangle("Tri", {"Bad\nmtl x"});
  filter->gameObject()->set_name("two\nlines\r");
  ASSERT_TRUE(RuntimeObjExporter::CreateTargetFolder("names"));
  ASSERT_TRUE(RuntimeObjExporter::MeshToFile(filter, "names", "n"));
  const std::string obj = Read("names/n.obj");
  EXPECT_NE(obj.find("g two_lines_\n"), std::string::npos) << obj;
  EXPECT_NE(obj.find("usemtl Bad_mtl x\nusemap Bad_mtl x\n"), std::string::npos) << obj;
  EXPECT_NE(Read("names/n.mtl").find("newmtl Bad_mtl x\n"), std::string::npos);
}

TEST_F(RuntimeObjExporterTest, FailuresLeaveNoFileAndNoSuccessMessage) {
  ASSERT_TRUE(RuntimeObjExporter::CreateTargetFolder("fail"));
  // A folder where the OBJ file should go: the write fails, so no MTL follows.
  fs::create_directories(Data("fail/blocked.obj"));
  EXPECT_FALSE(RuntimeObjExporter::MeshToFile(Triangle("T"), "fail", "blocked"));
  EXPECT_FALSE(fs::exists(Data("fail/blocked.mtl")));
  EXPECT_GE(log->Count(engine::LogLevel::Error), 1u);
  log->Clear();

  // Two sub-meshes and one material: refused before any file.
  EXPECT_FALSE(RuntimeObjExporter::Export(Triangle("T", {"Mat"}, 2), "fail", "short"));
  EXPECT_FALSE(fs::exists(Data("fail/short0.obj")));
  EXPECT_FALSE(fs::exists(Data("fail/short0.mtl")));
  EXPECT_EQ(log->Count(engine::LogLevel::Info), 0u);
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
  log->Clear();
}

TEST_F(RuntimeObjExporterTest, TexturesAreCopiedOnlyFromContent) {
  const fs::path content = temp.path() / "content";
  fs::create_directories(content / "tex");
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // exporter copies them.
  std::ofstream(content / "tex/wood.png") << "png";
  std::ofstream(Data("secret.png")) << "secret";
  engine::Content::SetRoot(content);
  ASSERT_TRUE(RuntimeObjExporter::CreateTargetFolder("tex"));
  // The texture is given as a path below the content root. The copy lands in the export folder,
  // and the MTL names just wood.png, since both files lie side by side.
  EXPECT_TRUE(RuntimeObjExporter::MaterialsToFile({{"Wood", "tex/wood.png"}}, "tex", "good"));
  EXPECT_EQ(Read("tex/wood.png"), "png");
  EXPECT_NE(Read("tex/good.mtl").find("map_Kd wood.png\n\n\n"), std::string::npos);
  // Both paths read the same but are relative to different roots, content for the source and data
  // for the target.
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "Copying texture from tex/wood.png to tex/wood.png"));

  // One path climbs out of the content root and the other is absolute. The call returns false for
  // both, yet the MTL is still written.
  for (const char* outside : {"../secret.png", "/etc/hostname"}) {
    EXPECT_FALSE(RuntimeObjExporter::MaterialsToFile({{"Leak", outside}}, "tex", "bad")) << outside;
    EXPECT_NE(Read("tex/bad.mtl").find("map_Kd "), std::string::npos) << "the line stays, as without a copy";
  }
  EXPECT_FALSE(fs::exists(Data("tex/secret.png")));
  EXPECT_FALSE(fs::exists(Data("tex/hostname")));
  EXPECT_GE(log->Count(engine::LogLevel::Error), 2u);
  log->Clear();
  // The root is set through a static call, so it is reset here for the tests that follow.
  engine::Content::SetRoot({});
}

}  // namespace
