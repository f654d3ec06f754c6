// The registrations of the core libraries against the committed text beside this file
// (HC_UPDATE_SNAPSHOT=1 rewrites it).
#include "engine/testing/RegistrySnapshot.h"

#include <gtest/gtest.h>

TEST(RegistrySnapshot, CoreTypesMatchTheCommittedText) {
  engine::testing::ExpectRegistrySnapshot("core", HC_SOURCE_DIR "/core/tests/RegistrySnapshot.expected.txt");
}
