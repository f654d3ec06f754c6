// The small players: PlayAudioEffect, the button sounds (PlayAudioOnButtonClick on a click,
// PlayAudioOnButtonDown on the press), PlayAudioClipVolumeIndexed and PlayAudioCustomPitchEffect.
#include "components/audio/PlayAudioEffect.h"

#include <gtest/gtest.h>

#include <string>

#include "components/audio/PlayAudioClipVolumeIndexed.h"
#include "components/audio/PlayAudioCustomPitchEffect.h"
#include "components/audio/PlayAudioOnButtonClick.h"
#include "components/audio/PlayAudioOnButtonDown.h"
#include "components/audio/tests/AudioTestSupport.h"
#include "components/input/tests/PointerTestSupport.h"
#include "engine/ui/Button.h"

namespace {

using audio_testing::Num;

// Plays single clips through the small player components and reads back what the recording backend
// received, as "clip@source:gain" text. Most tests make a manager whose volume is 0.5, so an
// expected gain is usually 0.5 times the component's own scale. Played clears the record as it
// reads it, so each check covers the plays since the one before. Wrong setups are checked through
// the exact warning text, along with the silence that goes with it.
class PlayAudioEffectTest : public audio_testing::AudioTest {};

TEST_F(PlayAudioEffectTest, PlaysItsClipThroughTheManagerOrWarnsWithoutOne) {
  auto* player = Make("Player")->AddComponent<PlayAudioEffect>();
  player->Clip = engine::Ref<engine::AudioClip>(Clip("Pop"));
  player->Play();
  EXPECT_EQ(Problems(), "No audio manager in scene!\n");
  // Drops the expected warning so that the last check covers the plays with a manager alone.
  log->Clear();

  MakeManager();  // 0.5
  player->Play();
  player->VolumeScale = 0.5f;
  player->Play();
  // The scale multiplies the manager's volume: 0.5 * 1 = 0.5, then 0.5 * 0.5 = 0.25.
  EXPECT_EQ(Played(), "Pop@Effects:0.5 Pop@Effects:0.25");
  EXPECT_EQ(Problems(), "");
}

TEST_F(PlayAudioEffectTest, ButtonsPlayTheirRecordOnThePressAndOnTheClick) {
  MakeManager();
  input_testing::MakeEventSystem();
  engine::Canvas* canvas = input_testing::MakeCanvas();
  // The button is placed at this same point, so the tap lands on it.
  const engine::Vector2 at(300, 400);
  engine::GameObject* go =
      input_testing::MakeImage("Button", canvas->transform(), at, engine::Vector2(200, 100))->gameObject();
  // The button has to be there before the two sound components, which pick it up from their own
  // object when they are added.
  go->AddComponent<engine::Button>();
  auto* down = go->AddComponent<PlayAudioOnButtonDown>();
  auto* click = go->AddComponent<PlayAudioOnButtonClick>();  // wires itself to the button at once
  EXPECT_TRUE(down->Button);
  EXPECT_TRUE(click->Button);
  down->Data.Clip = engine::Ref<engine::AudioClip>(Clip("Down"));
  click->Data.Clip = engine::Ref<engine::AudioClip>(Clip("Click"));
  // Despite its name this value acts as a factor: 0.5 * 0.5 gives the 0.25 expected below, while a
  // replacement would give 0.5.
  click->Data.OverrideVolume = 0.5f;
  input().Tap(at);
  // The tap is spread over two frames: the press sounds in this one, the click in the next.
  // Reading the record after each frame keeps the two apart.
  Step();
  EXPECT_EQ(Played(), "Down@Effects:0.5");
  Step();
  EXPECT_EQ(Played(), "Click@Effects:0.25");

  // A record without a clip plays nothing, silently.
  down->Data.Clip = engine::Ref<engine::AudioClip>();
  // Called directly, without a pointer; on this component OnClick is what plays the press sound.
  down->OnClick();
  EXPECT_EQ(Played(), "");
  EXPECT_EQ(Problems(), "");
}

TEST_F(PlayAudioEffectTest, AClickSoundWithoutButtonWarnsOnce) {
  // The object has no Button to pick up, and the warning is there before any frame has run.
  Make("Loose")->AddComponent<PlayAudioOnButtonClick>();
  EXPECT_EQ(Problems(), "PlayAudioOnButtonClick - no Button is set; the click sound never plays\n");
}

TEST_F(PlayAudioEffectTest, ClipVolumeIndexedSetsTheSourceToItsEntrysVolumeAndPlaysIt) {
  MakeManager();  // 0.5
  engine::AudioSource* speaker = Source("Speaker");
  auto* indexed = Make("Indexed")->AddComponent<PlayAudioClipVolumeIndexed>();
  indexed->Source = engine::Ref<engine::AudioSource>(speaker);
  indexed->DataList.resize(3);
  indexed->DataList[0].Clip = engine::Ref<engine::AudioClip>(Clip("A"));
  indexed->DataList[1].Clip = engine::Ref<engine::AudioClip>(Clip("B"));
  indexed->DataList[1].VolumeScale = 0.5f;
  indexed->DataList[2].VolumeScale = 2.0f;  // no clip
  // Without an argument the Index field is used, still 0 here; Execute(1) below picks its entry by
  // the argument.
  indexed->Execute();
  indexed->Execute(1);
  EXPECT_EQ(Played(), "A@Speaker:0.5 B@Speaker:0.25");
  EXPECT_EQ(Num(speaker->volume()), "0.25");  // the source keeps the last entry's volume
  indexed->Execute(2);
  EXPECT_EQ(Played(), "");
  // The volume is set even though the entry has no clip: 0.5 * 2 = 1. The missing clip itself
  // gives no warning.
  EXPECT_EQ(Num(speaker->volume()), "1");
  EXPECT_EQ(Problems(), "");

  // The first index past the end, since three entries run from 0 to 2.
  indexed->Execute(3);
  indexed->Index = -1;
  indexed->Execute();
  indexed->Source = engine::Ref<engine::AudioSource>();
  indexed->Execute(0);
  EXPECT_EQ(Played(), "");
  EXPECT_EQ(Problems(),
            "PlayAudioClipVolumeIndexed - index 3 is outside DataList (count 3); nothing plays\n"
            "PlayAudioClipVolumeIndexed - index -1 is outside DataList (count 3); nothing plays\n"
            "PlayAudioClipVolumeIndexed - Source is not set; nothing plays\n");
}

struct PitchCase {
  const char* name;
  bool scaleStep;  // PlayScaleOffset, else PlaySemitoneOffset
  int argument;
  const char* played;
};

// The pitch is 2 to the power semitones / 12. Step 2 stands for 4 semitones, 2^(4/12) = 1.2599,
// and a fifth is 2^(7/12) = 1.4983. The "/p" part is absent when the pitch is exactly 1.
const PitchCase kPitchCases[] = {
    {"scale step 7 is 12 semitones: an octave up", true, 7, "Note@Synth:1/p2"},
    {"scale step 0 is the clip's own pitch", true, 0, "Note@Synth:1"},
    {"scale step 2 is a major third", true, 2, "Note@Synth:1/p1.2599"},
    {"an octave down", false, -12, "Note@Synth:1/p0.5"},
    {"a fifth up", false, 7, "Note@Synth:1/p1.4983"},
};

TEST_F(PlayAudioEffectTest, CustomPitchPlaysAtTwoToTheSemitonesOverTwelveIgnoringTheVolume) {
  AudioManager* manager = MakeManager();
  manager->SetIsUnmuted(false);  // these plays do not follow the global volume
  auto* synth = Make("Keys")->AddComponent<PlayAudioCustomPitchEffect>();
  synth->AudioClip = engine::Ref<engine::AudioClip>(Clip("Note"));
  synth->AudioSource = engine::Ref<engine::AudioSource>(Source("Synth"));
  for (const PitchCase& c : kPitchCases) {
    SCOPED_TRACE(c.name);
    if (c.scaleStep)
      synth->PlayScaleOffset(c.argument);
    else
      synth->PlaySemitoneOffset(c.argument);
    // The gain stays 1 although the manager is muted, which shows that neither its volume nor its
    // switch is applied.
    EXPECT_EQ(Played(), c.played);
  }
  EXPECT_EQ(Problems(), "");
  // The list has 11 steps, 0 to 10, so this is the first one outside. The source is still set
  // here, which leaves the index as the only cause of the warning.
  synth->PlayScaleOffset(11);
  synth->AudioSource = engine::Ref<engine::AudioSource>();
  synth->PlaySemitoneOffset(1);
  EXPECT_EQ(Played(), "");
  EXPECT_EQ(
      Problems(),
      "PlayAudioCustomPitchEffect - scale step 11 is outside ScaleOffsetList (count 11); nothing plays\n"
      "PlayAudioCustomPitchEffect - AudioSource is not set; nothing plays\n");
}

}  // namespace
