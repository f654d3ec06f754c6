// Gradient tools: the atlas's size and pixels (bands, padding, swatches) and its bad layouts, the
// hue reverse and sort tables, the preview grid from the shipped resource, a missing resource, and
// the gradient texture of the shipped settings.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "components/colour/CustomGradientData.h"
#include "components/colour/CustomGradientLRDisplay.h"
#include "components/colour/CustomGradientPreviewData.h"
#include "components/colour/TextureCreationSettings.h"
#include "core/singletons/CameraManager.h"
#include "core/utilities/GradientUtilityZyr.h"
#include "engine/data/DataFile.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/RenderCounters.h"

namespace {

using engine::Color;
using engine::ColorUtility;
using engine::GradientColorKey;
using engine::LogLevel;
using engine::testing::RenderCounters;

// Gives six hex digits without alpha, so tests that care about alpha have to check it separately.
// Rounding to 8 bits per channel also hides tiny float differences.
std::string Hex(Color c) { return ColorUtility::ToHtmlStringRGB(c); }

// Sets the colour keys alone and leaves the alpha keys of a new gradient as they are.
engine::GradientPtr Keys(std::vector<GradientColorKey> keys) {
  engine::GradientPtr g = engine::Gradient::Create();
  g->set_colorKeys(std::move(keys));
  return g;
}

class GradientToolsTest : public engine::testing::EngineTest {
 protected:
  // The three gradients are chosen so that a mix-up shows: one differs at its two ends, one is the
  // same throughout, and one has a middle key. The layout is left at the asset's default values,
  // on which the sizes and pixel positions in the tests depend.
  CustomGradientData* Atlas(bool swatches) {
    auto* data = engine::CreateAsset<CustomGradientData>("Gradients");
    data->Gradients = {GradientUtilityZyr::GradFromColors(Color::red(), Color::blue()),
                       GradientUtilityZyr::GradFromColors(Color::green(), Color::green()),
                       Keys({{Color::red(), 0.0f}, {Color::green(), 0.5f}, {Color::blue(), 1.0f}})};
    data->ExportColorsRightFromTextures = swatches;
    return data;
  }
};

// ---- Atlas ----

TEST_F(GradientToolsTest, AtlasOfThreeBandsWithBlackPadding) {
  engine::Texture2D* atlas = Atlas(false)->BuildGradientAtlas();
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->width(), 512);
  // Three bands of 32 rows and two paddings of 8 give 96 + 16 = 112. Padding lies only between
  // bands, not above the last one.
  EXPECT_EQ(atlas->height(), 112);
  EXPECT_EQ(atlas->format(), engine::TextureFormat::RGB24);
  EXPECT_EQ(atlas->mipmapCount(), 1);
  EXPECT_TRUE(atlas->linear());
  struct Probe {
    int x, y;
    const char* hex;
  };
  // Band i starts at row 40i, being 32 rows of colour and 8 of padding, so the bands begin at rows
  // 0, 40 and 80. The probes take the first and last rows of the bands, where an error of one row
  // would show.
  const Probe probes[] = {
      {0, 0, "FF0000"},  {511, 0, "0000FF"},   {511, 31, "0000FF"},  // band 0, bottom and top rows
      {0, 32, "000000"}, {300, 39, "000000"},                        // padding
      {0, 40, "00FF00"}, {511, 71, "00FF00"},                        // band 1
      {0, 80, "FF0000"}, {511, 111, "0000FF"},                       // band 2, three keys
  };
  for (const Probe& p : probes) EXPECT_EQ(Hex(atlas->GetPixel(p.x, p.y)), p.hex) << p.x << ", " << p.y;
  // Column x holds the colour at x / (W − 1): the middle key of band 2 sits between columns 255 and 256.
  EXPECT_NEAR(atlas->GetPixel(255, 90).g, 1.0f, 0.01f);
  // The format stores no alpha, so every pixel reads back as opaque.
  EXPECT_EQ(atlas->GetPixel(100, 50).a, 1.0f);
}

TEST_F(GradientToolsTest, AtlasSwatchesSitRightOfEachBandAfterABlackGap) {
  engine::Texture2D* atlas = Atlas(true)->BuildGradientAtlas();
  ASSERT_NE(atlas, nullptr);
  // Space is kept for eight swatches a band, however many keys it has: 512 + 8 · (32 + 8) = 832.
  EXPECT_EQ(atlas->width(), 832);
  EXPECT_EQ(atlas->height(), 112);
  // Key k of a band starts at column 512 + 32k + 8(k + 1).
  struct Probe {
    int x, y;
    const char* hex;
  };
  // Key 1 starts at 512 + 32 + 16 = 560 and fills columns 560 to 591; key 2 starts at 512 + 64 +
  // 24 = 600. Band 0 has only two keys, so its column 600 stays black, while the same column in
  // band 2 holds the third swatch. The last column of the atlas belongs to an unused place and is
  // black too.
  const Probe probes[] = {
      {515, 10, "000000"},  {520, 0, "FF0000"},  {551, 31, "FF0000"},  {552, 0, "000000"},   // band 0: red
      {560, 0, "0000FF"},   {591, 31, "0000FF"}, {600, 0, "000000"},                         // then blue
      {520, 35, "000000"},                                                                   // padding
      {520, 80, "FF0000"},  {560, 80, "00FF00"}, {600, 111, "0000FF"}, {640, 90, "000000"},  // band 2
      {831, 111, "000000"},
  };
  for (const Probe& p : probes) EXPECT_EQ(Hex(atlas->GetPixel(p.x, p.y)), p.hex) << p.x << ", " << p.y;
}

TEST_F(GradientToolsTest, SavingBuildsTheAtlasAndReleasesItAgain) {
  CustomGradientData* data = Atlas(true);
  const int before = RenderCounters::LiveTextures();
  data->SaveGradientsAsTexture();
  // The atlas is only needed while saving, so the number of live textures must be back at its old
  // value; otherwise each save would leave one behind.
  EXPECT_EQ(RenderCounters::LiveTextures(), before);
  EXPECT_EQ(Problems(), "");
}

// Each row spoils one part of the layout and keeps the rest usable, so that only that part can be
// the cause of the refusal.
struct BadAtlasCase {
  const char* name;
  int gradients, width, height, padding;
};

class GradientToolsBadAtlasTest : public GradientToolsTest,
                                  public ::testing::WithParamInterface<BadAtlasCase> {};

TEST_P(GradientToolsBadAtlasTest, IsOneErrorAndNoTexture) {
  const BadAtlasCase& c = GetParam();
  auto* data = engine::CreateAsset<CustomGradientData>("Bad");
  // The gradients themselves are valid, which leaves the number of them or the layout as the
  // reason for the error.
  for (int i = 0; i < c.gradients; ++i) data->Gradients.push_back(engine::Gradient::Create());
  data->TextureWidth = c.width;
  data->TextureHeightPerGradient = c.height;
  data->TexturePaddingBetweenGradients = c.padding;
  const int before = RenderCounters::LiveTextures();
  EXPECT_EQ(data->BuildGradientAtlas(), nullptr);
  data->SaveGradientsAsTexture();
  EXPECT_EQ(RenderCounters::LiveTextures(), before);
  // Building and saving are both tried and each logs one error, which makes two. Saving must stop
  // at the refused atlas without going on to use a null texture.
  EXPECT_EQ(log->Texts(LogLevel::Error).size(), 2u);
}

// Some rows need their sums. With a padding of -40 two bands give 64 - 40 = 24 rows, a height that
// looks usable, so the padding has to be checked by itself. 600 bands give 600 · 32 + 599 · 8 =
// 23992 rows. Three bands of 2000000000 rows give 6000000000, more than a 32-bit int can hold, so
// a wrapped result must not pass as a normal size.
INSTANTIATE_TEST_SUITE_P(
    GradientTools, GradientToolsBadAtlasTest,
    ::testing::Values(BadAtlasCase{"NoGradients", 0, 512, 32, 8}, BadAtlasCase{"ZeroWidth", 2, 0, 32, 8},
                      BadAtlasCase{"ZeroHeight", 2, 512, 0, 8},
                      BadAtlasCase{"NegativePadding", 2, 512, 32, -40},
                      BadAtlasCase{"TooWide", 1, 20000, 32, 8}, BadAtlasCase{"TooHigh", 600, 512, 32, 8},
                      BadAtlasCase{"Overflowing", 3, 512, 2000000000, 8}),
    [](const ::testing::TestParamInfo<BadAtlasCase>& info) { return std::string(info.param.name); });

TEST_F(GradientToolsTest, AnEmptyEntryIsABlackBand) {
  auto* data = engine::CreateAsset<CustomGradientData>("Holes");
  // The empty entry keeps its band, so the red gradient still starts at row 40 and the probe at
  // row 50 lies inside it.
  data->Gradients = {nullptr, GradientUtilityZyr::GradFromColors(Color::red(), Color::red())};
  engine::Texture2D* atlas = data->BuildGradientAtlas();
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(Hex(atlas->GetPixel(10, 10)), "000000");
  EXPECT_EQ(Hex(atlas->GetPixel(10, 50)), "FF0000");
}

TEST_F(GradientToolsTest, AssetTextGivesTheGradientsAndTheLayout) {
  auto* data =
      dynamic_cast<CustomGradientData*>(engine::DataFile::LoadAssetText(R"({"$type": "CustomGradientData",
    "Gradients": [{"colorKeys": [{"color": [1, 0, 0, 1], "time": 0}, {"color": [0, 0, 1, 1], "time": 1}]}, null],
    "TextureWidth": 16, "TextureHeightPerGradient": 4, "TexturePaddingBetweenGradients": 2,
    "ExportColorsRightFromTextures": true})",
                                                                        "gradients.json", "Gradients"));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(Problems(), "");
  ASSERT_EQ(data->Gradients.size(), 2u);
  // A null in the file becomes an empty entry and is not dropped, so it counts towards the height
  // of the atlas.
  EXPECT_EQ(data->Gradients[1], nullptr);
  engine::Texture2D* atlas = data->BuildGradientAtlas();
  ASSERT_NE(atlas, nullptr);
  // Swatches are as wide as a band is high and their gap equals the padding: eight places of 4 + 2
  // make 48 columns beside the 16 of the gradient. The height is two bands of 4 with one padding
  // of 2 between them, 10 rows.
  EXPECT_EQ(atlas->width(), 16 + 8 * 6);
  EXPECT_EQ(atlas->height(), 2 * 6 - 2);
  // Column 15 is the last of the gradient, at 15 / 15 = 1, so it has exactly the end colour.
  EXPECT_EQ(Hex(atlas->GetPixel(15, 0)), "0000FF");
  EXPECT_EQ(Hex(atlas->GetPixel(16 + 2, 0)), "FF0000");  // the first swatch after a 2-pixel gap
}

// ---- Hue tools ----

struct HueCase {
  const char* name;
  Color start, end;
  float key;  // LowestGradientHue
  bool reversedToLower, reversedToHigher;
};

// If the start has the lower hue, the key is that hue; otherwise it is -1 minus the hue of the
// end. Yellow to blue starts at the lower 1/6 and gets 1/6, while blue (2/3) to green (1/3) gets
// -1 - 1/3. Grey and white both have hue 0, and a tie counts as the end being lower, which gives
// -1. A negative key thus marks the gradients that `ReverseGradientsToLowerHue` turns round.
const HueCase kHues[] = {
    // Hue 0 at the start is the lower hue there: the key is 0, and turning to the higher hue reverses it.
    {"RedToGreen", Color::red(), Color::green(), 0.0f, false, true},
    {"MagentaToYellow", Color(1, 0, 0.5f, 1), Color(1, 1, 0, 1), -1.0f - 1.0f / 6.0f, true, false},
    {"YellowToBlue", Color(1, 1, 0, 1), Color::blue(), 1.0f / 6.0f, false, true},
    {"BlueToGreen", Color::blue(), Color::green(), -1.0f - 1.0f / 3.0f, true, false},
    {"GreyToGrey", Color::grey(), Color::white(), -1.0f, true, false},
};

class GradientToolsHueTest : public GradientToolsTest, public ::testing::WithParamInterface<HueCase> {};

TEST_P(GradientToolsHueTest, ReversesTowardsTheAskedHue) {
  const HueCase& c = GetParam();
  auto* data = engine::CreateAsset<CustomGradientData>("Hues");
  // The empty second entry must be passed over by both calls and still be there afterwards.
  data->Gradients = {GradientUtilityZyr::GradFromColors(c.start, c.end), nullptr};
  EXPECT_NEAR(GradientUtilityZyr::LowestGradientHue(data->Gradients[0]), c.key, 1e-4f);
  data->ReverseGradientsToLowerHue();
  // The colour at time 0 tells the direction, because start and end differ in every row, even in
  // the one without a hue.
  EXPECT_EQ(Hex(data->Gradients[0]->Evaluate(0)), Hex(c.reversedToLower ? c.end : c.start));
  // The first call may have turned the gradient round, so it is built afresh; otherwise the second
  // call would start from the result of the first.
  data->Gradients[0] = GradientUtilityZyr::GradFromColors(c.start, c.end);
  data->ReverseGradientsToHigherHue();
  EXPECT_EQ(Hex(data->Gradients[0]->Evaluate(0)), Hex(c.reversedToHigher ? c.end : c.start));
  EXPECT_EQ(data->Gradients[1], nullptr);
}

INSTANTIATE_TEST_SUITE_P(GradientTools, GradientToolsHueTest, ::testing::ValuesIn(kHues),
                         [](const ::testing::TestParamInfo<HueCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(GradientToolsTest, SortsByLowestHueBothWaysEmptyEntriesLast) {
  auto* data = engine::CreateAsset<CustomGradientData>("Hues");
  for (const HueCase& c : kHues)
    data->Gradients.push_back(GradientUtilityZyr::GradFromColors(c.start, c.end));
  // The empty entry goes into the middle, so its place at the end after sorting is the work of the
  // sort.
  data->Gradients.insert(data->Gradients.begin() + 2, nullptr);
  // Writes the start colour of each gradient. These are all different in the table, so they
  // identify the gradients; sorting only moves the entries and leaves their direction alone.
  auto order = [&] {
    std::string s;
    for (const engine::GradientPtr& g : data->Gradients) s += (g ? Hex(g->Evaluate(0)) : "none") + " ";
    return s;
  };
  // Keys: blue-green −1.333, magenta-yellow −1.167, grey −1, red-green 0, yellow-blue 0.167.
  data->SortGradientsByLowestHue();
  EXPECT_EQ(order(), "0000FF FF0080 808080 FF0000 FFFF00 none ");
  // Descending by the same key, the lowest hue.
  data->SortGradientsByHighestHue();
  // This is not simply the earlier order backwards: the empty entry stays last in both directions.
  EXPECT_EQ(order(), "FFFF00 FF0000 808080 FF0080 0000FF none ");
}

// ---- Preview grid ----

struct PreviewCase {
  const char* name;
  int gradients;
  const char* positions;
  float orthographicSize;
};

// The camera is reached through a `CameraManager`, so both are made before the display is asked
// for.
class GradientToolsPreviewTest : public GradientToolsTest, public ::testing::WithParamInterface<PreviewCase> {
 protected:
  void SetUp() override {
    engine::GameObject* go = Make("Camera");
    camera = go->AddComponent<engine::Camera>();
    go->AddComponent<CameraManager>()->Camera = camera;
  }
  engine::Camera* camera = nullptr;
};

TEST_P(GradientToolsPreviewTest, LaysTheGridOutFromTheTopRowAndFramesIt) {
  const PreviewCase& c = GetParam();
  std::vector<engine::GradientPtr> gradients;
  for (int i = 0; i < c.gradients; ++i)
    gradients.push_back(GradientUtilityZyr::GradFromColors(Color::red(), Color(0, 0, i / 10.0f, 1)));
  // Nothing in the scene holds a display yet; asking for the instance creates it, on an object
  // with the name of its class.
  engine::Ref<CustomGradientLRDisplay> display = CustomGradientLRDisplay::Instance();
  ASSERT_TRUE(display);
  EXPECT_EQ(display->gameObject()->name(), "CustomGradientLRDisplay");
  display->PreviewGradientsInScene(gradients);
  std::string positions;
  engine::Transform* root = display->transform();
  // Asserted before the loop, which uses the child's number as an index into `gradients`. With no
  // gradients the root stays without children and the loop does not run.
  ASSERT_EQ(root->childCount(), c.gradients);
  for (int i = 0; i < root->childCount(); ++i) {
    const engine::Vector3 p = root->GetChild(i)->position();
    char text[32];
    // `%g` leaves out trailing zeros, which keeps the expected texts short: -1.5 and 0 rather than
    // -1.500000 and 0.000000.
    std::snprintf(text, sizeof text, "(%g,%g) ", p.x, p.y);
    positions += text;
    auto* line = root->GetChild(i)->GetComponent<engine::LineRenderer>();
    EXPECT_EQ(*line->colorGradient(), *gradients[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(positions, c.positions);
  EXPECT_TRUE(camera->orthographic());
  EXPECT_FLOAT_EQ(camera->orthographicSize(), c.orthographicSize);
  EXPECT_EQ(camera->backgroundColor(), Color::black());
  EXPECT_EQ(camera->clearFlags(), engine::CameraClearFlags::SolidColor);
  EXPECT_EQ(Problems(), "");
}

// Places are 1.5 apart and filled from left to right, top row first. Five gradients need three
// columns and are laid out as in the full 3 by 3 grid: the first row is at y = 1.5, the second at
// 0, and the bottom row stays empty. That is why five and nine share the view size 2.5. With no
// gradients the size is 0 and no problem is logged.
INSTANTIATE_TEST_SUITE_P(
    GradientTools, GradientToolsPreviewTest,
    ::testing::Values(PreviewCase{"None", 0, "", 0.0f}, PreviewCase{"One", 1, "(0,0) ", 1.0f},
                      PreviewCase{"Five", 5, "(-1.5,1.5) (0,1.5) (1.5,1.5) (-1.5,0) (0,0) ", 2.5f},
                      PreviewCase{"Nine", 9,
                                  "(-1.5,1.5) (0,1.5) (1.5,1.5) (-1.5,0) (0,0) (1.5,0) (-1.5,-1.5) (0,-1.5) "
                                  "(1.5,-1.5) ",
                                  2.5f}),
    [](const ::testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.name); });

TEST_F(GradientToolsTest, APreviewWithManyKeysGetsOnePointPerKeyAndTheDisplayEndsCleanly) {
  engine::Ref<CustomGradientLRDisplay> display = CustomGradientLRDisplay::Instance();
  // Asking again returns the same display and does not make a second one.
  EXPECT_EQ(CustomGradientLRDisplay::Instance(), display);
  display->PreviewGradientsInScene(
      {Keys({{Color::red(), 0.0f}, {Color::green(), 0.9f}, {Color::blue(), 1.0f}}),
       GradientUtilityZyr::GradFromColors(Color::red(), Color::blue())});
  auto* three = display->transform()->GetChild(0)->GetComponent<engine::LineRenderer>();
  auto* two = display->transform()->GetChild(1)->GetComponent<engine::LineRenderer>();
  // Evenly spaced, whatever the key times; a two-key gradient keeps the template's points.
  ASSERT_EQ(three->positionCount(), 3);
  // The three points run from -0.5 to 0.5 in steps of 0.5, so the middle one is at 0. Placed by
  // its key time of 0.9 it would be at 0.4.
  EXPECT_EQ(three->GetPosition(1), engine::Vector3(0, 0, 0));
  EXPECT_EQ(three->GetPosition(2), engine::Vector3(0, 0.5f, 0));
  EXPECT_EQ(two->positionCount(), 2);
  EXPECT_EQ(two->GetPosition(0), engine::Vector3(0, -0.5f, 0));
  // No camera manager here: the grid is built and the view left alone.
  EXPECT_EQ(log->Texts(LogLevel::Warning),
            std::vector<std::string>{
                "CustomGradientLRDisplay - no camera of CameraManager; the view is left as it is"});
  // Clearing ends the display itself and not only its lines. The reference is empty after the
  // step, and the next request for the instance makes a new display.
  display->ClearPreview();
  Step();
  EXPECT_FALSE(display);
  EXPECT_EQ(log->Texts(LogLevel::Info), std::vector<std::string>{"OnDestroy CustomGradientLRDisplay"});
  engine::Ref<CustomGradientLRDisplay> next = CustomGradientLRDisplay::Instance();
  EXPECT_TRUE(next);
}

TEST_F(GradientToolsTest, MissingResourcesAreOneErrorAndNothingIsBuilt) {
  // The value is copied into a string before the variable is changed, because the pointer from
  // `getenv` may no longer be valid after `setenv`.
  const std::string saved = std::getenv("HC_CONTENT_DIR") ? std::getenv("HC_CONTENT_DIR") : "";
  // The content folder now points to the test's temporary folder, where neither resource can be
  // found.
  setenv("HC_CONTENT_DIR", temp.path().c_str(), 1);
  engine::Ref<CustomGradientLRDisplay> display = CustomGradientLRDisplay::Instance();
  display->PreviewGradientsInScene({engine::Gradient::Create()});
  // The results are kept in locals so that the variable can be restored before they are checked.
  // It belongs to the whole process, and other tests here need the shipped resources.
  const int children = display->transform()->childCount();
  const bool settings = static_cast<bool>(TextureCreationSettings::Instance());
  if (saved.empty()) {
    unsetenv("HC_CONTENT_DIR");
  } else {
    setenv("HC_CONTENT_DIR", saved.c_str(), 1);
  }
  EXPECT_EQ(children, 0);
  EXPECT_FALSE(settings);
  // One error for each missing resource, and no further one from the display, which gives up the
  // grid without trying to build lines.
  EXPECT_EQ(log->Texts(LogLevel::Error),
            (std::vector<std::string>{
                "CustomGradientPreviewData - the resource \"CustomGradientPreviewData\" is missing or not a "
                "CustomGradientPreviewData",
                "TextureCreationSettings - the resource \"TextureCreationSettings\" is missing or not a "
                "TextureCreationSettings"}));
}

// ---- The gradient texture ----

TEST_F(GradientToolsTest, TheShippedSettingsMakeAOneBy512ClampedTextureWithoutMips) {
  engine::Ref<TextureCreationSettings> settings = TextureCreationSettings::Instance();
  ASSERT_TRUE(settings);
  // A second request returns the same settings object.
  EXPECT_EQ(TextureCreationSettings::Instance(), settings);
  engine::Texture2D* texture =
      settings->GenerateTextureFromGradient(GradientUtilityZyr::GradFromColors(Color::red(), Color::blue()));
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 1);
  EXPECT_EQ(texture->height(), 512);
  EXPECT_EQ(texture->wrapMode(), engine::TextureWrapMode::Clamp);
  EXPECT_EQ(texture->mipmapCount(), 1);
  // One column: the gradient's start colour in every row.
  EXPECT_EQ(Hex(texture->GetPixel(0, 0)), "FF0000");
  // The gradient does not run along the height: the last row is still red and the blue end appears
  // nowhere.
  EXPECT_EQ(Hex(texture->GetPixel(0, 511)), "FF0000");
  EXPECT_EQ(Problems(), "");
}

TEST_F(GradientToolsTest, AGradientTextureOfABadSizeOrWithoutGradientIsAnError) {
  // The test makes its own settings asset, so the heights it sets do not reach the shared instance
  // that other tests use.
  auto* settings = engine::CreateAsset<TextureCreationSettings>("Settings");
  const int before = RenderCounters::LiveTextures();
  settings->GradientToTextureHeight = 0;
  EXPECT_EQ(settings->GenerateTextureFromGradient(engine::Gradient::Create()), nullptr);
  settings->GradientToTextureHeight = 100000;
  EXPECT_EQ(settings->GenerateTextureFromGradient(engine::Gradient::Create()), nullptr);
  // The height is valid again, so the missing gradient is the only reason left for the refusal.
  settings->GradientToTextureHeight = 4;
  EXPECT_EQ(settings->GenerateTextureFromGradient(nullptr), nullptr);
  // A refused request must not leave a half-made texture behind, so the count is taken over all
  // three attempts.
  EXPECT_EQ(RenderCounters::LiveTextures(), before);
  EXPECT_EQ(
      log->Texts(LogLevel::Error),
      (std::vector<std::string>{"TextureCreationSettings - a texture of 1 x 0 pixels is outside 1 to 16384 a "
                                "side; no texture is made",
                                "TextureCreationSettings - a texture of 1 x 100000 pixels is outside 1 to "
                                "16384 a side; no texture is "
                                "made",
                                "TextureCreationSettings - no gradient was given; no texture is made"}));
}

}  // namespace
