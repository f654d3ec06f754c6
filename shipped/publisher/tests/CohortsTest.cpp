// The cohort index and the A/B records run for it: override priority, cohort names from the
// publisher SDK, both start orders, the variant behaviours and the skip button set up after them.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "shipped/publisher/ABTestingManager.h"
#include "shipped/publisher/QuillfenKelpraCohortManager.h"
#include "shipped/publisher/tests/PublisherSceneTest.h"

namespace {

using core_testing::Trace;
using core_testing::TraceText;
using engine::LogLevel;

/// A variant behaviour that traces its run as "run:label".
class TraceABBehaviour : public CustomABTestingBehaviourBase {
 public:
  // Build sets this to the record's name, so the trace tells which record ran.
  std::string label;
  void SetupOnStart() override { Trace("run:" + label); }
};

/// Scene: cohort and A/B managers (in either start order) with records "Control" and "B", each
/// with a tracing behaviour; the skip button and the ads manager.
class CohortSceneTest : public publisher_testing::PublisherSceneTest {
 protected:
  // Build is stored here and runs when the scene is built, so a test can set the switches below,
  // and arrange, before it calls Reload.
  CohortSceneTest() {
    withSkipButton = true;
    extend = [this] { Build(); };
  }
  bool abFirst = false;
  bool withCohortManager = true;
  int recordCount = 2;
  QuillfenKelpraCohortManager* cohorts = nullptr;
  Quillfen::ABTestingManager* ab = nullptr;
  // Build appends to this list and does not empty it, so a test that reloads in a loop has to
  // clear it first.
  std::vector<std::shared_ptr<SetupableDataPerCohort>> records;
  /// Runs inside the builder after the managers exist.
  std::function<void()> arrange;

  /// The skip button was set up (its set-up hides the canvas, which starts enabled).
  bool SkipSetUp() const { return !skipCanvas->enabled(); }

 private:
  // Makes the two managers in the order abFirst asks for, then the records, and calls arrange
  // last, so a test can still change managers and records before their start reads them.
  void Build() {
    auto addAb = [this] {
      ab = engine::GameObject::Create("AB")->AddComponent<Quillfen::ABTestingManager>();
    };
    if (abFirst) addAb();
    if (withCohortManager)
      cohorts = engine::GameObject::Create("Cohorts")->AddComponent<QuillfenKelpraCohortManager>();
    if (!abFirst) addAb();
    const char* names[] = {"Control", "B", "C"};
    // The names array has three entries, so recordCount must stay within 0 to 3; 0 leaves the
    // manager with an empty list.
    for (int i = 0; i < recordCount; ++i) {
      auto r = std::make_shared<SetupableDataPerCohort>();
      r->Name = names[i];
      auto* b =
          engine::GameObject::Create(std::string("Variant ") + names[i])->AddComponent<TraceABBehaviour>();
      b->label = names[i];
      r->CustomAbTestingBehaviourList.push_back(engine::Ref<CustomABTestingBehaviourBase>(b));
      // The manager's list and records share the same object, so a behaviour that arrange adds
      // through records[0] reaches the manager too.
      ab->SetupableDataPerCohortList.push_back(r);
      records.push_back(r);
    }
    if (arrange) arrange();
  }
};

class QuillfenKelpraCohortManagerTest : public CohortSceneTest {};

// The rows go down the priority order: saved override, scene override, then the name, which is
// empty, listed or unknown.
TEST_F(QuillfenKelpraCohortManagerTest, FinalIndexFollowsOverridesThenTheReportedName) {
  struct Case {
    const char* name;
    int savedOverride;
    bool useOverride;
    int overrideValue;
    const char* cohortName;
    // The index stored from the name alone; finalIndex is the one after overrides. In the first
    // row they are 0 and 2.
    int cohortIndex;
    int finalIndex;
    const char* error;
  };
  const Case cases[] = {
      {"saved override wins", 2, true, 1, "", 0, 2, ""},
      {"scene override", -1, true, 1, "", 0, 1, ""},
      {"no SDK: empty name", -1, false, 1, "", 0, 0, ""},
      {"listed name", -1, false, 0, "B", 1, 1, ""},
      {"unknown name", -1, false, 0, "Z", 0, 0,
       "QLF - QuillfenCohortManager - Invalid Cohort Name \"Z\", setting cohort index to 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    publisher().cohortName = c.cohortName;
    std::vector<int> raised;
    arrange = [&] {
      cohorts->OverrideSavedCohortIndexValue = c.savedOverride;
      cohorts->ShouldOverrideCohortIndex = c.useOverride;
      cohorts->OverrideCohortIndexValue = c.overrideValue;
      // "B" is second here, so its index is 1. "Z" is not in the list, which gives 0 and an error.
      cohorts->SpecialCohortNames = {"A", "B"};
      // Has to be added while the scene is built: Start raises the event, and a listener added
      // after Reload would miss it.
      cohorts->OnCohortIndexSet.AddListener([&](int i) { raised.push_back(i); }, ListenerKey::Address(this));
    };
    records.clear();
    // The saved override 2 needs a third record. With two records it would lie past the end of the
    // A/B list, and that manager's own error would upset the exact error text expected below.
    recordCount = 3;
    Reload();
    EXPECT_EQ(cohorts->CohortIndex, c.cohortIndex);
    EXPECT_EQ(cohorts->FinalCohortIndex(), c.finalIndex);
    // A single element shows that the event came once and carried the final index: the first row
    // expects 2 although CohortIndex is 0.
    EXPECT_EQ(raised, std::vector<int>{c.finalIndex});
    EXPECT_EQ(Logged(LogLevel::Error), c.error);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "QLF - QuillfenKelpraCohortManager - Cohort Index = " +
                                                     std::to_string(c.cohortIndex)));
  }
}

// No frame is stepped after the component is added, so Start has not run and CohortIndex is still
// −1. The first read logs and stores 0, the second finds 0 and stays silent, which is why one
// error is expected for two reads.
TEST_F(QuillfenKelpraCohortManagerTest, ReadingBeforeStartReportsNotYetSetOnce) {
  auto* early = Make("Early")->AddComponent<QuillfenKelpraCohortManager>();
  EXPECT_EQ(early->FinalCohortIndex(), 0);
  EXPECT_EQ(early->FinalCohortIndex(), 0);
  EXPECT_EQ(Logged(LogLevel::Error), "QLF - QuillfenCohortManager - CohortIndex not yet set, setting to 0");
  EXPECT_EQ(early->CohortIndex, 0);
}

class ABTestingManagerTest : public CohortSceneTest {};

TEST_F(ABTestingManagerTest, EitherStartOrderRunsTheCohortOnceThenSetsUpTheSkipButton) {
  for (bool first : {false, true}) {
    SCOPED_TRACE(first ? "A/B manager starts first" : "cohort manager starts first");
    abFirst = first;
    records.clear();
    Reload(false);
    // Reading with true also empties the trace, so the read after the next frames sees new runs
    // alone.
    EXPECT_EQ(TraceText(true), "run:Control");
    EXPECT_TRUE(SkipSetUp());
    // Gives a second run, caused by whichever manager started later, time to show in the trace.
    StepFrames(3);
    EXPECT_EQ(TraceText(true), "");
    EXPECT_EQ(Logged(LogLevel::Error), "");
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "QLF - Setup Starting Cohort Data"));
  }
}

// A choice that fails falls back to the first record, except with an empty list, where nothing
// runs. The skip button must be set up in every row, failed or not.
TEST_F(ABTestingManagerTest, RecordChoiceAndItsFailures) {
  struct Case {
    const char* name;
    bool cohortManager;
    int records;
    int savedOverride;
    const char* ran;
    const char* error;
  };
  const Case cases[] = {
      {"second record", true, 2, 1, "run:B", ""},
      {"index past the list", true, 2, 3, "run:Control", "Invalid data index 3 count 2"},
      {"empty list", true, 0, -1, "",
       "QLF - ABTestingManager - SetupableDataPerCohortList is empty, no cohort data to set up"},
      {"no cohort manager", false, 2, -1, "run:Control",
       "QLF - ABTestingManager - no QuillfenKelpraCohortManager in the scene, running cohort 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    withCohortManager = c.cohortManager;
    recordCount = c.records;
    arrange = [&] {
      if (cohorts) cohorts->OverrideSavedCohortIndexValue = c.savedOverride;
    };
    // Build assigns cohorts only when it makes a manager. Without this reset the last row would
    // keep the pointer from the previous scene, and arrange would write through it.
    cohorts = nullptr;
    records.clear();
    Reload(false);
    EXPECT_EQ(TraceText(true), c.ran);
    EXPECT_EQ(Logged(LogLevel::Error), c.error);
    EXPECT_TRUE(SkipSetUp());
  }
}

TEST_F(ABTestingManagerTest, ObjectsSwitchInListOrderAndCanRemoveTheSkipButton) {
  engine::GameObject* both = nullptr;
  engine::GameObject* off = nullptr;
  engine::MeshRenderer* renderer = nullptr;
  arrange = [&] {
    both = engine::GameObject::Create("Both");
    both->SetActive(false);
    off = engine::GameObject::Create("Off");
    renderer = engine::GameObject::Create("Mesh")->AddComponent<engine::MeshRenderer>();
    auto* onOff = engine::GameObject::Create("OnOff")->AddComponent<ABTestObjectsOnOff>();
    onOff->ObjectsToActivate = {engine::Ref<engine::GameObject>(both)};
    // The object called both is also in the list to activate. Activation comes first and
    // deactivation last, so it ends inactive; the other order would leave it active.
    onOff->ObjectsToDeactivate = {engine::Ref<engine::GameObject>(both), engine::Ref<engine::GameObject>(off),
                                  engine::Ref<engine::GameObject>(skip->gameObject())};
    auto* renderers = engine::GameObject::Create("Renderers")->AddComponent<ABTestRenderersOnOff>();
    renderers->RenderersToTurnOff = {engine::Ref<engine::Renderer>(renderer)};
    // Appended behind the tracing behaviour from Build, so the record runs three behaviours.
    records[0]->CustomAbTestingBehaviourList.push_back(engine::Ref<CustomABTestingBehaviourBase>(onOff));
    records[0]->CustomAbTestingBehaviourList.push_back(engine::Ref<CustomABTestingBehaviourBase>(renderers));
  };
  Reload(false);
  EXPECT_FALSE(both->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  EXPECT_FALSE(renderer->enabled());
  EXPECT_FALSE(SkipSetUp());  // its object was switched off by the cohort
  // The one listener is the ads manager's own; a skip button that had been set up would make it
  // two.
  EXPECT_EQ(ads->OnRewardVideoCompletedEvent.GetListenerCount(), 1);
}

TEST_F(ABTestingManagerTest, DisplayConditionsAreLoggedAndHandedToThePublisherSdk) {
  arrange = [&] {
    auto* conditions = engine::GameObject::Create("Conditions")
                           ->AddComponent<CustomABTestingBehaviourAdsDisplayConditions>();
    // Replaces the list, so the tracing behaviour from Build is dropped and this one runs alone.
    // Its three values are not set here, so the expected 60, 30 and 5 are the component's
    // defaults.
    records[0]->CustomAbTestingBehaviourList = {engine::Ref<CustomABTestingBehaviourBase>(conditions)};
  };
  Reload(false);
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "SetInterstitialAdsDisplayConditions to (60,30,5)"));
  EXPECT_EQ(publisher().CallsText(), "SetInterstitialAdsDisplayConditions(60,30,5)");
}

TEST_F(ABTestingManagerTest, ResetLeavesOneEmptyControlRecord) {
  Reload();
  ab->Reset();
  ASSERT_EQ(ab->SetupableDataPerCohortList.size(), 1u);
  EXPECT_EQ(ab->SetupableDataPerCohortList[0]->Name, "Control");
  EXPECT_TRUE(ab->SetupableDataPerCohortList[0]->CustomAbTestingBehaviourList.empty());
  // A record made directly is named "Empty", so the "Control" above comes from Reset and not from
  // the type's default.
  EXPECT_EQ(SetupableDataPerCohort().Name, "Empty");
}

}  // namespace
