// AudioBridge and VibrationBridge heard together through a real level: what each event of the
// level plays and vibrates (win with all lives, with a life lost, without lives; the last life; two
// points by one set), and the sound bridge without its singleton.
#include "interface/progression/AudioBridge.h"

#include <gtest/gtest.h>

#include <functional>

#include "interface/progression/tests/FeedbackTestSupport.h"

namespace {

using feedback_testing::FeedbackSceneTest;
using feedback_testing::Haptics;
using feedback_testing::Played;

class AudioBridgeTest : public FeedbackSceneTest {};

// The act runs on the loaded level through the fixture. The two strings hold the complete expected
// logs in order, separated by spaces, so an extra event fails a case just as a missing one does.
struct RoadCase {
  const char* name;
  bool withLives;
  std::function<void(FeedbackSceneTest&)> act;
  const char* sounds;
  const char* haptics;
};

const RoadCase kRoadCases[] = {
    {"a win with 3 of 3 lives is perfect", true, [](FeedbackSceneTest& t) { t.manager->GameWon(); },
     "perfect", "Success"},
    {"a win with 2 of 3 lives is an ordinary win", true,
     [](FeedbackSceneTest& t) {
       // One of the three lives is gone before the win, so the win sounds as won and no longer as
       // perfect.
       t.lives->LoseALife();
       t.manager->GameWon();
     },
     "lifeLost won", "Warning Success"},
    {"a win in a scene without lives is an ordinary win", false,
     [](FeedbackSceneTest& t) { t.manager->GameWon(); }, "won", "Success"},
    {"the last life plays only the loss's sound and haptic", true,
     [](FeedbackSceneTest& t) {
       // The third loss is heard as over and Failure alone: three calls give three entries, with
       // no further lifeLost or Warning beside the last one.
       for (int i = 0; i < 3; ++i) t.lives->LoseALife();
     },
     "lifeLost lifeLost over", "Warning Warning Failure"},
    {"one set passing two points plays one sound; the next set none", true,
     [](FeedbackSceneTest& t) {
       t.progress->SetProgress(0.6f);
       t.progress->SetProgress(0.7f);
     },
     "point", ""},
    {"a replay starts with its sound and full lives again", true,
     [](FeedbackSceneTest& t) {
       t.lives->LoseALife();
       t.manager->GameOver();
       t.manager->DoResetLevelKeepScore();
       // The reset gets two frames before the win. A win that still saw the lost life would sound
       // as won, not perfect.
       t.StepFrames(2);
       t.manager->GameWon();
     },
     "lifeLost over start perfect", "Warning Failure Success"},
    {"a lives controller made after the bridges started is not heard", false,
     [](FeedbackSceneTest& t) {
       // If the bridges heard this controller, lifeLost and Warning would come before the win.
       auto* late = engine::GameObject::Create("Late lives")->AddComponent<LivesController>();
       late->SetNewLives(3);
       late->LoseALife();
       t.manager->GameWon();
     },
     "won", "Success"},
};

TEST_F(AudioBridgeTest, EachLevelEventPlaysItsSoundAndHaptic) {
  for (const RoadCase& c : kRoadCases) {
    SCOPED_TRACE(c.name);
    // One fixture serves all the cases, so each begins with a restarted runtime and an empty log.
    // withLives has to be set before LoadFeedback, which builds the level by it.
    Restart();
    log->Clear();
    withLives = c.withLives;
    LoadFeedback();
    c.act(*this);
    EXPECT_EQ(Played(), c.sounds);
    EXPECT_EQ(Haptics(), c.haptics);
    EXPECT_EQ(Problems(), "");
  }
}

TEST_F(AudioBridgeTest, WithoutSoundSingletonReportsOnceAndPlaysNothing) {
  withAudio = false;
  LoadFeedback();
  EXPECT_EQ(Problems(), "No AudioManager in the scene; every sound of the bridge skipped\n");
  lives->LoseALife();
  progress->SetProgress(0.6f);
  manager->GameWon();
  EXPECT_EQ(Played(), "");
  EXPECT_EQ(Haptics(), "Warning Success");  // the haptic bridge is not concerned
  // Still a single line after a lost life, a progress step and a win, not one line per event.
  EXPECT_EQ(Problems(), "No AudioManager in the scene; every sound of the bridge skipped\n");
}

TEST_F(AudioBridgeTest, MutedSoundStillGoesThroughTheSingletonAtZeroVolume) {
  LoadFeedback();
  audio->SetIsUnmuted(false);
  manager->GameWon();
  engine::RecordingAudioBackend* rec = engine::AudioSystem::Current().recording();
  // Ends the test when nothing was played, because the next lines index the first entry.
  ASSERT_EQ(rec->played().size(), 1u);
  EXPECT_EQ(rec->played()[0].clip, "perfect");
  EXPECT_EQ(rec->played()[0].gain, 0.0f);
}

}  // namespace
