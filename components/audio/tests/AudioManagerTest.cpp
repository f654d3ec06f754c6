// AudioManager and AudioSFXData: the stored volume and switch (first run, stored, corrupt),
// what changing them writes and raises, the one-shot volumes, and the singleton lookup.
#include "components/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "components/audio/AudioSFXData.h"
#include "components/audio/tests/AudioTestSupport.h"
#include "engine/object/Destroy.h"
#include "engine/prefs/Prefs.h"

namespace {

using audio_testing::Num;
using engine::Prefs;

// Drives an AudioManager through waking, volume changes, muting and one-shot plays, and compares
// text records of the results. Written() gives the preference writes, Played() the sounds and
// Problems() the log, while Listen adds a component that traces the volume event. Reading
// Written(), Played() or TraceText(true) also empties it, so a check covers what happened since
// the last read and the order of checks matters. With empty preferences the manager wakes at
// volume 0.5 with sound on.
class AudioManagerTest : public audio_testing::AudioTest {
 protected:
  // Listens to the manager's volume event: "v<value>" per raise.
  struct VolumeTrace : engine::Behaviour {
    void OnVolume(float v) { engine::testing::Trace("v" + Num(v)); }
  };
  VolumeTrace* Listen(AudioManager* manager) {
    auto* trace = Make("Listener")->AddComponent<VolumeTrace>();
    manager->OnCurrentVolumeChanged.AddListener(trace, &VolumeTrace::OnVolume);
    return trace;
  }
};

// One row of the waking test. volumeScale is text in the form Num prints; it is the expected
// CurrentVolumeScale() and, when unmuted is true, also the expected effective volume.
struct LoadCase {
  const char* name;
  void (*store)();  // what the preferences hold before the manager wakes
  const char* volumeScale;
  bool unmuted;
  const char* written;   // the write-back when the manager wakes
  const char* problems;  // what the log reports
};

// Rows start from empty preferences, so a key that store() leaves out takes its default: 0.5 or
// sound on. Finite numbers outside 0 to 1 are kept as they are, while NaN, infinity and values of
// the wrong type fall back with one log line. The volume is written before the switch.
const LoadCase kLoadCases[] = {
    {"first run: 0.5 and sound on, both written", [] {}, "0.5", true, "PPKey_Volume=0.5 PPKey_IsUnmuted=1",
     ""},
    {"stored volume and switch",
     [] {
       Prefs::SetFloat("PPKey_Volume", 0.8f);
       Prefs::SetInt("PPKey_IsUnmuted", 1);
     },
     "0.8", true, "PPKey_Volume=0.8 PPKey_IsUnmuted=1", ""},
    {"a stored 0 equals the never-saved value and is not written back",
     [] { Prefs::SetFloat("PPKey_Volume", 0.0f); }, "0", true, "PPKey_IsUnmuted=1", ""},
    {"switch 0 is muted", [] { Prefs::SetInt("PPKey_IsUnmuted", 0); }, "0.5", false,
     "PPKey_Volume=0.5 PPKey_IsUnmuted=0", ""},
    {"switch 2 reads as muted and is rewritten as 0", [] { Prefs::SetInt("PPKey_IsUnmuted", 2); }, "0.5",
     false, "PPKey_Volume=0.5 PPKey_IsUnmuted=0", ""},
    {"a volume saved as text falls back to the default", [] { Prefs::SetString("PPKey_Volume", "loud"); },
     "0.5", true, "PPKey_Volume=0.5 PPKey_IsUnmuted=1",
     "AudioManager - the saved volume under \"PPKey_Volume\" is not a number; the default 0.5 is used\n"},
    {"a NaN volume falls back to the default",
     [] { Prefs::SetFloat("PPKey_Volume", std::numeric_limits<float>::quiet_NaN()); }, "0.5", true,
     "PPKey_Volume=0.5 PPKey_IsUnmuted=1",
     "AudioManager - the saved volume under \"PPKey_Volume\" is not a number; the default 0.5 is used\n"},
    {"an infinite volume falls back to the default",
     [] { Prefs::SetFloat("PPKey_Volume", std::numeric_limits<float>::infinity()); }, "0.5", true,
     "PPKey_Volume=0.5 PPKey_IsUnmuted=1",
     "AudioManager - the saved volume under \"PPKey_Volume\" is not a number; the default 0.5 is used\n"},
    {"a volume above 1 is kept as stored, like one set at run time",
     [] { Prefs::SetFloat("PPKey_Volume", 3.0f); }, "3", true, "PPKey_Volume=3 PPKey_IsUnmuted=1", ""},
    {"a negative volume is kept as stored", [] { Prefs::SetFloat("PPKey_Volume", -0.5f); }, "-0.5", true,
     "PPKey_Volume=-0.5 PPKey_IsUnmuted=1", ""},
    {"a switch saved as a float falls back to sound on", [] { Prefs::SetFloat("PPKey_IsUnmuted", 0.0f); },
     "0.5", true, "PPKey_Volume=0.5 PPKey_IsUnmuted=1",
     "AudioManager - the saved switch under \"PPKey_IsUnmuted\" is not a whole number; sound stays on\n"},
    {"a switch saved as text falls back to sound on", [] { Prefs::SetString("PPKey_IsUnmuted", "yes"); },
     "0.5", true, "PPKey_Volume=0.5 PPKey_IsUnmuted=1",
     "AudioManager - the saved switch under \"PPKey_IsUnmuted\" is not a whole number; sound stays on\n"},
};

TEST_F(AudioManagerTest, WakingLoadsTheStoredVolumeAndSwitchAndWritesThemBack) {
  for (const LoadCase& c : kLoadCases) {
    SCOPED_TRACE(c.name);
    // Rows must not see each other's manager or values: the restart ends the previous run, and
    // DeleteAll is still needed because saved preferences outlive a restart.
    Restart();
    Prefs::DeleteAll();
    c.store();
    // Drops the writes made by store() itself, so Written() below shows the manager's write-back
    // alone.
    rt->prefs().ClearJournal();
    log->Clear();
    AudioManager* manager = MakeManager();
    EXPECT_EQ(Num(manager->CurrentVolumeScale()), c.volumeScale);
    EXPECT_EQ(manager->IsUnmuted(), c.unmuted);
    // Muting changes what is heard, not what is stored: the row with switch 0 expects a scale of
    // 0.5 but 0 from CurrentVolume() and both sources.
    const std::string effective = c.unmuted ? c.volumeScale : "0";
    EXPECT_EQ(Num(manager->CurrentVolume()), effective);
    EXPECT_EQ(Num(music->volume()), effective);
    EXPECT_EQ(Num(effects->volume()), effective);
    EXPECT_EQ(Written(), c.written);
    EXPECT_EQ(Problems(), c.problems);
  }
}

TEST_F(AudioManagerTest, BeforeItWakesTheVolumeIsFullAndSoundOn) {
  engine::GameObject* go = Make("Audio");
  // The object is inactive before the component is added, so the manager does not wake. Otherwise
  // it would load 0.5 and write both keys.
  go->SetActive(false);
  auto* manager = go->AddComponent<AudioManager>();
  EXPECT_EQ(manager->CurrentVolume(), 1.0f);
  EXPECT_TRUE(manager->IsUnmuted());
  EXPECT_EQ(Written(), "");
}

TEST_F(AudioManagerTest, ChangesRaiseTheEffectiveVolumeAndWriteOnlyWhatChanged) {
  AudioManager* manager = MakeManager();
  Listen(manager);
  // Called to empty the journal of the writes made on waking; the result is not needed.
  Written();
  manager->ChangeVolume(0.5f);  // the loaded value: raised, not written again
  manager->ChangeVolume(0.7f);
  manager->ChangeVolume(0.7f);
  // Three calls give three events even though two of them repeat the current value, but only the
  // change from 0.5 to 0.7 reaches the preferences.
  EXPECT_EQ(engine::testing::TraceText(true), "v0.5 v0.7 v0.7");
  EXPECT_EQ(Written(), "PPKey_Volume=0.7");

  // While muted the volume is still stored and the slider's value kept, but everything hears 0.
  manager->SetIsUnmuted(false);
  manager->ChangeVolume(0.8f);
  // One event comes from muting and one from ChangeVolume(0.8), which still raises the effective
  // volume, 0, and not the stored one.
  EXPECT_EQ(engine::testing::TraceText(true), "v0 v0");
  EXPECT_EQ(Written(), "PPKey_IsUnmuted=0 PPKey_Volume=0.8");
  EXPECT_EQ(music->volume(), 0.0f);
  EXPECT_EQ(effects->volume(), 0.0f);
  EXPECT_FLOAT_EQ(manager->CurrentVolumeScale(), 0.8f);

  manager->SetIsUnmuted(true);
  // Unmuting brings back 0.8, the volume set during the mute, not the 0.7 heard before it. The
  // volume key was already written then, so only the switch is written now.
  EXPECT_EQ(engine::testing::TraceText(true), "v0.8");
  EXPECT_EQ(Written(), "PPKey_IsUnmuted=1");
  EXPECT_FLOAT_EQ(music->volume(), 0.8f);

  // The property alone changes nothing else; a refresh applies it.
  manager->set_IsUnmuted(false);
  EXPECT_EQ(engine::testing::TraceText(true), "");
  EXPECT_EQ(Written(), "");
  EXPECT_FLOAT_EQ(music->volume(), 0.8f);
  manager->RefreshVolume();
  EXPECT_EQ(engine::testing::TraceText(true), "v0");
  EXPECT_EQ(music->volume(), 0.0f);
  EXPECT_EQ(Problems(), "");
}

TEST_F(AudioManagerTest, AVolumeThatIsNotANumberIsRefusedAndNeverSaved) {
  AudioManager* manager = MakeManager();
  Listen(manager);
  // Empties the journal, so that the empty Written() below proves the refused value caused no
  // write.
  Written();
  manager->ChangeVolume(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(manager->CurrentVolumeScale(), 0.5f);
  EXPECT_FLOAT_EQ(effects->volume(), 0.5f);
  EXPECT_EQ(Written(), "");
  EXPECT_EQ(engine::testing::TraceText(true), "");
  EXPECT_EQ(Problems(), "AudioManager - ChangeVolume got NaN, which is not a volume; the volume stays 0.5\n");
}

TEST_F(AudioManagerTest, AVolumeAboveOneSetAtRunTimeComesBackUnchanged) {
  AudioManager* manager = MakeManager();
  manager->ChangeVolume(1.5f);
  // An assertion that stops the test, since without a successful save the next manager would just
  // load the defaults.
  ASSERT_TRUE(Prefs::Save());
  Restart();
  manager = MakeManager();
  EXPECT_FLOAT_EQ(manager->CurrentVolumeScale(), 1.5f);
  EXPECT_EQ(Problems(), "");
}

TEST_F(AudioManagerTest, TheVolumeAndSwitchSurviveARestart) {
  AudioManager* manager = MakeManager();
  manager->ChangeVolume(0.3f);
  manager->SetIsUnmuted(false);
  ASSERT_TRUE(Prefs::Save());
  Restart();
  manager = MakeManager();
  EXPECT_FLOAT_EQ(manager->CurrentVolumeScale(), 0.3f);
  EXPECT_FALSE(manager->IsUnmuted());
  // Only the second manager's write-back is expected: the journal starts empty after the restart,
  // without the first manager's 0.5 and 1.
  EXPECT_EQ(Written(), "PPKey_Volume=0.3 PPKey_IsUnmuted=0");
}

struct EffectCase {
  const char* name;
  float overrideVolume;  // the record's (PlayAudioSFXData) or the scale given (PlaySoundEffect)
  bool muted;
  const char* played;
};

// The effects source carries the effective volume (0.8): a one-shot sounds at factor × 0.8, once.
const EffectCase kRecordCases[] = {
    {"no override plays at the effective volume", -1.0f, false, "Pop@Effects:0.8"},
    {"override 0 plays silently", 0.0f, false, "Pop@Effects:0"},
    {"override 0.5 plays at half", 0.5f, false, "Pop@Effects:0.4"},
    {"an override below -1 counts as none", -4.0f, false, "Pop@Effects:0.8"},
    {"muted plays at 0", -1.0f, true, "Pop@Effects:0"},
};

TEST_F(AudioManagerTest, RecordsPlayOnceOnTheEffectsSourceAtTheirFactorTimesTheEffectiveVolume) {
  AudioManager* manager = MakeManager();
  manager->ChangeVolume(0.8f);
  engine::AudioClip* pop = Clip("Pop");
  for (const EffectCase& c : kRecordCases) {
    SCOPED_TRACE(c.name);
    // Set for each row because the rows share one manager; the 0.8 stays stored while a row is
    // muted.
    manager->SetIsUnmuted(!c.muted);
    AudioSFXData data;
    data.Clip = engine::Ref<engine::AudioClip>(pop);
    data.OverrideVolume = c.overrideVolume;
    // The record is given no manager; the play still has to reach the one made above.
    data.Play();
    EXPECT_EQ(Played(), c.played);
  }
  EXPECT_EQ(Problems(), "");
}

// Unlike a record's override, a scale of 0 falls in with the negative ones and leaves the
// effective volume as it is: 0.8, not 0.
const EffectCase kSoundEffectCases[] = {
    {"scale 0 plays at the effective volume", 0.0f, false, "Pop@Effects:0.8"},
    {"a negative scale plays at the effective volume", -3.0f, false, "Pop@Effects:0.8"},
    {"scale 0.5 plays at half", 0.5f, false, "Pop@Effects:0.4"},
    {"muted plays at 0", 1.0f, true, "Pop@Effects:0"},
};

TEST_F(AudioManagerTest, PlaySoundEffectScalesOnlyByAPositiveFactor) {
  AudioManager* manager = MakeManager();
  manager->ChangeVolume(0.8f);
  engine::AudioClip* pop = Clip("Pop");
  for (const EffectCase& c : kSoundEffectCases) {
    SCOPED_TRACE(c.name);
    manager->SetIsUnmuted(!c.muted);
    manager->PlaySoundEffect(pop, c.overrideVolume);
    EXPECT_EQ(Played(), c.played);
  }
}

TEST_F(AudioManagerTest, NothingToPlayIsIgnoredSilently) {
  AudioManager* manager = MakeManager();
  AudioSFXData empty;
  empty.OverrideVolume = 0.5f;
  empty.Play();
  // The same empty record handed straight to the manager, so both entry points are covered.
  manager->PlayAudioSFXData(empty);
  manager->PlaySoundEffect(nullptr, 1.0f);
  EXPECT_EQ(Played(), "");
  EXPECT_EQ(Problems(), "");
}

TEST_F(AudioManagerTest, MutingSilencesAnEffectAlreadyPlaying) {
  AudioManager* manager = MakeManager();
  // The clip lasts 3 s so that it is still sounding after the step; a clip that had ended would
  // leave no voice to check.
  manager->PlaySoundEffect(Clip("Long", 3.0f), 1.0f);
  Step();
  ASSERT_EQ(engine::AudioSystem::Current().ActiveVoices().size(), 1u);
  // Scale 1 times the default volume of 0.5.
  EXPECT_FLOAT_EQ(engine::AudioSystem::Current().ActiveVoices()[0].gain, 0.5f);
  manager->SetIsUnmuted(false);
  // No step runs between muting and this read, so the gain of a playing voice has to follow the
  // source at once.
  EXPECT_EQ(engine::AudioSystem::Current().ActiveVoices()[0].gain, 0.0f);
}

TEST_F(AudioManagerTest, AManagerWithoutEffectsSourceReportsInsteadOfPlaying) {
  // The argument leaves the effects source unset.
  AudioManager* manager = MakeManager(false);
  manager->ChangeVolume(0.6f);  // no source to set: nothing to report
  manager->PlaySoundEffect(Clip("Pop"), 1.0f);
  EXPECT_EQ(Played(), "");
  EXPECT_EQ(Problems(), "AudioManager - AudioSourceEffects is not set; \"Pop\" is not played\n");
}

TEST_F(AudioManagerTest, InstanceIsFoundByTypeAndSearchedAgainWhenGone) {
  EXPECT_FALSE(AudioManager::Instance());
  // Without a manager the effective volume is 1, so code that multiplies by it keeps its own
  // factor.
  EXPECT_EQ(AudioManager::EffectiveVolume(), 1.0f);
  AudioSFXData data;
  data.Clip = engine::Ref<engine::AudioClip>(Clip("Pop"));
  data.Play();  // no manager: nothing plays, nothing is reported
  EXPECT_EQ(Played(), "");

  AudioManager* first = MakeManager();
  EXPECT_EQ(AudioManager::Instance().get(), first);
  engine::GameObject* spare = Make("Spare");
  // Kept inactive so that the second manager does not wake and take the first one's place.
  spare->SetActive(false);
  AudioManager* second = spare->AddComponent<AudioManager>();
  EXPECT_EQ(AudioManager::Instance().get(), first);  // cached while it lives
  // Destroyed immediately, so the lookup on the next line already has to cope with a cached
  // manager that is gone.
  engine::DestroyImmediate(first->gameObject());
  EXPECT_FALSE(AudioManager::Instance());  // the other one is on an inactive object
  spare->SetActive(true);                  // it wakes and caches itself
  EXPECT_EQ(AudioManager::Instance().get(), second);
  EXPECT_EQ(Problems(), "");
}

}  // namespace
