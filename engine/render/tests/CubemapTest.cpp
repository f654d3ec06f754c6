// The cubemap asset from asset text: face size and format, the defaults, saving and loading
// back, and a face size out of range (one error, clamped).
#include "engine/render/Cubemap.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/data/DataFile.h"
#include "engine/object/Destroy.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Cubemap;
using engine::DataFile;
using engine::TextureFormat;

// Loads cubemaps from asset text and checks the face size, format and number of logged errors. A
// table covers given, default and out-of-range values, and two further tests cover saving and the
// constructor.
class CubemapTest : public engine::testing::EngineTest {};

// One row holds the text and the expected result; errors is the exact count of logged errors, so a
// valid file must log none.
struct CubemapCase {
  const char* name;
  const char* text;
  int faceSize;
  TextureFormat format;
  std::size_t errors;
};

class CubemapTableTest : public CubemapTest, public ::testing::WithParamInterface<CubemapCase> {};

TEST_P(CubemapTableTest, LoadsFaceSizeAndFormat) {
  const CubemapCase& c = GetParam();
  // The cast gives null if the text yields nothing or another type of asset.
  auto* cube = dynamic_cast<Cubemap*>(DataFile::LoadAssetText(c.text, "sky.json", "Sky"));
  ASSERT_NE(cube, nullptr);
  EXPECT_EQ(cube->name(), "Sky");
  EXPECT_EQ(cube->faceSize(), c.faceSize);
  EXPECT_EQ(cube->format(), c.format);
  EXPECT_EQ(log->Count(engine::LogLevel::Error), c.errors);
}

// The row's name becomes part of the test's name, so it must be unique and use only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Files, CubemapTableTest,
    ::testing::Values(
        CubemapCase{"Given", R"({"$type": "Cubemap", "faceSize": 128, "format": "RGB24"})", 128,
                    TextureFormat::RGB24, 0},
        CubemapCase{"Defaults", R"({"$type": "Cubemap"})", 256, TextureFormat::RGBA32, 0},
        CubemapCase{"ZeroFace", R"({"$type": "Cubemap", "faceSize": 0})", 1, TextureFormat::RGBA32, 1},
        CubemapCase{"NegativeFace", R"({"$type": "Cubemap", "faceSize": -5})", 1, TextureFormat::RGBA32, 1},
        CubemapCase{"HugeFace", R"({"$type": "Cubemap", "faceSize": 100000})", Cubemap::kMaxFaceSize,
                    TextureFormat::RGBA32, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CubemapTest, SavesAndLoadsBack) {
  Cubemap* cube = engine::CreateAsset<Cubemap>("Sky");
  cube->set_faceSize(64);
  cube->set_format(TextureFormat::ARGB32);
  const std::string saved = DataFile::SaveAsset(cube);
  auto* again = dynamic_cast<Cubemap*>(DataFile::LoadAssetText(saved, "sky.json", "Again"));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->faceSize(), 64);
  EXPECT_EQ(again->format(), TextureFormat::ARGB32);
  // Saving the loaded copy must give identical text, which catches anything changed on the way.
  EXPECT_EQ(DataFile::SaveAsset(again), saved);
}

TEST_F(CubemapTest, SizeSetterClamps) {
  // The constructor applies the lower bound too: 0 becomes 1, while 512 is kept.
  EXPECT_EQ(Cubemap(0, TextureFormat::RGBA32).faceSize(), 1);
  EXPECT_EQ(Cubemap(512, TextureFormat::RGBA32).faceSize(), 512);
  EXPECT_EQ(Cubemap::kFaceCount, 6);
}

}  // namespace
