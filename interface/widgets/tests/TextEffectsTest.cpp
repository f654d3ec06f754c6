// The glyph wave on a laid-out rich text (phases, skipped spaces, corners about each centre, real
// time), the normalised font size and the font-size scaler.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "interface/widgets/GlyphonTextSizeNormalizedController.h"
#include "interface/widgets/ScaleGlyphonTextFontSize.h"
#include "interface/widgets/TextAnimationIncrease.h"

namespace {

constexpr float kPi = 3.14159265f;

class TextEffectsTest : public engine::testing::EngineTest {
 protected:
  engine::RichText* MakeText(const std::string& text, engine::GameObject** object = nullptr) {
    engine::GameObject* canvas = Make("Canvas");
    engine::RectTransform::Ensure(canvas);
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* go = Make("Text", canvas->transform());
    engine::RectTransform::Ensure(go)->set_sizeDelta({1000, 200});
    auto* rich = go->AddComponent<engine::RichText>();
    rich->set_text(text);
    rich->set_fontSize(40);
    if (object) *object = go;
    return rich;
  }
  static engine::Vector3 Centre(const engine::GlyphQuad& g) {
    return (g.bottomLeft + g.topLeft + g.topRight + g.bottomRight) * 0.25f;
  }
  // Each corner of `after` must be the same corner of `before` scaled by `f` about the glyph's centre.
  static void ExpectScaled(const engine::GlyphQuad& before, const engine::GlyphQuad& after, float f) {
    const engine::Vector3 c = Centre(before);
    const engine::Vector3 pairs[4][2] = {{before.bottomLeft, after.bottomLeft},
                                         {before.topLeft, after.topLeft},
                                         {before.topRight, after.topRight},
                                         {before.bottomRight, after.bottomRight}};
    for (const auto& [v, moved] : pairs) {
      const engine::Vector3 expected = c + (v - c) * f;
      EXPECT_NEAR(moved.x, expected.x, 1e-3f) << "glyph " << before.index << " factor " << f;
      EXPECT_NEAR(moved.y, expected.y, 1e-3f) << "glyph " << before.index << " factor " << f;
    }
  }
};

TEST_F(TextEffectsTest, SpacesAreSkippedButKeepTheirPlaceInTheWave) {
  engine::RichText* text = MakeText("ab cd");
  text->ForceMeshUpdate();
  const std::vector<engine::GlyphQuad> laidOut = text->glyphs();
  ASSERT_EQ(laidOut.size(), 5u);
  ASSERT_GT(laidOut[0].topRight.x - laidOut[0].topLeft.x, 1.0f);  // real ink boxes

  auto* wave = text->gameObject()->AddComponent<TextAnimationIncrease>();
  wave->TextComponent = engine::Ref<engine::RichText>(text);
  wave->WaveSize = kPi;  // one half-turn per character: factors alternate 2.5 and −0.5
  wave->Frequency = 0.0f;
  wave->ApplyWave(0.0f);
  const std::vector<engine::GlyphQuad>& moved = text->glyphs();
  // 'c' is character 3: had the space not counted, it would take 'b''s successor phase (2.5).
  const float factors[] = {2.5f, -0.5f, 0.0f, -0.5f, 2.5f};
  for (int i : {0, 1, 3, 4}) ExpectScaled(laidOut[i], moved[i], factors[i]);
  EXPECT_EQ(moved[2].topLeft, laidOut[2].topLeft);     // the space untouched
  EXPECT_LT(moved[1].topRight.x, moved[1].topLeft.x);  // a negative factor mirrors the glyph
}

TEST_F(TextEffectsTest, EachFrameStartsFromAFreshLayoutAndRunsOnRealTime) {
  engine::RichText* text = MakeText("wave");
  text->ForceMeshUpdate();
  const std::vector<engine::GlyphQuad> laidOut = text->glyphs();
  auto* wave = text->gameObject()->AddComponent<TextAnimationIncrease>();
  wave->TextComponent = engine::Ref<engine::RichText>(text);
  engine::Time::set_timeScale(0.0f);
  for (int frame = 0; frame < 3; ++frame) {
    Step(0.1f);
    const float now = engine::Time::realtimeSinceStartup();
    for (std::size_t i = 0; i < laidOut.size(); ++i) {
      const float f =
          std::cos(now * wave->Frequency + wave->WaveSize * static_cast<float>(i)) * wave->Amplitude +
          wave->BaseSize;
      ExpectScaled(laidOut[i], text->glyphs()[i], f);  // not compounded on the last frame's quads
    }
  }
  EXPECT_EQ(Problems(), "");
}

TEST_F(TextEffectsTest, TheNormalisedSizeSpansTheRangeByTheCurve) {
  struct Case {
    float t;
    float size;
  };
  const Case cases[] = {{0.0f, 50.0f}, {1.0f, 75.0f}, {0.5f, 62.5f}};
  for (const Case& c : cases) {
    engine::GameObject* go = nullptr;
    MakeText("size", &go);
    auto* controller = go->AddComponent<GlyphonTextSizeNormalizedController>();
    ASSERT_TRUE(controller->Text);                         // the text on its object, when placed
    EXPECT_FLOAT_EQ(controller->Text->fontSize(), 50.0f);  // the value on enable was applied
    controller->UpdateValueByNormalizedFactor(c.t);
    EXPECT_FLOAT_EQ(controller->Text->fontSize(), c.size) << c.t;
  }
}

TEST_F(TextEffectsTest, ScaleMultipliesTheSizeTakenAtEnable) {
  engine::GameObject* go = nullptr;
  engine::RichText* text = MakeText("scale", &go);
  go->SetActive(false);
  auto* scaler = go->AddComponent<ScaleGlyphonTextFontSize>();
  scaler->Text = engine::Ref<engine::RichText>(text);
  go->SetActive(true);
  scaler->Scale(2.0f);
  EXPECT_FLOAT_EQ(text->fontSize(), 80.0f);
  text->set_fontSize(30.0f);
  scaler->set_enabled(false);
  scaler->set_enabled(true);
  scaler->FontSizeFactor = 1.5f;
  scaler->Scale(2.0f);
  EXPECT_FLOAT_EQ(text->fontSize(), 90.0f);
}

}  // namespace
