// The registrations of the components libraries against the committed text beside this file
// (HC_UPDATE_SNAPSHOT=1 rewrites it).
#include "engine/testing/RegistrySnapshot.h"

#include <gtest/gtest.h>

TEST(RegistrySnapshot, ComponentTypesMatchTheCommittedText) {
  engine::testing::ExpectRegistrySnapshot("components",
                                          HC_SOURCE_DIR "/components/tests/RegistrySnapshot.expected.txt");
}
