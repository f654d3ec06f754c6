// The ID registry family: registration while enabled, duplicate refusal with its text and
// context, missing lookups, the refused-duplicate-then-disabled case, the per-registry
// operations and the transform cache.
#include "core/registries/IDRegistries.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/log/LogCapture.h"
#include "engine/object/Destroy.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;
using engine::LogLevel;

// A tag of type T with `id` on a new root object, enabled only once the ID is set.
template <class T>
T* Tag(const std::string& objectName, const std::string& id) {
  // The object is inactive while the tag is added, because a tag registers when it is enabled.
  // Were the object active, the tag would register before `_id` is set, under whatever ID it had
  // then.
  GameObject* go = GameObject::Create(objectName);
  go->SetActive(false);
  T* tag = go->AddComponent<T>();
  tag->_id = id;
  go->SetActive(true);
  return tag;
}

class IDRegistriesTest : public engine::testing::EngineTest {};

// One registry and tag pair with its types hidden behind functions, so a single loop can run the
// same steps on registries whose getters have different names and tag types.
struct RegistryCase {
  std::function<void(GameObject*)> addRegistry;
  std::function<IDTagBase*(const std::string& object, const std::string& id)> addTag;
  std::function<IDTagBase*(const std::string& id)> lookup;
  const char* duplicatePrefix;  // error text up to the quoted ID
  const char* missingError;     // error of a missing lookup of "dup"; empty when silent
};

// Builds a case from the getter alone: the compiler deduces both the registry and the tag type
// from the member pointer. The lookup asks `Instance()` at each call, so it needs a live registry
// by then.
template <class Registry, class TagT>
RegistryCase Case(engine::Ref<TagT> (Registry::*get)(const std::string&) const,
                  const char* duplicatePrefix, const char* missingError) {
  return RegistryCase{
      [](GameObject* go) { go->AddComponent<Registry>(); },
      [](const std::string& object, const std::string& id) -> IDTagBase* { return Tag<TagT>(object, id); },
      [get](const std::string& id) -> IDTagBase* { return (Registry::Instance().get()->*get)(id).get(); },
      duplicatePrefix,
      missingError};
}

TEST_F(IDRegistriesTest, FamilyRegistersWhileEnabledAndRefusesDuplicates) {
  // The first three registries answer a missing ID silently, the last three log an error. The
  // animator's text says "CharacterID" on a miss but "AnimatorID" on a duplicate, so the two
  // strings can't be built from one name.
  const RegistryCase cases[] = {
      Case(&TextIDMainController::GetTextID, "TextIDMainController - duplicate TextID ID ", ""),
      Case(&UIImageIDMainController::GetTextID, "UIImageIDMainController - duplicate UIImageID ID ", ""),
      Case(&LightIDController::GetLightID, "LightIDController - duplicate LightID ID ", ""),
      Case(&TransformIDMainController::GetTransformID, "TransformIDMainController - duplicate TransformID ID ",
           "TransformID \"dup\" not found!"),
      Case(&ButtonIDController::GetButtonID, "ButtonIDController - duplicate ButtonID ID ",
           "ButtonID \"dup\" not found!"),
      Case(&AnimatorIDMainController::GetAnimatorID, "AnimatorIDMainController - duplicate AnimatorID ID ",
           "CharacterID \"dup\" not found!"),
  };
  const char* names[] = {"Text", "UIImage", "Light", "Transform", "Button", "Animator"};
  int index = 0;
  for (const RegistryCase& c : cases) {
    SCOPED_TRACE(names[index++]);
    // Each round starts with an empty log, since the counts below are totals.
    log->Clear();
    c.addRegistry(Make("Registry"));
    IDTagBase* a = c.addTag("A", "dup");
    IDTagBase* b = c.addTag("B", "dup");
    EXPECT_EQ(c.lookup("dup"), a);

    // Refused with the error naming B, then A, with B as context.
    ASSERT_EQ(log->Count(LogLevel::Error), 1u);
    // A reference into the log's own entries, so it is read before the log is cleared.
    const engine::LogEntry& refused = log->entries().back();
    EXPECT_EQ(refused.text, std::string(c.duplicatePrefix) + "\"dup\" on game object \"B\" and \"A\"");
    EXPECT_EQ(refused.contextId, b->GetInstanceID());
    log->Clear();

    // The refused tag going away leaves the first one registered.
    b->set_enabled(false);
    // Both tags carry "dup", so a disabled tag may remove the entry only when the entry is its
    // own; removal by ID alone would drop A here.
    EXPECT_EQ(c.lookup("dup"), a);

    a->set_enabled(false);
    EXPECT_EQ(c.lookup("dup"), nullptr);
    // Tests the first character: an empty text means the registry is silent on a miss. Otherwise
    // the one lookup above must have logged exactly this one error.
    if (*c.missingError) {
      EXPECT_EQ(log->Texts(LogLevel::Error), std::vector<std::string>{c.missingError});
    } else {
      EXPECT_EQ(log->Count(LogLevel::Error), 0u);
    }
    log->Clear();

    // Once the ID is free, the next enabled tag takes it.
    b->set_enabled(true);
    EXPECT_EQ(c.lookup("dup"), b);
    // The roles are now swapped: B holds the ID, and A is the one refused when it comes back.
    a->set_enabled(true);
    EXPECT_EQ(c.lookup("dup"), b);
    log->Clear();
  }
}

// Enabling, disabling and destroying a tag each have to cope with there being no registry in the
// scene, without logging a problem.
TEST_F(IDRegistriesTest, TagsWithoutRegistryStaySilent) {
  TextID* tag = Tag<TextID>("A", "x");
  tag->set_enabled(false);
  Destroy(tag->gameObject());
  Step();
  EXPECT_EQ(Problems(), "");
}

TEST_F(IDRegistriesTest, TextSetupPrefersRichText) {
  auto* registry = Make("Registry")->AddComponent<TextIDMainController>();
  GameObject* plainObject = Make("Plain");
  auto* plain = plainObject->AddComponent<engine::Text>();
  // The same off, set ID, on order as in `Tag`, written out because the text components must
  // already sit on the object.
  plainObject->SetActive(false);
  plainObject->AddComponent<TextID>()->_id = "plain";
  plainObject->SetActive(true);

  // With both kinds of text on one object, only the rich one receives "two"; the plain one stays
  // empty.
  GameObject* bothObject = Make("Both");
  auto* rich = bothObject->AddComponent<engine::RichText>();
  auto* other = bothObject->AddComponent<engine::Text>();
  bothObject->SetActive(false);
  bothObject->AddComponent<TextID>()->_id = "both";
  bothObject->SetActive(true);

  registry->Setup("plain", "one");
  registry->Setup("both", "two");
  EXPECT_EQ(plain->text(), "one");
  EXPECT_EQ(rich->text(), "two");
  EXPECT_EQ(other->text(), "");

  // The count covers the whole test, so exactly one error also shows that the two set-ups above
  // logged none.
  registry->Setup("nobody", "three");
  EXPECT_EQ(log->Count(LogLevel::Error), 1u);
}

TEST_F(IDRegistriesTest, AnimatorPlayOrTriggerRaisesItsEvent) {
  auto* registry = Make("Registry")->AddComponent<AnimatorIDMainController>();
  AnimatorID* tag = Tag<AnimatorID>("Hero", "hero");
  std::vector<std::string> seen;
  tag->OnPlay.AddListener([&](const std::string& s) { seen.push_back("play " + s); });
  tag->OnTrigger.AddListener([&](const std::string& s) { seen.push_back("trigger " + s); });

  // The third argument picks the event: false raises `OnPlay`, true raises `OnTrigger`. Each call
  // raises just one of them, as the recorded list shows.
  registry->Play("hero", "Run", false, 0);
  registry->Play("hero", "Jump", true, 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"play Run", "trigger Jump"}));
  EXPECT_EQ(Problems(), "");

  registry->Play("villain", "Run", false, 0);
  EXPECT_EQ(log->Texts(LogLevel::Error), std::vector<std::string>{"CharacterID \"villain\" not found!"});
  // Still the two earlier entries: an unknown ID logs its error and raises nothing on the other
  // tag.
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(IDRegistriesTest, TransformCacheFindsRectanglesInBothMaps) {
  Make("Registry")->AddComponent<TransformCacheController>();
  GameObject* plainObject = Make("Plain");
  auto* plain = plainObject->AddComponent<TransformCacheElement>();
  // The ID can be set on an active object here, because cache elements register at their start and
  // not when they are enabled.
  plain->ID = "plain";
  GameObject* rectObject = Make("Rect");
  auto* rect = rectObject->AddComponent<engine::RectTransform>();
  auto* rectElement = rectObject->AddComponent<TransformCacheElement>();
  rectElement->ID = "rect";
  GameObject* second = Make("Second");
  second->AddComponent<TransformCacheElement>()->ID = "plain";  // duplicate, ignored
  Step();  // elements register when they start

  auto registry = TransformCacheController::Instance();
  EXPECT_EQ(registry->GetTransformForID("plain").get(), plainObject->transform());
  // A plain transform is found only through the general lookup, while the rectangle below is found
  // through both and is the same object each time. The duplicate "plain" left the first entry in
  // place.
  EXPECT_EQ(registry->GetRectTransformForID("plain").get(), nullptr);
  EXPECT_EQ(registry->GetTransformForID("rect").get(), rect);
  EXPECT_EQ(registry->GetRectTransformForID("rect").get(), rect);
  EXPECT_EQ(registry->GetTransformForID("missing").get(), nullptr);
  EXPECT_EQ(Problems(), "");

  // Destroying the object has to empty both lookups, since the rectangle was entered in two maps.
  Destroy(rectObject);
  Step();
  EXPECT_EQ(registry->GetTransformForID("rect").get(), nullptr);
  EXPECT_EQ(registry->GetRectTransformForID("rect").get(), nullptr);
}

}  // namespace
