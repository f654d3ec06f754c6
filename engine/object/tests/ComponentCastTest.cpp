// Component casts remembered per concrete type answer as `dynamic_cast` does: across interfaces at
// offsets, virtual bases, many types, and inside a constructor, where the vtable is not the final one.
#include "engine/object/ComponentCast.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Component;
using engine::ComponentCast;

class ComponentCastTest : public engine::testing::EngineTest {};

struct IFirst {
  virtual ~IFirst() = default;
  int first = 1;
};
struct IShared {
  virtual ~IShared() = default;
  int shared = 2;
};
struct ILeft : virtual IShared {};
struct IRight : virtual IShared {};

class Plain : public engine::Behaviour {};
class PlainChild : public Plain {};
// The interface comes first, so the component part is not at the start of the object.
class FirstThenComponent : public IFirst, public engine::Behaviour {};
class Diamond : public engine::Behaviour, public ILeft, public IRight {};

// Casts itself to its virtual base while constructed: as a part of `Deeper` its vtable is a
// construction one, with the virtual base elsewhere than in a finished `SelfCaster`.
class SelfCaster : public engine::Behaviour, public virtual IShared {
 public:
  SelfCaster() {
    Component* self = this;
    agreed = ComponentCast<IShared>(self) == dynamic_cast<IShared*>(self);
  }
  bool agreed = false;
};
struct Padding {
  virtual ~Padding() = default;
  char bytes[40] = {};
};
// Its own fields sit between its `SelfCaster` part and the virtual base.
class Deeper : public Padding, public SelfCaster {
 public:
  char more[64] = {};
};

template <int N>
class Numbered : public engine::Behaviour {};

// Every cast of every component here against `dynamic_cast`, twice: the first fills the table.
template <class T>
void ExpectSameCasts(const std::vector<Component*>& components, const char* target) {
  for (int round = 0; round < 2; ++round)
    for (Component* c : components)
      EXPECT_EQ(ComponentCast<T>(c), dynamic_cast<T*>(c))
          << "cast to " << target << " of component " << c->GetInstanceID() << ", round " << round;
}

template <int... N>
void AddNumbered(engine::GameObject* go, std::integer_sequence<int, N...>) {
  (go->AddComponent<Numbered<N>>(), ...);
}

TEST_F(ComponentCastTest, AgreesWithDynamicCastForEveryKindOfBase) {
  auto* go = engine::GameObject::Create("Casts");
  go->AddComponent<Plain>();
  go->AddComponent<PlainChild>();
  go->AddComponent<FirstThenComponent>();
  go->AddComponent<Diamond>();
  go->AddComponent<SelfCaster>();
  go->AddComponent<Deeper>();
  // More concrete types than the table's first size, so it grows with entries in it.
  AddNumbered(go, std::make_integer_sequence<int, 40>{});
  const std::vector<Component*> all = go->components();

  ExpectSameCasts<Plain>(all, "Plain");
  ExpectSameCasts<PlainChild>(all, "PlainChild");
  ExpectSameCasts<IFirst>(all, "IFirst");
  ExpectSameCasts<const IFirst>(all, "const IFirst");
  ExpectSameCasts<FirstThenComponent>(all, "FirstThenComponent");
  ExpectSameCasts<IShared>(all, "IShared");
  ExpectSameCasts<ILeft>(all, "ILeft");
  ExpectSameCasts<IRight>(all, "IRight");
  ExpectSameCasts<SelfCaster>(all, "SelfCaster");
  ExpectSameCasts<Numbered<17>>(all, "Numbered<17>");
  ExpectSameCasts<engine::Transform>(all, "Transform");
  ExpectSameCasts<engine::Behaviour>(all, "Behaviour");

  EXPECT_EQ(ComponentCast<Plain>(static_cast<Component*>(nullptr)), nullptr);
  EXPECT_EQ(go->GetComponent<IFirst>(), static_cast<IFirst*>(go->GetComponent<FirstThenComponent>()));
  EXPECT_EQ(go->GetComponents<IShared>().size(), 3u);
  EXPECT_EQ(go->GetComponents<Plain>().size(), 2u);
}

TEST_F(ComponentCastTest, ACastInsideAConstructorFindsThePartBeingBuilt) {
  auto* go = engine::GameObject::Create("Builder");
  // Finished objects first, so their answer is remembered before the constructors ask again.
  EXPECT_TRUE(go->AddComponent<SelfCaster>()->agreed);
  EXPECT_TRUE(go->AddComponent<SelfCaster>()->agreed);
  EXPECT_TRUE(go->AddComponent<Deeper>()->agreed);
  EXPECT_TRUE(go->AddComponent<Deeper>()->agreed);
  EXPECT_TRUE(go->AddComponent<SelfCaster>()->agreed);
}

}  // namespace
