// The evolution runner's release add-ons: the offer chosen by the level label, the offers' grants
// and their rewarded results, the end screen's pictures by reached stage, the progress canvas hider.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/states/State.h"
#include "engine/object/Destroy.h"
#include "engine/render/Texture2D.h"
#include "engine/sdk/ScriptedChannelSdk.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shipped/evolution_runner/FerrowakeLevelData.h"
#include "shipped/evolution_runner/FerrowakePlayerEvolutionController.h"
#include "shipped/evolution_runner/FerrowakeReleaseAddOns.h"

namespace {

using engine::testing::Trace;
using engine::testing::TraceText;

// One row: the label text, which of the three objects must be active afterwards, and the exact
// problem text. A rejected label activates none of them, not even the guide.
struct OfferCase {
  const char* label;
  bool ape, frog, guide;
  std::string problems;
};
void PrintTo(const OfferCase& c, std::ostream* os) { *os << '"' << c.label << '"'; }

// Fixture for the starter that reads the level label and opens either an offer or the guide. The
// three objects are made with the fixture; the starter itself waits for MakeStarter, since the
// label differs from test to test.
class EvolutionRunnerOffers : public engine::testing::EngineTest {
 protected:
  engine::GameObject* ape = Make("GetApe");
  engine::GameObject* frog = Make("GetFrog");
  engine::GameObject* guide = Make("Guide");
  engine::RichText* label = nullptr;
  GameStart* start = nullptr;

  // Builds the label under a canvas and wires the starter to it. No step is run here, so a test
  // can either call ShowAds itself or let the starter's own timing do it.
  void MakeStarter(const std::string& text) {
    // All three begin hidden, so one found active later was opened by the starter.
    for (auto* o : {ape, frog, guide}) o->SetActive(false);
    auto* canvas = Make("Canvas");
    canvas->AddComponent<engine::Canvas>();
    label = engine::RectTransform::Ensure(Make("Level", canvas->transform()))
                ->gameObject()
                ->AddComponent<engine::RichText>();
    label->set_text(text);
    start = Make("Starter")->AddComponent<GameStart>();
    start->levelText = engine::Ref<engine::RichText>(label);
    start->getApe = engine::Ref<engine::GameObject>(ape);
    start->getFrog = engine::Ref<engine::GameObject>(frog);
    start->guideCanvas = engine::Ref<engine::GameObject>(guide);
  }
};

class EvolutionRunnerOfferByLabel : public EvolutionRunnerOffers,
                                    public ::testing::WithParamInterface<OfferCase> {};

TEST_P(EvolutionRunnerOfferByLabel, PicksTheOfferOrTheGuide) {
  const OfferCase& c = GetParam();
  MakeStarter(c.label);
  // Called directly, with no frames stepped, so the choice is tested apart from the half-second
  // delay.
  start->ShowAds();
  EXPECT_EQ(ape->activeSelf(), c.ape);
  EXPECT_EQ(frog->activeSelf(), c.frog);
  EXPECT_EQ(guide->activeSelf(), c.guide);
  EXPECT_EQ(Problems(), c.problems);
}

// The rows fit a rule of multiples: of 5 for the ape, otherwise of 3 for the frog, otherwise the
// guide. 15 and 30 are multiples of both and give the ape, so the order of the checks matters. The
// whole label must be plain digits that fit the number type: "12a" is not read as 12, a sign is
// refused, and 99999999999 is beyond a 32-bit integer.
const OfferCase kOfferCases[] = {
    {"5", true, false, false, ""},
    {"6", false, true, false, ""},
    {"30", true, false, false, ""},
    {"1", false, false, true, ""},
    {"15", true, false, false, ""},
    {"12a", false, false, false,
     "GameStart - the level label \"12a\" is not a plain number; no offer is chosen\n"},
    {"", false, false, false, "GameStart - the level label \"\" is not a plain number; no offer is chosen\n"},
    {"-3", false, false, false,
     "GameStart - the level label \"-3\" is not a plain number; no offer is chosen\n"},
    {"99999999999", false, false, false,
     "GameStart - the level label \"99999999999\" is not a plain number; no offer is chosen\n"},
};
INSTANTIATE_TEST_SUITE_P(Labels, EvolutionRunnerOfferByLabel, ::testing::ValuesIn(kOfferCases));

// Separates the two moments of the start: the first step asks for the banner while the offer is
// still hidden, and the offer appears once the delay has passed. 9 is a multiple of 3 but not of
// 5, so the frog is the one to expect.
TEST_F(EvolutionRunnerOffers, TheStarterShowsTheBannerAtOnceAndEntersItsStateHalfASecondLater) {
  MakeStarter("9");  // no state set: said once, the offer is still chosen
  sdk().requests.clear();
  Step();
  EXPECT_EQ(sdk().RequestsText(), "ShowBanner(0)");
  EXPECT_FALSE(frog->activeSelf());
  StepSeconds(0.6f);
  EXPECT_TRUE(frog->activeSelf());
  EXPECT_FALSE(guide->activeSelf());
  // Chosen once: a later label does not choose again.
  label->set_text("10");
  StepSeconds(1.0f);
  EXPECT_FALSE(ape->activeSelf());
  EXPECT_EQ(Problems(), "GameStart - gameState is not set; no state is entered\n");
}

// The hider acts only in the evolution scene, and the test runs outside it. The guide opening for
// label 1 confirms that enough time passed for the delayed start to happen.
TEST_F(EvolutionRunnerOffers, OutsideTheEvolutionSceneTheProgressCanvasStays) {
  // Despite its name this object starts active, so the check would notice if it were hidden.
  auto* progress = Make("Progress Canvas (initially inactive) (1)");
  Make("Hider")->AddComponent<HideSlider>();
  MakeStarter("1");
  StepSeconds(0.6f);
  EXPECT_TRUE(progress->activeSelf());
  EXPECT_TRUE(guide->activeSelf());
}

// Fixture for the two offers. Each has an offer object and a model object that go away together
// when the offer is granted. A grant is seen through the evolution controller's offset text, the
// one event traced here.
class EvolutionRunnerGrants : public engine::testing::EngineTest {
 protected:
  FerrowakePlayerEvolutionController* evo = nullptr;
  UpdateModel* model = nullptr;
  engine::GameObject* getApe = Make("GetApe");
  engine::GameObject* apeModel = Make("ApeModel");
  engine::GameObject* getFrog = Make("GetFrog");
  engine::GameObject* frogModel = Make("FrogModel");

  void SetUp() override {
    // With 50 pickups per stage, even the largest grant, 10 + 10 = 20, stays within stage 0.
    Make("LevelData")->AddComponent<FerrowakeLevelData>()->EvolutionDataList = {
        {"Egg", 50}, {"Frog", 50}, {"Ape", 50}};
    evo = Make("Player")->AddComponent<FerrowakePlayerEvolutionController>();
    evo->Setup();
    evo->OnOffsetApplied.AddListener([](const std::string& text) { Trace("Text(" + text + ")"); });
    model = Make("Offers")->AddComponent<UpdateModel>();
    model->getApe = engine::Ref<engine::GameObject>(getApe);
    model->apeModel = engine::Ref<engine::GameObject>(apeModel);
    model->getFrog = engine::Ref<engine::GameObject>(getFrog);
    model->frogModel = engine::Ref<engine::GameObject>(frogModel);
    TraceText(true);
  }
};

// The frog offer needs no video, so the grant is complete when the call returns and no frame is
// stepped. The ape offer must remain untouched.
TEST_F(EvolutionRunnerGrants, TheFreeOfferGivesOnePlusTenAndGoes) {
  EXPECT_EQ(UpdateModel::instance().get(), model);
  model->GetFrogModel();
  EXPECT_EQ(TraceText(), "Text(+10)");
  EXPECT_FALSE(getFrog->activeSelf());
  EXPECT_FALSE(frogModel->activeSelf());
  EXPECT_TRUE(getApe->activeSelf());
  EXPECT_EQ(Problems(), "");
}

// One row: the result code the scripted video answers with, the offset texts it must lead to, and
// whether the offer is still there afterwards.
struct RewardCase {
  const char* code;
  std::string trace;
  bool offerStays;
};
void PrintTo(const RewardCase& c, std::ostream* os) { *os << '"' << c.code << '"'; }
class EvolutionRunnerRewardResult : public EvolutionRunnerGrants,
                                    public ::testing::WithParamInterface<RewardCase> {};

// The grant hangs on the video's result, not on its being shown: both rows show the video, but
// just code "1" pays out, as two separate +10 offsets rather than one of +20. With "0" the offer
// stays and nothing is reported as a problem.
TEST_P(EvolutionRunnerRewardResult, OnlyAFullyWatchedVideoGivesTwoPlusTens) {
  const RewardCase& c = GetParam();
  // The answer has to be set before the offer is taken, because that call requests the video.
  sdk().rewardedCode = c.code;
  model->GetApeModel();
  // The result arrives on a later frame, so nothing can be checked straight after the call.
  StepFrames(3);
  EXPECT_EQ(sdk().ShownText(), "Rewarded");
  EXPECT_EQ(TraceText(), c.trace);
  EXPECT_EQ(getApe->activeSelf(), c.offerStays);
  EXPECT_EQ(apeModel->activeSelf(), c.offerStays);
  EXPECT_EQ(Problems(), "");
}
const RewardCase kRewardCases[] = {
    {"1", "Text(+10) Text(+10)", false},
    {"0", "", true},
};
INSTANTIATE_TEST_SUITE_P(Codes, EvolutionRunnerRewardResult, ::testing::ValuesIn(kRewardCases));

// The video outlives the object that asked for it. The late answer is a full reward and the
// evolution controller is still alive, so the empty trace means the callback noticed that its
// owner was gone.
TEST_F(EvolutionRunnerGrants, ARewardAfterTheOffersAreGoneCallsNothing) {
  // Holds the answer back until AnswerRewarded, which leaves time to destroy the offers in
  // between.
  sdk().withholdRewarded = true;
  model->GetApeModel();
  StepFrames(2);
  // Immediate destruction, so the owner is certainly gone before the answer is given.
  engine::DestroyImmediate(model->gameObject());
  sdk().AnswerRewarded("1");
  StepFrames(2);
  EXPECT_EQ(TraceText(), "");
  EXPECT_TRUE(getApe->activeSelf());
  EXPECT_EQ(Problems(), "");
}

// An offer is used up only if it could be granted. With no evolution controller the call reports
// that and leaves the offer on screen.
TEST_F(EvolutionRunnerGrants, WithoutALevelInPlayTheOfferGivesNothingAndStays) {
  engine::DestroyImmediate(evo->gameObject());
  model->GetFrogModel();
  EXPECT_TRUE(getFrog->activeSelf());
  EXPECT_EQ(Problems(), "UpdateModel - no evolution controller in play; the offer gives nothing\n");
}

// One row: the reached stage, which of the two canvases shows, and what the three images hold
// afterwards.
struct SpriteCase {
  int number;
  bool show;
  // Index into the end/more arrays each image shows afterwards; -1 for its first picture.
  int end, more, other;
  // True if `other` is resized to its picture's own size, false if it keeps the size it was given.
  bool otherNative;
};
void PrintTo(const SpriteCase& c, std::ostream* os) { *os << "stage " << c.number; }

// Fixture with five end and five more pictures. Both parameterised tests below use it, so each row
// runs once with full arrays and once with short ones.
class EvolutionRunnerEndScreen : public engine::testing::EngineTest,
                                 public ::testing::WithParamInterface<SpriteCase> {
 protected:
  GameOverShow* show = nullptr;
  engine::GameObject* showCanvas = Make("ShowCanvas");
  engine::GameObject* otherCanvas = Make("OtherCanvas");
  engine::Sprite* first = nullptr;

  // Each picture gets its own width, 1 for the first, 10 to 14 for end and 20 to 24 for more. None
  // of them is 7, the width the images start with, so a resize to the picture's size always shows.
  engine::Sprite* MakeSprite(int width) {
    return engine::Sprite::Create(engine::Texture2D::Create(width, 10), engine::Rect(0, 0, width, 10));
  }
  engine::Image* MakeImage(const char* name, engine::Transform* parent) {
    auto* rt = engine::RectTransform::Ensure(Make(name, parent));
    rt->set_sizeDelta(engine::Vector2(7, 7));
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->set_sprite(first);
    return image;
  }
  void SetUp() override {
    first = MakeSprite(1);
    auto* canvas = Make("Canvas");
    canvas->AddComponent<engine::Canvas>();
    show = Make("End")->AddComponent<GameOverShow>();
    show->end = engine::Ref<engine::Image>(MakeImage("end", canvas->transform()));
    show->more = engine::Ref<engine::Image>(MakeImage("more", canvas->transform()));
    show->other = engine::Ref<engine::Image>(MakeImage("other", canvas->transform()));
    for (int i = 0; i < 5; ++i) {
      show->endSprites.emplace_back(MakeSprite(10 + i));
      show->moreSprites.emplace_back(MakeSprite(20 + i));
    }
    show->showCanvas = engine::Ref<engine::GameObject>(showCanvas);
    show->otherCanvas = engine::Ref<engine::GameObject>(otherCanvas);
  }
  // Turns a row's index into the expected picture, with a negative index standing for the one the
  // image began with.
  engine::Sprite* EndAt(int i) { return i < 0 ? first : show->endSprites[static_cast<std::size_t>(i)].get(); }
  engine::Sprite* MoreAt(int i) {
    return i < 0 ? first : show->moreSprites[static_cast<std::size_t>(i)].get();
  }
};

TEST_P(EvolutionRunnerEndScreen, ShowsThePicturesOfTheReachedStage) {
  const SpriteCase& c = GetParam();
  EXPECT_EQ(GameOverShow::instance().get(), show);
  show->GetShowSprite(c.number);
  EXPECT_EQ(showCanvas->activeSelf(), c.show);
  EXPECT_EQ(otherCanvas->activeSelf(), !c.show);
  EXPECT_EQ(show->end->sprite(), EndAt(c.end));
  EXPECT_EQ(show->more->sprite(), MoreAt(c.more));
  // `other` shows a more picture at stage 0 and an end picture from stage 5 on.
  engine::Sprite* otherSprite = c.number <= 0 ? MoreAt(c.other) : EndAt(c.other);
  EXPECT_EQ(show->other->sprite(), otherSprite);
  const float otherWidth = show->other->rectTransform()->sizeDelta().x;
  if (c.otherNative)
    EXPECT_NE(otherWidth, 7.0f);
  else
    EXPECT_EQ(otherWidth, 7.0f);
  EXPECT_EQ(Problems(), "");
}
// Stages 1 to 4 use the show canvas, with end picture n-1 and more picture n: stage 3 gives 2 and
// 3. Outside that range the other canvas shows instead and the numbers are clamped: -2 acts like 0
// and takes more picture 0, while 9 acts like 5 and takes end picture 4. Only the low side resizes
// `other`.
const SpriteCase kSpriteCases[] = {
    {0, false, -1, -1, 0, true},  {3, true, 2, 3, -1, false},   {5, false, -1, -1, 4, false},
    {-2, false, -1, -1, 0, true}, {9, false, -1, -1, 4, false},
};
INSTANTIATE_TEST_SUITE_P(Stages, EvolutionRunnerEndScreen, ::testing::ValuesIn(kSpriteCases));

// Two end pictures and no more pictures are too few for every row: stage 3 needs 3 and 4, stage 0
// needs more picture 0, and stage 5 needs end picture 4. The lengths must be checked before any
// image changes, otherwise stage 3 could end up half updated.
TEST_P(EvolutionRunnerEndScreen, AShortArrayIsOneErrorAndTheImagesKeepTheirPictures) {
  const SpriteCase& c = GetParam();
  show->endSprites.resize(2);
  show->moreSprites.clear();
  show->GetShowSprite(c.number);
  EXPECT_EQ(show->end->sprite(), first);
  EXPECT_EQ(show->more->sprite(), first);
  EXPECT_EQ(show->other->sprite(), first);
  const std::string problems = Problems();
  // Problems end with a line break, so counting the breaks counts the errors.
  EXPECT_EQ(std::count(problems.begin(), problems.end(), '\n'), 1) << problems;
  // The message carries the stage as it was passed in, so -2 is reported as -2 and not as the 0 it
  // is treated as.
  EXPECT_NE(problems.find("GameOverShow - stage " + std::to_string(c.number)), std::string::npos) << problems;
}

}  // namespace
