// The registrations of the engine libraries against the committed text beside this file
// (HC_UPDATE_SNAPSHOT=1 rewrites it).
#include "engine/testing/RegistrySnapshot.h"

#include <gtest/gtest.h>

TEST(RegistrySnapshot, EngineTypesMatchTheCommittedText) {
  engine::testing::ExpectRegistrySnapshot(
      "engine", HC_SOURCE_DIR "/engine/reflect/tests/RegistrySnapshot.expected.txt");
}
