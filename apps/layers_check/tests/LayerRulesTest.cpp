// The include directions one edge at a time, and how include lines are read and resolved.
#include "apps/layers_check/LayerRules.h"

#include <gtest/gtest.h>

#include <sstream>

#include "apps/layers_check/IncludeScan.h"

namespace layers {
namespace {

// Checks the include rules in two layers: which folders may include which, and how the text of an
// include line becomes a path from the root. Each row of the edge table runs as its own test and
// compares the whole text of the verdict, so the folder labels inside the message are checked
// along with the decision. The reading test feeds source from memory, while the resolving test
// takes HC_LAYERS_FIXTURE as its root folder. The tests share no state and can run in any order.
struct EdgeCase {
  const char* name;
  const char* from;
  const char* to;
  const char* verdict;  // empty when allowed
};

// The verdict shows which part of a path is its label. core/a/A.cpp is reported as core and
// engine/physics/internal/A.cpp as engine/physics, but core/a/tests/ATest.cpp keeps its longer
// label core/a/tests. A change to the wording of a message or to a label therefore breaks rows
// here even when the decision stays the same.
const EdgeCase kEdges[] = {
    {"CoreMayUseEngine", "core/a/A.cpp", "engine/object/GameObject.h", ""},
    {"CoreMayNotUseComponents", "core/a/A.cpp", "components/b/B.h", "(core may not include components)"},
    {"LevelsReachCoreThroughComponents", "levels/a/A.h", "core/b/B.h", ""},
    {"ShippedReachesEngineTransitively", "shipped/a/A.h", "engine/math/Vector3.h", ""},
    {"ShippedMayNotUseInterface", "shipped/a/A.h", "interface/b/B.h", "(shipped may not include interface)"},
    {"InterfaceMayNotUseLevels", "interface/a/A.h", "levels/b/B.h", "(interface may not include levels)"},
    {"ModulesAUseLevelsAndInterface", "modules_a/a/A.h", "interface/b/B.h", ""},
    {"ModulesBMayNotUseLevels", "modules_b/a/A.h", "levels/b/B.h", "(modules_b may not include levels)"},
    {"ModulesMayNotUseEachOther", "modules_a/a/A.h", "modules_b/b/B.h",
     "(modules_a may not include modules_b)"},
    {"EngineMayNotUseCore", "engine/physics/A.cpp", "core/b/B.h", "(engine/physics may not include core)"},
    {"BaseFoldersUseEachOther", "engine/device/A.cpp", "engine/log/Log.h", ""},
    {"BaseMayNotUseKernel", "engine/device/A.cpp", "engine/runtime/Time.h",
     "(engine/device may not include engine/runtime)"},
    {"KernelFoldersUseEachOther", "engine/object/A.cpp", "engine/data/Json.h", ""},
    {"KernelMayNotUseSystems", "engine/scene/A.cpp", "engine/render/Mesh.h",
     "(engine/scene may not include engine/render)"},
    {"SystemUsesLowerSystem", "engine/tween/A.cpp", "engine/ui/Graphic.h", ""},
    {"SystemMayNotUseHigherSystem", "engine/render/A.cpp", "engine/particles/ParticleSystem.h",
     "(engine/render may not include engine/particles)"},
    {"PhysicsMayNotUseUi", "engine/physics/internal/A.cpp", "engine/ui/EventSystem.h",
     "(engine/physics may not include engine/ui)"},
    {"Physics2dUsesPhysics", "engine/physics2d/A.cpp", "engine/physics/Physics.h", ""},
    {"SdkIsAboveNav", "engine/nav/A.cpp", "engine/sdk/Ads.h", "(engine/nav may not include engine/sdk)"},
    {"TestingUsesEverySystem", "engine/testing/Fixture.h", "engine/sdk/Ads.h", ""},
    {"SystemMayNotUseTesting", "engine/sdk/A.cpp", "engine/testing/Fixture.h",
     "(engine/sdk may not include engine/testing)"},
    {"AreaMayNotUseTesting", "components/a/A.cpp", "engine/testing/Fixture.h",
     "(components may not include engine/testing)"},
    {"UnknownEngineFolderIsReported", "engine/extra/A.cpp", "engine/log/Log.h",
     "(engine/extra is not in the engine's layer order)"},
    {"TestsUseTheirAreaAndTesting", "engine/log/tests/LogTest.cpp", "engine/testing/Fixture.h", ""},
    {"TestsUseTheirOwnHelpers", "engine/log/tests/LogTest.cpp", "engine/log/tests/Helper.h", ""},
    {"TestsKeepTheirAreasDirections", "engine/object/tests/ObjTest.cpp", "engine/render/Mesh.h",
     "(engine/object/tests may not include engine/render)"},
    {"AreaTestsKeepTheirDirections", "core/a/tests/ATest.cpp", "components/b/B.h",
     "(core/a/tests may not include components)"},
    {"AreaHarnessUsesTesting", "core/testing/GameSceneTest.h", "engine/testing/EngineTest.h", ""},
    {"AreaTestsUseAnAreaHarness", "components/a/tests/ATest.cpp", "core/testing/GameSceneTest.h", ""},
    {"LibraryMayNotUseAnAreaHarness", "core/a/A.cpp", "core/testing/GameSceneTest.h",
     "(core may not include core/testing)"},
    {"AreaHarnessKeepsItsAreasDirections", "core/testing/GameSceneTest.h", "components/b/B.h",
     "(core/testing may not include components)"},
    {"LibraryMayNotUseTests", "core/a/A.cpp", "core/a/tests/Helper.h", "(core may not include core/a/tests)"},
    {"GlOnlyForApps", "engine/render/Camera.cpp", "engine/render/gl/GlRenderer.h",
     "(engine/render may not include engine/render/gl)"},
    {"RenderTestsMayNotUseGl", "engine/render/tests/CameraTest.cpp", "engine/render/gl/GlRenderer.h",
     "(engine/render/tests may not include engine/render/gl)"},
    {"TestingMayNotUseSdl", "engine/testing/Fixture.h", "engine/audio/sdl/SdlAudio.h",
     "(engine/testing may not include engine/audio/sdl)"},
    {"GlUsesItselfAndRender", "engine/render/gl/GlRenderer.cpp", "engine/render/gl/Shader.h", ""},
    {"AppsUseGl", "apps/main/main.cpp", "engine/render/gl/GlRenderer.h", ""},
    {"GlDrawsEverySystem", "engine/render/gl/GlRenderer.cpp", "engine/ui/Text.h", ""},
    {"GlReadsParticlesAboveRender", "engine/render/gl/GlRenderer.cpp", "engine/particles/Particle.h", ""},
    {"GlMayNotUseTheHarness", "engine/render/gl/GlRenderer.cpp", "engine/testing/EngineTest.h",
     "(engine/render/gl may not include engine/testing)"},
    {"GlMayNotUseGameCode", "engine/render/gl/GlRenderer.cpp", "core/gameplay/GameplayManager.h",
     "(engine/render/gl may not include core)"},
    {"UiMayNotUseGl", "engine/ui/Text.cpp", "engine/render/gl/GlyphAtlas.h",
     "(engine/ui may not include engine/render/gl)"},
    {"ComponentsMayNotUseGl", "components/camera_fx/PostProcessGrayscale.cpp",
     "engine/render/gl/GlRenderer.h", "(components may not include engine/render/gl)"},
    {"AppsUseAnything", "apps/main/main.cpp", "modules_b/a/A.h", ""},
    {"BenchUsesAnything", "bench/fuzz/F.cpp", "engine/testing/Fixture.h", ""},
    {"BenchMayNotUseSdl", "bench/audio.cpp", "engine/audio/sdl/SdlAudio.h",
     "(bench may not include engine/audio/sdl)"},
    {"LibraryHeadersAreNotChecked", "engine/math/A.cpp", "glm/glm.hpp", ""},
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of EdgeCase. Without it a failing parameter would be printed as the raw bytes of the struct.
void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.from << " -> " << c.to; }

class IncludeEdge : public testing::TestWithParam<EdgeCase> {};

TEST_P(IncludeEdge, FollowsTheDirections) {
  const EdgeCase& c = GetParam();
  // No result from CheckInclude means the include is allowed; value_or turns that into the empty
  // text which allowed rows hold. One comparison thus covers both kinds of row.
  EXPECT_EQ(CheckInclude(c.from, c.to).value_or(""), c.verdict) << c.from << " -> " << c.to;
}

// The name of the row becomes the last part of the test's name. GoogleTest accepts only letters,
// digits and underscores there and needs each name to be unique, so a new row must keep to that.
INSTANTIATE_TEST_SUITE_P(Edges, IncludeEdge, testing::ValuesIn(kEdges),
                         [](const testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

// Of the nine source lines only the second and the fourth count. Blanks around the hash and a
// trailing comment are accepted; angle brackets, a commented-out line, include_next, an empty
// name, a missing closing quote and a directive inside a macro's string are not.
TEST(ReadQuotedIncludes, KeepsOnlyQuotedDirectivesWithTheirLines) {
  // Each literal ends in a line break and so stands for one source line; the expected numbers
  // below depend on that.
  std::istringstream source(
      "// header\n"
      "#include \"a/B.h\"\n"
      "#include <vector>\n"
      "  #  include   \"c/D.h\"  // trailing\n"
      "// #include \"commented/Out.h\"\n"
      "#include_next \"x.h\"\n"
      "#include \"\"\n"
      "#include \"unterminated\n"
      "#define X \"#include \\\"no.h\\\"\"\n");
  const std::vector<QuotedInclude> includes = ReadQuotedIncludes(source);
  // An assert rather than an expect: with fewer than two entries the indexing below would read
  // past the end of the vector.
  ASSERT_EQ(includes.size(), 2u);
  EXPECT_EQ(includes[0].line, 2);
  EXPECT_EQ(includes[0].text, "a/B.h");
  EXPECT_EQ(includes[1].line, 4);
  EXPECT_EQ(includes[1].text, "c/D.h");
}

// One include as written in the file `from`, and the path expected for it; `from` is relative to
// the root.
struct ResolveCase {
  const char* from;
  const char* text;
  const char* resolved;
};

TEST(ResolveInclude, PrefersTheIncludingFilesFolderThenTheRoot) {
  // The fourth row traced: from core/x the leading dot stays put, the two parent steps climb to
  // core and then to the root, and components/y/Thing.h remains. The last row has one parent step
  // more than core/x is deep, so it would end above the root.
  const ResolveCase cases[] = {
      {"engine/log/Logger.cpp", "../object/Object.h", "engine/object/Object.h"},
      {"engine/log/Logger.cpp", "Logger.h", "engine/log/Logger.h"},
      {"engine/log/Logger.cpp", "engine/math/Vec.h", "engine/math/Vec.h"},
      {"core/x/Bad.cpp", "./../../components/y/Thing.h", "components/y/Thing.h"},
      // Not beside the file: read from the root, even when nothing is there.
      {"engine/log/Logger.cpp", "engine/nothing/Here.h", "engine/nothing/Here.h"},
      // A path that leaves the root stays as written and names no checked folder.
      {"core/x/Bad.cpp", "../../../outside/Y.h", "../../../outside/Y.h"},
  };
  // Expectations do not stop the loop, so one run shows every failing row, each named by its file
  // and include text.
  for (const ResolveCase& c : cases)
    EXPECT_EQ(ResolveInclude(HC_LAYERS_FIXTURE, c.from, c.text), c.resolved) << c.from << " + " << c.text;
}

}  // namespace
}  // namespace layers
