// Drawn-shape recognition: stroke input from a scripted pointer (spacing, direction filter, trigger
// area, automatic detection and clearing), rasterising (aspect, extent, Bresenham octants, padding),
// scoring (exact match, ties, the quit threshold), reference checks on load and every log text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/DataFile.h"
#include "engine/data/Resources.h"
#include "engine/input/Screen.h"
#include "engine/object/Transform.h"
#include "engine/physics/tests/PhysicsTestKit.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "levels/painting/ShapeRecognizeDataSO.h"
#include "levels/painting/ShapeRecognizeInputController.h"
#include "levels/painting/ShapeRecognizeTextureController.h"
#include "levels/painting/ShapeRecognizeViews.h"

namespace {

using engine::Vector2;

// Shape recognition is exercised from two ends: scripted presses, moves and lifts that pass
// through the input controller, and strokes or masks written straight into the recogniser. Both
// controllers sit on one object and are joined by InputController, so a finished stroke can travel
// from pointer to mask to score. Each outcome lands in `results`, as the matched name or as
// "fail". References are built from asset text, so the checks made on loading run on them too.
// Step() runs the start-up of the components, so a setting that start-up checks has to be in place
// before it.
class ShapeRecognizeTest : public engine::testing::PhysicsTest {
 protected:
  ShapeRecognizeInputController* input = nullptr;
  ShapeRecognizeTextureController* recogniser = nullptr;
  std::vector<std::string> results;

  void SetUp() override {
    // A width of 1000 makes the 2% point spacing come to 20 pixels, the figure the spacing test
    // relies on.
    engine::Screen::SetResolution(1000, 2000);
    engine::GameObject* go = Make("Shapes");
    input = go->AddComponent<ShapeRecognizeInputController>();
    recogniser = go->AddComponent<ShapeRecognizeTextureController>();
    recogniser->InputController = input;
    // Both outcomes go into one list, so a test can check their order and that no extra one was
    // raised.
    recogniser->OnMeasureFinishSuccess.AddListener([this](std::string name) { results.push_back(name); });
    recogniser->OnMeasureFinishFail.AddListener([this] { results.push_back("fail"); });
  }
  // The member `input` hides the base fixture's function of the same name, so the scripted pointer
  // has to be reached by its qualified name.
  engine::ScriptedInput& feed() { return engine::testing::EngineTest::input(); }
  // Runs one frame with the pointer scripted for it.
  void Press(Vector2 at) {
    // The event is stamped one ahead of Now() so that it is due in the step Frame() runs next.
    feed().MousePressAt(feed().Now() + 1, 0, at);
    Frame();
  }
  void Move(Vector2 at) {
    feed().MouseMoveAt(feed().Now() + 1, at);
    Frame();
  }
  void Lift() {
    feed().MouseReleaseAt(feed().Now() + 1, 0);
    Frame();
  }
  // The step comes first because it moves the scripted pointer on; CustomUpdate() then reads the
  // new state. In the other order each event would be seen a frame late.
  void Frame() {
    Step();
    input->CustomUpdate();
  }
  // Needs at least one point, since front() of an empty list is undefined. A single point gives a
  // press and a lift with no move between them.
  void Stroke(const std::vector<Vector2>& points) {
    Press(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) Move(points[i]);
    Lift();
  }
  // A reference from asset text, as the data layer loads it.
  ShapeRecognizeDataSO* Reference(const std::string& name, const std::vector<int>& pixels, int pixelCount) {
    // The pixel count is passed apart from the pixels, so a test can build a reference whose
    // stored count disagrees with its data. The name goes into the text unescaped and must not
    // hold quotes.
    std::string list;
    for (int p : pixels) list += (list.empty() ? "" : ",") + std::to_string(p);
    const std::string text = R"({"$type": "ShapeRecognizeDataSO", "Name": ")" + name + R"(", "Pixels": [)" +
                             list + R"(], "PixelCount": )" + std::to_string(pixelCount) + "}";
    // The cast gives null when the text loads as nothing or as another type.
    return dynamic_cast<ShapeRecognizeDataSO*>(engine::DataFile::LoadAssetText(text, name + ".json", name));
  }
  // The mask as rows, top first.
  std::string Mask() const {
    const int n = recogniser->TextureSize;
    std::string out;
    // Row 0 of the mask is the bottom one and a texel's index is x + y * n, so y runs downwards to
    // print the top row first.
    for (int y = n - 1; y >= 0; --y) {
      for (int x = 0; x < n; ++x)
        out += recogniser->CurrentPixels[static_cast<std::size_t>(x + y * n)] ? '#' : '.';
      out += '\n';
    }
    return out;
  }
  // Widens the mask's bytes to the ints Reference() takes, which lets a drawn mask serve as a
  // reference.
  std::vector<int> MaskInts() const {
    return std::vector<int>(recogniser->CurrentPixels.begin(), recogniser->CurrentPixels.end());
  }
};

TEST_F(ShapeRecognizeTest, SpacingAndDirectionFilterDecideWhichPointsCount) {
  struct Row {
    const char* name;
    std::vector<Vector2> moves;  // after a press at (100, 100)
    std::size_t points;
  };
  // With a spacing of 20, a move of 19 is dropped and one of 20 is kept; upward, 2% of the height
  // would have been 40. For the row on rejected moves, (210, 180) turns about 83 degrees from the
  // stroke's direction and is dropped. The next point, (260, 110), is about 10 degrees off when
  // measured from (200, 100) and is kept; measured from the dropped point it would be about 54
  // degrees off.
  const Row rows[] = {
      {"under 2% of the width across", {{119, 100}}, 1},
      {"under 2% of the width upward (measured by the width too)", {{100, 119}}, 1},
      {"at 2%", {{120, 100}}, 2},
      {"the first segment is never filtered", {{100, 150}, {100, 200}}, 3},
      {"a turn of 45 degrees is rejected", {{150, 100}, {200, 100}, {250, 150}}, 3},
      {"rejected moves are measured from the last accepted point",
       {{150, 100}, {200, 100}, {210, 180}, {260, 110}},
       4},
      {"a turn within 30 degrees is taken", {{150, 100}, {200, 100}, {250, 120}}, 4},
  };
  Step();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Drops what the previous row left behind, so its finished stroke does not count towards this
    // one.
    input->Clear();
    Press(Vector2(100, 100));
    for (const Vector2& m : r.moves) Move(m);
    // Read before the lift, while the stroke is still open.
    EXPECT_EQ(input->CurrentPointList.size(), r.points);
    Lift();
  }
}

TEST_F(ShapeRecognizeTest, LeavingTheTriggerAreaEndsTheStrokeOnce) {
  // An orthographic camera over a trigger that covers the left half of the screen.
  engine::GameObject* camGo = Make("Camera");
  camGo->transform()->set_position(engine::Vector3(0, 0, -10));
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->set_orthographic(true);
  // The view is 5 units wide (orthographic size 5, aspect 0.5), so screen x 300 is world x -1 and
  // x 700 is world x 1. The box spans x from -10 to 0, which puts its edge at the middle of the
  // screen.
  Box("Area", engine::Vector3(-5, 0, 0), engine::Vector3(10, 100, 1), true);
  input->UseTriggerArea = true;
  input->TriggerAreaCamera = cam;
  // Keeps a detection, and the clear that follows it, from resetting the counts checked below.
  input->AutoDetectOnLastStrokeFinished = false;
  int finished = 0;
  input->OnStrokeFinished.AddListener([&finished](bool) { ++finished; });
  Step();
  Press(Vector2(100, 1000));
  // Stops here if the ray missed the area, because the checks below would then say nothing about
  // leaving it.
  ASSERT_TRUE(input->IsPressed);
  Move(Vector2(300, 1000));
  Move(Vector2(700, 1000));  // outside: the stroke ends here
  Move(Vector2(900, 1000));
  Move(Vector2(300, 1000));  // back inside while still held: no new points
  Lift();
  // Leaving the area has already ended the stroke, so the lift must not end it a second time. The
  // points kept are the ones at x 100 and x 300.
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(input->CurrentStrokeCount, 1);
  EXPECT_EQ(input->CurrentPointList.size(), 2u);
  Press(Vector2(800, 1000));
  EXPECT_FALSE(input->IsPressed) << "a press outside the area starts nothing";
}

TEST_F(ShapeRecognizeTest, LastStrokeDetectsAndClears) {
  recogniser->TextureSize = 4;
  recogniser->LogAllMeasurements = false;
  int calculations = 0, clears = 0;
  input->OnStrokeCalculate.AddListener([&calculations] { ++calculations; });
  input->OnClear.AddListener([&clears] { ++clears; });
  Step();
  clears = 0;  // the start's own clear
  // The first stroke is only counted; the second is the last one expected and starts the detection
  // without a call from the test.
  Stroke({{100, 100}, {200, 100}, {300, 100}});
  EXPECT_EQ(input->CurrentStrokeCount, 1);
  EXPECT_EQ(calculations, 0);
  Stroke({{100, 300}, {200, 300}});
  EXPECT_EQ(calculations, 1);
  EXPECT_EQ(clears, 1);
  EXPECT_EQ(input->CurrentStrokeCount, 0);
  EXPECT_EQ(Mask(), "....\n....\n....\n....\n") << "the clear after detection blanks the mask";
  // There is no reference to match, so the single detection ends in a fail, and the first stroke
  // adds no result of its own.
  EXPECT_EQ(results, std::vector<std::string>{"fail"});
}

TEST_F(ShapeRecognizeTest, NormalisationKeepsTheAspectAndTheSecondStrokesExtent) {
  recogniser->TextureSize = 8;
  recogniser->PixelPadding = 1;
  // The extents are 70 and 2, and both axes are divided by the larger. The end point becomes (1,
  // 0.03), which stays in the bottom row; scaling each axis by its own extent would have drawn a
  // diagonal.
  recogniser->_currentStrokeList = {{{10, 10}, {80, 12}}};
  recogniser->ProcessStrokes();
  EXPECT_EQ(Mask(), "........\n........\n........\n........\n........\n........\n........\n########\n");
  // The second stroke supplies both the lowest x and the highest y. The extents are 20 and 30, so
  // (0, 40) becomes (0, (40 - 10) / 30) = (0, 1). The list is normalised in place, which is why it
  // is set anew before each call.
  recogniser->_currentStrokeList = {{{10, 10}, {20, 20}}, {{0, 30}, {0, 40}}};
  recogniser->ProcessStrokes();
  EXPECT_EQ(recogniser->CurrentMin, Vector2(0, 10));
  EXPECT_EQ(recogniser->CurrentMax, Vector2(20, 40));
  EXPECT_EQ(recogniser->_currentStrokeList[1][1], Vector2(0, 1));
  // Two equal points have an extent of zero, which cannot be divided by.
  recogniser->_currentStrokeList = {{{5, 5}, {5, 5}}};
  recogniser->ProcessStrokes();
  EXPECT_EQ(recogniser->_currentStrokeList[0][1], Vector2(0, 0)) << "no extent lands at the corner";
  EXPECT_EQ(recogniser->CurrentPixels[0], 1);
}

TEST_F(ShapeRecognizeTest, BresenhamDrawsEveryOctantWithBothEnds) {
  recogniser->TextureSize = 16;
  // One pixel per plotted point, so the number of set pixels equals the number of steps on the
  // line.
  recogniser->PixelPadding = 1;
  struct Line {
    int x, y, x2, y2;
  };
  // The first eight lines leave (8, 8) in one octant each; the last two are the full diagonal and
  // a line of a single point.
  const Line lines[] = {{8, 8, 14, 10}, {8, 8, 10, 14}, {8, 8, 6, 14}, {8, 8, 2, 10},  {8, 8, 2, 6},
                        {8, 8, 6, 2},   {8, 8, 10, 2},  {8, 8, 14, 6}, {0, 0, 15, 15}, {3, 3, 3, 3}};
  for (const Line& l : lines) {
    SCOPED_TRACE(std::to_string(l.x2) + "," + std::to_string(l.y2));
    // Blanks the mask, otherwise the pixels of earlier lines would be counted again.
    recogniser->UpdatePixelArray(true);
    recogniser->BresenhamLine(l.x, l.y, l.x2, l.y2);
    int count = 0;
    for (std::uint8_t p : recogniser->CurrentPixels) count += p;
    // A line takes one pixel for each step along its longer axis, plus the start: (8, 8) to (14,
    // 10) gives max(6, 2) + 1 = 7.
    EXPECT_EQ(count, std::max(std::abs(l.x2 - l.x), std::abs(l.y2 - l.y)) + 1);
    EXPECT_EQ(recogniser->CurrentPixels[static_cast<std::size_t>(l.x + l.y * 16)], 1);
    EXPECT_EQ(recogniser->CurrentPixels[static_cast<std::size_t>(l.x2 + l.y2 * 16)], 1);
  }
  recogniser->PixelPadding = 2;
  recogniser->UpdatePixelArray(true);
  // Only the quarter of the stamp with x and y of zero or more lies inside the mask: 3 + 2 + 1
  // pixels.
  recogniser->SetPixel(0, 0);
  int count = 0;
  for (std::uint8_t p : recogniser->CurrentPixels) count += p;
  EXPECT_EQ(count, 6) << "the diamond is clipped at the corner";
}

TEST_F(ShapeRecognizeTest, ExactMatchScoresOneTiesKeepTheEarlierReference) {
  recogniser->TextureSize = 4;
  recogniser->PixelPadding = 1;
  Step();
  // The two strokes form an L of 4 + 4 pixels that share the corner, hence the pixel count of 7
  // given to the references.
  recogniser->_currentStrokeList = {{{0, 0}, {3, 0}}, {{0, 0}, {0, 3}}};
  recogniser->ProcessStrokes();
  const std::vector<int> drawn = MaskInts();
  recogniser->DataSOList = {Reference("First", drawn, 7), Reference("Second", drawn, 7)};
  std::vector<int> other(16, 0);
  other[15] = 1;
  recogniser->DataSOList.push_back(Reference("Corner", other, 1));
  // This normalises the strokes again. They already lie between 0 and 1, so the mask stays the
  // same as the one the references were made from.
  recogniser->OnStrokeCalculate();
  ASSERT_EQ(recogniser->Measures().size(), 3u);
  EXPECT_FLOAT_EQ(recogniser->Measures()[0], 1.0f);
  EXPECT_FLOAT_EQ(recogniser->Measures()[1], 1.0f);
  // A hit adds 1, a wrong pixel takes off 0.5, and the sum is divided by the reference's pixel
  // count. Here 7 stray pixels and 1 missed one give -4 / 1.
  EXPECT_FLOAT_EQ(recogniser->Measures()[2], -4.0f);
  EXPECT_EQ(results, std::vector<std::string>{"First"});
}

TEST_F(ShapeRecognizeTest, DefaultQuitThresholdIsTreatedAsAFullPassWithOneWarning) {
  recogniser->TextureSize = 4;
  recogniser->PixelPadding = 1;
  recogniser->LogAllMeasurements = recogniser->LogProcessingTime = false;
  std::vector<int> lShape(16, 0);
  // The bottom row is 0 to 3 and the left column goes on with 4, 8 and 12.
  for (int i : {0, 1, 2, 3, 4, 8, 12}) lShape[static_cast<std::size_t>(i)] = 1;
  recogniser->DataSOList = {Reference("L", lShape, 7)};
  Step();
  // Taken right after start-up, which is where the threshold is checked. The default of -0.2 would
  // put the limit at -0.5 × -0.2 × 16 = 1.6, above what a first hit can reach, so every reference
  // would be cut off at once.
  const auto warnings = log->Texts(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("QuitMeasureThresholdPercentage"), std::string::npos);
  EXPECT_NE(warnings[0].find("FalseNegativeMeasure"), std::string::npos);
  EXPECT_EQ(recogniser->QuitMeasureThresholdPercentage, -0.2f) << "stored values stay";
  recogniser->_currentStrokeList = {{{0, 3}, {0, 0}, {3, 0}}};
  recogniser->OnStrokeCalculate();
  EXPECT_EQ(results, std::vector<std::string>{"L"}) << "the default threshold rejected every drawing";

  // A negative quit threshold still cuts a bad reference short: sum stops at the first step at or below it.
  recogniser->QuitMeasureThresholdPercentage = 0.1f;  // q = -0.5 × 0.1 × 16 = -0.8
  std::vector<int> far(16, 0);
  far[15] = far[14] = far[11] = 1;
  recogniser->DataSOList = {Reference("Far", far, 3)};
  recogniser->_currentStrokeList = {{{0, 3}, {0, 0}, {3, 0}}};
  recogniser->OnStrokeCalculate();
  ASSERT_EQ(recogniser->Measures().size(), 1u);
  // Pixel 0 brings the sum to -0.5, still above -0.8, and pixel 1 brings it to -1, where scoring
  // stops; -1 is divided by 3 pixels. A full pass would have given -5 / 3.
  EXPECT_FLOAT_EQ(recogniser->Measures()[0], -1.0f / 3.0f) << "stopped after two stray pixels";
}

TEST_F(ShapeRecognizeTest, ReferencesAreCheckedWhenTheyLoad) {
  recogniser->TextureSize = 4;
  std::vector<int> pixels(16, 0);
  pixels[0] = pixels[5] = 1;
  log->Clear();
  // The stored count of 0 disagrees with the two set pixels, so loading recounts them and warns.
  ShapeRecognizeDataSO* stale = Reference("Stale", pixels, 0);
  ASSERT_NE(stale, nullptr);
  EXPECT_EQ(stale->PixelCount, 2);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u);
  // Nine entries cannot fill a 4 × 4 mask, and a reference without set pixels would make the score
  // divide by zero. Each causes one error at start-up.
  ShapeRecognizeDataSO* shortOne = Reference("Short", std::vector<int>(9, 1), 9);
  ShapeRecognizeDataSO* empty = Reference("Empty", std::vector<int>(16, 0), 0);
  recogniser->DataSOList = {shortOne, empty, stale};
  recogniser->LogAllMeasurements = recogniser->LogProcessingTime = false;
  recogniser->QuitMeasureThresholdPercentage = 0.0f;
  log->Clear();
  Step();
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 2u) << Problems();
  recogniser->_currentStrokeList = {{{0, 0}, {1, 1}}};
  recogniser->PixelPadding = 1;
  recogniser->OnStrokeCalculate();
  ASSERT_EQ(recogniser->Measures().size(), 1u) << "only the sound reference is scored";
  // The drawn diagonal sets pixels 0, 5, 10 and 15. Two hits and two strays give (2 - 1) / 2 =
  // 0.5.
  EXPECT_EQ(results, std::vector<std::string>{"Stale"});
}

TEST_F(ShapeRecognizeTest, EveryLogText) {
  recogniser->TextureSize = 4;
  recogniser->PixelPadding = 1;
  // With 0 there is no early stop, so the scores below cover the whole mask.
  recogniser->QuitMeasureThresholdPercentage = 0.0f;
  std::vector<int> a(16, 0), b(16, 0);
  a[0] = a[5] = a[10] = a[15] = 1;
  b[3] = 1;
  recogniser->DataSOList = {Reference("Diagonal", a, 4), Reference("Dot", b, 1)};
  Step();
  log->Clear();
  recogniser->OnStrokeCalculate();  // before any stroke: a zeroed mask is scored
  EXPECT_EQ(log->Texts(engine::LogLevel::Warning),
            (std::vector<std::string>{"No strokes", "OnMeasureFinishFail"}));
  // An empty mask misses every reference pixel: -2 / 4 for the diagonal and -0.5 / 1 for the dot.
  // The tie goes to index 0, but a negative best is still a fail.
  EXPECT_EQ(log->Texts(engine::LogLevel::Info),
            (std::vector<std::string>{"Processing time = 0.000ms",
                                      "Best measure: 0 shape=\"Diagonal\" file=\"Diagonal\"\nAll measures:\n"
                                      "[0] shape=\"Diagonal\" file = Diagonal\" measure=-0.5000\n"
                                      "[1] shape=\"Dot\" file = Dot\" measure=-0.5000"}));

  log->Clear();
  // The points are put in the input controller because OnStrokeFinished() takes the stroke from
  // there.
  input->CurrentPointList = {{1, 1}};
  recogniser->OnStrokeFinished(true);
  EXPECT_EQ(log->Texts(engine::LogLevel::Warning),
            std::vector<std::string>{"Stroke with < 2 points - ignored"});

  log->Clear();
  input->CurrentPointList = {{0, 0}, {30, 30}};
  recogniser->OnStrokeFinished(true);
  // Called by hand, as one stroke alone does not start a detection. The normalised stroke fills
  // the diagonal, which scores 4 / 4; against the dot it has 4 strays and 1 miss, or -2.5.
  recogniser->OnStrokeCalculate();
  EXPECT_EQ(log->Texts(engine::LogLevel::Warning), std::vector<std::string>{});
  ASSERT_EQ(log->Texts(engine::LogLevel::Info).size(), 2u);
  EXPECT_EQ(log->Texts(engine::LogLevel::Info)[1],
            "Best measure: 1 shape=\"Diagonal\" file=\"Diagonal\"\nAll measures:\n"
            "[0] shape=\"Diagonal\" file = Diagonal\" measure=1.0000\n"
            "[1] shape=\"Dot\" file = Dot\" measure=-2.5000");
  // The ignored stroke raised no result; only the two calculations did.
  EXPECT_EQ(results, (std::vector<std::string>{"fail", "Diagonal"}));
}

TEST_F(ShapeRecognizeTest, PreviewFollowsTheMaskAndItsSize) {
  recogniser->TextureSize = 4;
  engine::GameObject* viewGo = Make("View");
  auto* view = viewGo->AddComponent<ShapeRecognizeTextureView>();
  view->RawImage = viewGo->AddComponent<engine::RawImage>();
  view->TextureController = recogniser;
  Step();
  recogniser->OnClear();
  engine::Texture2D* first = recogniser->PreviewTexture();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(view->RawImage->texture(), first);
  EXPECT_EQ(first->filterMode(), engine::FilterMode::Point);
  // A blank mask shows as opaque black, not as transparent.
  EXPECT_EQ(first->texels()[0], engine::Color32(0, 0, 0, 255));
  recogniser->OnClear();
  EXPECT_EQ(recogniser->PreviewTexture(), first) << "kept while the size matches";
  // A changed size is picked up by the next clear, which has to make a new texture.
  recogniser->TextureSize = 6;
  recogniser->OnClear();
  EXPECT_EQ(recogniser->PreviewTexture()->width(), 6);
}

TEST_F(ShapeRecognizeTest, UnusableTextureSizeIsLoggedAndReplaced) {
  recogniser->TextureSize = 0;
  Step();
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
  recogniser->OnClear();
  // The replacement size is 16, so the mask holds 16 × 16 entries.
  EXPECT_EQ(recogniser->CurrentPixels.size(), 256u);
}

TEST_F(ShapeRecognizeTest, ShippedReferencesLoadCleanAndRecogniseTheirStrokes) {
  const auto refs = engine::Resources::LoadAll<ShapeRecognizeDataSO>("shapes");
  ASSERT_EQ(refs.size(), 2u);
  for (const auto& r : refs) recogniser->DataSOList.push_back(r);
  recogniser->LogAllMeasurements = recogniser->LogProcessingTime = false;
  Step();
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u) << Problems();
  struct Drawing {
    const char* expected;
    std::vector<std::vector<Vector2>> strokes;
  };
  // Coordinates are in screen pixels. The line strays by 7 over a width of 600, about 1% once
  // scaled, so it stays flat. The two strokes of the other shape end 20 pixels apart at the
  // bottom, so an exact meeting point is not needed.
  const Drawing drawings[] = {
      {"Line", {{{100, 500}, {400, 505}, {700, 498}}}},
      {"Vee", {{{100, 900}, {250, 600}, {400, 300}}, {{700, 900}, {550, 600}, {420, 300}}}},
  };
  for (const Drawing& d : drawings) {
    SCOPED_TRACE(d.expected);
    // Each drawing is judged on its own outcome.
    results.clear();
    recogniser->_currentStrokeList = d.strokes;
    recogniser->OnStrokeCalculate();
    EXPECT_EQ(results, std::vector<std::string>{d.expected});
  }
}

}  // namespace
