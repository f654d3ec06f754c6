// The registrations of the levels libraries against the committed text beside this file
// (HC_UPDATE_SNAPSHOT=1 rewrites it).
#include "engine/testing/RegistrySnapshot.h"

#include <gtest/gtest.h>

TEST(RegistrySnapshot, LevelTypesMatchTheCommittedText) {
  engine::testing::ExpectRegistrySnapshot("levels",
                                          HC_SOURCE_DIR "/levels/tests/RegistrySnapshot.expected.txt");
}
