// The registrations of the interface libraries against the committed text beside this file
// (HC_UPDATE_SNAPSHOT=1 rewrites it).
#include "engine/testing/RegistrySnapshot.h"

#include <gtest/gtest.h>

TEST(RegistrySnapshot, InterfaceTypesMatchTheCommittedText) {
  engine::testing::ExpectRegistrySnapshot("interface",
                                          HC_SOURCE_DIR "/interface/tests/RegistrySnapshot.expected.txt");
}
