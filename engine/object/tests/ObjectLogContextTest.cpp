// Engine objects as log contexts: an entry names the object as it was when logged.
#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/object/Object.h"

namespace engine {
namespace {

TEST(ObjectLogContext, EntryKeepsTheObjectsNameAndIdAtLogTime) {
  Object context;
  context.set_name("Player");
  LogCapture capture;
  Log::Warning("w", &context);
  context.set_name("Renamed");
  Log::Error("e", &context);
  Log::Info("none", static_cast<const Object*>(nullptr));

  ASSERT_EQ(capture.entries().size(), 3u);
  EXPECT_EQ(capture.entries()[0].contextName, "Player");
  EXPECT_EQ(capture.entries()[0].contextId, context.GetInstanceID());
  EXPECT_NE(context.GetInstanceID(), 0);
  EXPECT_EQ(capture.entries()[1].contextName, "Renamed");
  EXPECT_EQ(capture.entries()[2].contextName, "");
  EXPECT_EQ(capture.entries()[2].contextId, 0);
}

}  // namespace
}  // namespace engine
