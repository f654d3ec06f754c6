// Messages by name and by-name registry access.
#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::GameObject;
using engine::testing::Trace;
using engine::testing::TraceText;

class Listener : public engine::Behaviour {
 public:
  std::string id = "?";
  float speed = 1.5f;
  void OnSpawned() { Trace(id + ".OnSpawned"); }
  void Hit(int damage) { Trace(id + ".Hit" + std::to_string(damage)); }
};
// Registered only inside a test, after it has already received messages.
class LateListener : public engine::Behaviour {
 public:
  void Ping() { Trace(name() + ".Ping"); }
};
// Registered only inside a test, for messages sent by a kept name.
class LatePonger : public engine::Behaviour {
 public:
  void Pong() { Trace(name() + ".Pong"); }
};
namespace deep {
class Named : public engine::Behaviour {};
}  // namespace deep

}  // namespace

ENGINE_REGISTER_TYPE(Listener) {
  type.Base<engine::Behaviour>();
  type.Field("id", &Listener::id);
  type.Field("speed", &Listener::speed);
  type.Method("OnSpawned", &Listener::OnSpawned);
  type.Method("Hit", &Listener::Hit);
}
ENGINE_REGISTER_TYPE(deep::Named) {
  type.Base<engine::Behaviour>();
  type.Namespace("Game.Tools");
}

namespace {

class MessageTest : public engine::testing::EngineTest {
 protected:
  Listener* Add(GameObject* go, const std::string& id) {
    auto* l = go->AddComponent<Listener>();
    l->id = id;
    return l;
  }
};

TEST_F(MessageTest, SendMessageReachesEveryComponentIncludingDisabledOnes) {
  GameObject* go = Make("A");
  Add(go, "a1")->set_enabled(false);
  Add(go, "a2");
  go->SendMessage("OnSpawned");
  EXPECT_EQ(TraceText(true), "a1.OnSpawned a2.OnSpawned");
  go->SendMessage("NoSuchMethod");
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

TEST_F(MessageTest, BroadcastGoesDownInHierarchyOrderSkippingInactiveObjects) {
  GameObject* root = Make("R");
  GameObject* c1 = Make("C1", root->transform());
  GameObject* c2 = Make("C2", root->transform());
  GameObject* g = Make("G", c1->transform());
  Add(root, "r");
  Add(c1, "c1");
  Add(g, "g");
  Add(c2, "c2");
  root->BroadcastMessage("OnSpawned");
  EXPECT_EQ(TraceText(true), "r.OnSpawned c1.OnSpawned g.OnSpawned c2.OnSpawned");
  c1->SetActive(false);
  root->BroadcastMessage("Hit", engine::Value(3));
  EXPECT_EQ(TraceText(true), "r.Hit3 c2.Hit3");
  c1->SendMessage("OnSpawned");
  EXPECT_EQ(TraceText(true), "");
}

TEST_F(MessageTest, RegistryGetsSetsAndInvokesByNameWithTypeChecks) {
  auto* l = Add(Make("A"), "x");
  engine::Value v;
  ASSERT_TRUE(engine::TypeRegistry::GetMember(l, "speed", v));
  EXPECT_DOUBLE_EQ(v.AsFloat(), 1.5);
  EXPECT_TRUE(engine::TypeRegistry::SetMember(l, "speed", engine::Value(4)));
  EXPECT_FLOAT_EQ(l->speed, 4.0f);
  EXPECT_FALSE(engine::TypeRegistry::SetMember(l, "speed", engine::Value("fast")));
  EXPECT_FALSE(engine::TypeRegistry::SetMember(l, "nope", engine::Value(1)));
  EXPECT_TRUE(engine::TypeRegistry::SetMember(l, "enabled", engine::Value(false)));
  EXPECT_FALSE(l->enabled());
  engine::Value arg(7);
  EXPECT_TRUE(engine::TypeRegistry::InvokeMethod(l, "Hit", &arg));
  EXPECT_FALSE(engine::TypeRegistry::InvokeMethod(l, "Hit"));
  engine::Value bad("x");
  EXPECT_FALSE(engine::TypeRegistry::InvokeMethod(l, "Hit", &bad));
  EXPECT_EQ(TraceText(true), "x.Hit7");
}

TEST_F(MessageTest, TypesAreFoundByFullAndBareName) {
  const engine::TypeInfo* t = engine::TypeRegistry::Find("Game.Tools.Named");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->FullName(), "Game.Tools.Named");
  EXPECT_EQ(engine::TypeRegistry::Find("Named"), t);
  EXPECT_EQ(engine::TypeRegistry::Find("Listener")->FullName(), "Listener");
  EXPECT_TRUE(engine::TypeRegistry::Find("Listener")->IsA(engine::TypeRegistry::Find("Behaviour")));
  EXPECT_EQ(engine::TypeRegistry::Find("Nothing"), nullptr);
  auto* added = Make("B")->AddComponent(t);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(engine::TypeRegistry::OfObject(added), t);
}

// Messages resolve once per type; a type registered after a message first reached it answers the next one,
// and the absence cached for it under its registered base does not hide the new method.
TEST_F(MessageTest, MessageCacheFindsMethodsOfATypeRegisteredAfterTheFirstMessage) {
  GameObject* root = Make("root");
  GameObject* child = Make("child", root->transform());
  child->AddComponent<LateListener>();
  Add(root, "r");
  root->BroadcastMessage("Ping");
  child->SendMessage("Ping");
  root->BroadcastMessage("OnSpawned");
  EXPECT_EQ(TraceText(true), "r.OnSpawned");
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
  static bool registered = false;
  if (!registered)
    registered =
        engine::TypeRegistry::Add<LateListener>("LateListener", [](engine::TypeBuilder<LateListener>& type) {
          type.Base<engine::Behaviour>();
          type.Method("Ping", &LateListener::Ping);
        });
  root->BroadcastMessage("Ping");
  child->SendMessage("Ping");
  root->BroadcastMessage("OnSpawned");
  EXPECT_EQ(TraceText(true), "child.Ping child.Ping r.OnSpawned");
}

// A name kept by its call site resolves its table once; it must still reach what the plain name reaches:
// the hierarchy in order without inactive objects, a type registered after the name was first sent, and
// nobody in a subtree where no component declares the method even though other objects do.
TEST_F(MessageTest, KeptMessageNameReachesWhatThePlainNameReaches) {
  static const engine::MessageName kOnSpawned("OnSpawned");
  static const engine::MessageName kPong("Pong");
  GameObject* root = Make("root");
  GameObject* a = Make("a", root->transform());
  GameObject* b = Make("b", root->transform());
  GameObject* bare = Make("bare", root->transform());
  Make("bareChild", bare->transform());
  Add(root, "r");
  Add(a, "a");
  Add(b, "b");
  b->SetActive(false);
  root->BroadcastMessage(kOnSpawned);
  root->BroadcastMessage("OnSpawned");
  EXPECT_EQ(TraceText(true), "r.OnSpawned a.OnSpawned r.OnSpawned a.OnSpawned");
  a->SendMessage(kOnSpawned);
  bare->BroadcastMessage(kOnSpawned);  // declared by Listener, but nothing below `bare` has one
  EXPECT_EQ(TraceText(true), "a.OnSpawned");

  a->AddComponent<LatePonger>();
  bare->AddComponent<LatePonger>();
  root->BroadcastMessage(kPong);  // no type declares it yet
  EXPECT_EQ(TraceText(true), "");
  static bool registered = false;
  if (!registered)
    registered =
        engine::TypeRegistry::Add<LatePonger>("LatePonger", [](engine::TypeBuilder<LatePonger>& type) {
          type.Base<engine::Behaviour>();
          type.Method("Pong", &LatePonger::Pong);
        });
  root->BroadcastMessage(kPong);
  bare->SendMessage(kPong);
  EXPECT_EQ(TraceText(true), "a.Pong bare.Pong bare.Pong");
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

}  // namespace
