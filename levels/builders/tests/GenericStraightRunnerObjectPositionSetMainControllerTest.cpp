// One-of-a-row groups: taking one member sends the rest of its row away; a row not found only warns;
// set-up again; rows of objects placed by the lane builder.
#include "levels/builders/GenericStraightRunnerObjectPositionSetMainController.h"

#include <gtest/gtest.h>

#include <string>

#include "core/levels/LevelManager.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"
#include "levels/builders/GenericStraightRunnerLevelController.h"

namespace {

using Member = GenericStraightRunnerObjectPositionSetController;
using engine::testing::Trace;
using engine::testing::TraceText;

class RowGroups : public engine::testing::EngineTest {
 protected:
  GenericStraightRunnerObjectPositionSetMainController* main = nullptr;

  // Places a member at a given x and z and traces "<name>.Off" when it is deactivated. The
  // listener captures the name by value because it runs long after this call has returned.
  Member* AddMember(const std::string& name, float x, float z) {
    engine::GameObject* go = Make(name);
    go->transform()->set_position(engine::Vector3(x, 0, z));
    auto* member = go->AddComponent<Member>();
    member->OnDeactivate.AddListener([name] { Trace(name + ".Off"); });
    return member;
  }
  void SetUp() override {
    main = Make("Rows")->AddComponent<GenericStraightRunnerObjectPositionSetMainController>();
  }
};

TEST_F(RowGroups, TakingOneSendsTheOthersOfItsRowAway) {
  Member* left = AddMember("Left", -1, 10);
  Member* middle = AddMember("Middle", 0, 10);
  AddMember("Right", 1, 10);
  Member* alone = AddMember("Alone", 0, 20);
  // The rows are formed here from the members' z: three at 10 and one at 20 give two groups.
  main->Setup();
  ASSERT_EQ(main->_dict.size(), 2u);
  middle->Activate();
  // The member taken is missing from the trace, since a row sends away the others and not itself.
  // Passing true also empties the trace, so the next check starts afresh.
  EXPECT_EQ(TraceText(true), "Left.Off Right.Off");
  alone->Activate();
  EXPECT_EQ(TraceText(true), "");
  // Deactivating a member directly concerns that member alone; the row reacts to `Activate`.
  left->Deactivate();
  EXPECT_EQ(TraceText(true), "Left.Off");
  EXPECT_EQ(Problems(), "");
}

TEST_F(RowGroups, MemberWhoseRowIsNotFoundOnlyWarns) {
  Member* moved = AddMember("Moved", -1, 10);
  AddMember("Other", 1, 10);
  main->Setup();
  // The group was stored under z 10, but the lookup uses the member's z at the moment it is taken.
  // At 12.5 it finds no group, so "Other" stays.
  moved->transform()->set_position(engine::Vector3(-1, 0, 12.5f));
  moved->Activate();
  EXPECT_EQ(TraceText(true), "");
  EXPECT_EQ(Problems(), "Position Set - no row group at z 12.5 for \"Moved\"; nothing is deactivated\n");
  // Clearing the log keeps the first warning out of the second comparison.
  log->Clear();
  // After unsetup no group is known; the subscription stays and only warns.
  moved->transform()->set_position(engine::Vector3(-1, 0, 10));
  main->Unsetup(false);
  moved->Activate();
  EXPECT_EQ(TraceText(true), "");
  EXPECT_EQ(Problems(), "Position Set - no row group at z 10 for \"Moved\"; nothing is deactivated\n");
}

TEST_F(RowGroups, SetupAgainDeactivatesEachOtherMemberOnce) {
  Member* a = AddMember("A", -1, 4);
  AddMember("B", 1, 4);
  main->Setup();
  main->Unsetup(false);
  main->Setup();  // the second subscription to the same members is refused as a duplicate
  a->Activate();
  // Had both subscriptions been accepted, the trace would read "B.Off" twice.
  EXPECT_EQ(TraceText(true), "B.Off");
}

TEST_F(RowGroups, RowsOfObjectsPlacedByTheLaneBuilder) {
  engine::GameObject* pickup = engine::CreateTemplate("Pickup");
  pickup->AddComponent<Member>();
  auto* levels = Make("LevelManager")->AddComponent<LevelManager>();
  auto* builder = Make("Builder")->AddComponent<GenericStraightRunnerLevelController>();
  builder->FinishLineTransform = Make("Finish")->transform();
  builder->LevelPieceList = {{"P", pickup, false}};
  auto* asset = engine::CreateAsset<LevelDataSO_GenericRunnerLanes>("Pickups");
  // Lines are lanes and semicolons separate the cells along a lane. The first cells are all P,
  // giving three members at z 0; of the second cells only the middle lane has a P, giving one
  // member at z 4.
  asset->LevelDataSerializable->LevelDataAreaString = "P;_\nP;P\nP";
  asset->Initialize();
  // The builder takes its level from the level manager, so the data must be initialised and handed
  // over before `Setup` places anything.
  levels->CurrentLevelData = asset->LevelDataSerializable;
  builder->Setup();
  main->Setup();  // after the builder, as the scene's behaviour list orders them
  ASSERT_EQ(main->_dict.size(), 2u);
  EXPECT_EQ(main->_dict[0.0f].size(), 3u);
  EXPECT_EQ(main->_dict[4.0f].size(), 1u);
  int off = 0;
  for (auto& member : main->_dict[0.0f]) member->OnDeactivate.AddListener([&off] { ++off; });
  main->_dict[0.0f][1]->Activate();
  // All three members of the first row count their deactivation, and taking the middle one must
  // leave the count at 2.
  EXPECT_EQ(off, 2);
  EXPECT_EQ(Problems(), "");
}

}  // namespace
