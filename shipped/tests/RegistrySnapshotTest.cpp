// The registrations of the shipped games against the committed text beside this file
// (HC_UPDATE_SNAPSHOT=1 rewrites it).
#include "engine/testing/RegistrySnapshot.h"

#include <gtest/gtest.h>

TEST(RegistrySnapshot, ShippedTypesMatchTheCommittedText) {
  engine::testing::ExpectRegistrySnapshot("shipped", HC_SOURCE_DIR "/shipped/tests/RegistrySnapshot.expected.txt");
}
