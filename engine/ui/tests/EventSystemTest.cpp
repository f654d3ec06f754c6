// Pointer routing of the event system: which graphic takes the pointer across canvases,
// groups and switches; the order of pointer, drag and selection events; bubbling to parents.
#include <gtest/gtest.h>

#include <functional>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/tests/UiTestSupport.h"

namespace {

using engine::Vector2;
using engine::testing::Trace;
using engine::testing::TraceText;

// Records every pointer event it receives as "<object>.<event>".
class PointerRecorder : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
 public:
  // All recorders write to one shared trace, so a single string comparison checks both who got an
  // event and in which order.
  void OnPointerDown(engine::PointerEventData&) override { Trace(name() + ".Down"); }
  void OnPointerUp(engine::PointerEventData&) override { Trace(name() + ".Up"); }
  void OnPointerClick(engine::PointerEventData&) override { Trace(name() + ".Click"); }
  void OnPointerEnter(engine::PointerEventData&) override { Trace(name() + ".Enter"); }
  void OnPointerExit(engine::PointerEventData&) override { Trace(name() + ".Exit"); }
  // The x position is cut to a whole number and added to the entry, so a test can tell at which
  // pointer position the drag began.
  void OnBeginDrag(engine::PointerEventData& d) override {
    Trace(name() + ".BeginDrag@" + std::to_string(static_cast<int>(d.position.x)));
  }
  void OnDrag(engine::PointerEventData& d) override {
    Trace(name() + ".Drag@" + std::to_string(static_cast<int>(d.position.x)));
  }
  void OnEndDrag(engine::PointerEventData&) override { Trace(name() + ".EndDrag"); }
};

// Takes presses and hover but no drags.
class PressRecorder : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler {
 public:
  void OnPointerDown(engine::PointerEventData&) override { Trace(name() + ".Down"); }
  void OnPointerUp(engine::PointerEventData&) override { Trace(name() + ".Up"); }
  void OnPointerEnter(engine::PointerEventData&) override { Trace(name() + ".Enter"); }
  void OnPointerExit(engine::PointerEventData&) override { Trace(name() + ".Exit"); }
};

// Takes only clicks, so a press on it has no down handler of its own.
class ClickOnly : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  // With no down handler here, a press looks further up the hierarchy for one; only if none is
  // found can this object become the press receiver.
  void OnPointerClick(engine::PointerEventData&) override { Trace(name() + ".Click"); }
};

class Throwing : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  // The message is what the test later looks for in the logged problems, so the two texts must
  // stay equal.
  void OnPointerDown(engine::PointerEventData&) override { throw std::runtime_error("down failed"); }
};

class EventSystemTest : public engine::testing::UiTest {};

// The middle of the 1080 by 1920 screen, which the routing test sets before each case.
const Vector2 kCentre(540, 960);

// One scene and what a tap on it must produce. `build` runs after a restart with only an event
// system present, so it has to create its own canvases.
struct RoutingCase {
  const char* name;
  std::function<void(EventSystemTest&)> build;
  // An empty trace alone is ambiguous: either nothing was hit or a graphic without handlers took
  // the pointer. `over` tells the two apart.
  const char* trace;  // events of a tap at the screen's centre
  bool over;          // IsPointerOverGameObject while pressed
};

// Two overlapping images A (first) and B (later sibling) at the centre, each recording.
void TwoImages(EventSystemTest& t, engine::Canvas* canvas, bool bRaycasts) {
  auto* a = t.MakeImage("A", canvas->transform(), kCentre, Vector2(200, 200));
  a->gameObject()->AddComponent<PointerRecorder>();
  // B is smaller but shares A's centre, so the tap lies inside both and only the routing rules
  // decide between them.
  auto* b = t.MakeImage("B", canvas->transform(), kCentre, Vector2(100, 100));
  b->gameObject()->AddComponent<PointerRecorder>();
  // B keeps its recorder even with raycasts off, so a wrong hit on it would show up in the trace.
  b->set_raycastTarget(bRaycasts);
}

// Shortens the cases below. It holds the fixture by reference and lives only for the duration of
// one `build` call.
struct Builder {
  EventSystemTest& t;
  engine::Canvas* Canvas(const char* name, int order) { return t.MakeCanvas(name, order); }
  // Returns the image so that a case can go on to disable, deactivate or move it.
  engine::Image* Recorder(const char* name, engine::Canvas* c, Vector2 size = Vector2(200, 200)) {
    auto* img = t.MakeImage(name, c->transform(), kCentre, size);
    img->gameObject()->AddComponent<PointerRecorder>();
    return img;
  }
};

// Each case varies one rule of hit testing. The objects that must lose usually carry a recorder,
// so the trace shows the wrong receiver if the rule breaks.
const RoutingCase kRouting[] = {
    {"later sibling is on top", [](EventSystemTest& t) { TwoImages(t, t.MakeCanvas("Canvas"), true); },
     "B.Enter B.Down B.Up B.Click B.Exit", true},
    {"raycast target off lets the pointer through",
     [](EventSystemTest& t) { TwoImages(t, t.MakeCanvas("Canvas"), false); },
     "A.Enter A.Down A.Up A.Click A.Exit", true},
    {"higher sorting order wins whatever the hierarchy",
     [](EventSystemTest& t) {
       Builder b{t};
       // The front canvas is made first on purpose: if creation order decided, "Low" would win,
       // but sorting order 5 beats 1.
       b.Recorder("High", b.Canvas("Front", 5));
       b.Recorder("Low", b.Canvas("Back", 1));
     },
     "High.Enter High.Down High.Up High.Click High.Exit", true},
    {"equal sorting order: the later canvas is on top",
     [](EventSystemTest& t) {
       Builder b{t};
       b.Recorder("First", b.Canvas("One", 0));
       // Both canvases have order 0, so only the order of creation is left to decide.
       b.Recorder("Second", b.Canvas("Two", 0));
     },
     "Second.Enter Second.Down Second.Up Second.Click Second.Exit", true},
    {"a full-screen blocking canvas takes the pointer without handlers",
     [](EventSystemTest& t) {
       Builder b{t};
       b.Recorder("Button", b.Canvas("Game", 0));
       // The blocker has no recorder, and its canvas at order 10 lies over the button. The trace
       // stays empty because the event does not fall through to the canvas below, while the
       // pointer still counts as over the interface.
       t.MakeFullScreenImage("Blocker", b.Canvas("Blocking", 10)->transform());
     },
     "", true},
    {"a disabled canvas takes nothing",
     [](EventSystemTest& t) {
       Builder b{t};
       b.Recorder("Button", b.Canvas("Game", 0));
       auto* blocking = b.Canvas("Blocking", 10);
       t.MakeFullScreenImage("Blocker", blocking->transform());
       // Only the canvas component is disabled; the blocker image stays enabled and active, yet
       // must no longer take the tap from the lower canvas.
       blocking->set_enabled(false);
     },
     "Button.Enter Button.Down Button.Up Button.Click Button.Exit", true},
    {"a nested disabled canvas hides its subtree from the pointer",
     [](EventSystemTest& t) {
       Builder b{t};
       auto* root = b.Canvas("Root", 0);
       b.Recorder("Below", root);
       auto* panel = t.MakeRect("Panel", root->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
       // The root canvas stays enabled, so "Below" can still be hit. "Cover" comes later in the
       // hierarchy and would be on top if its own nested canvas were not disabled.
       panel->gameObject()->AddComponent<engine::Canvas>()->set_enabled(false);
       t.MakeFullScreenImage("Cover", panel);
     },
     "Below.Enter Below.Down Below.Up Below.Click Below.Exit", true},
    {"a canvas group that does not block lets the pointer through",
     [](EventSystemTest& t) {
       Builder b{t};
       b.Recorder("Button", b.Canvas("Game", 0));
       auto* blocking = b.Canvas("Overlay", 10);
       // The group sits on the canvas object, so its setting has to reach the blocker, which is a
       // child and has no group itself.
       blocking->gameObject()->AddComponent<engine::CanvasGroup>()->set_blocksRaycasts(false);
       t.MakeFullScreenImage("Blocker", blocking->transform());
     },
     "Button.Enter Button.Down Button.Up Button.Click Button.Exit", true},
    {"an inactive object takes nothing",
     [](EventSystemTest& t) {
       Builder b{t};
       // The recorder goes inactive along with its image, and no other graphic lies under the tap,
       // so `over` is false as well.
       b.Recorder("Button", b.Canvas("Game", 0))->gameObject()->SetActive(false);
     },
     "", false},
    {"a disabled graphic takes nothing",
     [](EventSystemTest& t) {
       Builder b{t};
       // Here only the image is disabled. The recorder stays enabled but gets nothing, because
       // events start from a graphic that was hit.
       b.Recorder("Button", b.Canvas("Game", 0))->set_enabled(false);
     },
     "", false},
    {"outside every rectangle nothing is hit",
     [](EventSystemTest& t) {
       Builder b{t};
       auto* img = b.Recorder("Aside", b.Canvas("Game", 0), Vector2(50, 50));
       // The image is 50 pixels wide and moved to (100, 100), far from the tap at (540, 960).
       dynamic_cast<engine::RectTransform*>(img->transform())->set_position(engine::Vector3(100, 100, 0));
     },
     "", false},
};

TEST_F(EventSystemTest, TapGoesToTheTopmostRaycastTarget) {
  for (const auto& c : kRouting) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty runtime, or canvases of earlier cases would compete for the tap.
    // The resolution and the event system are set up again after the restart for the same reason.
    Restart();
    engine::Screen::SetResolution(1080, 1920);
    MakeEventSystem();
    c.build(*this);
    // Drops whatever was traced before the tap, so the comparison below starts from an empty
    // trace.
    TraceText(true);
    // Press and release are stepped separately instead of calling Tap, because the pointer must be
    // queried while it is still down.
    input().Press(kCentre);
    Step();
    EXPECT_EQ(engine::EventSystem::IsPointerOverGameObject(), c.over);
    input().Release();
    Step();
    // The expected traces end with Exit after Click: once the press is released the pointer leaves
    // the object it was over.
    EXPECT_EQ(TraceText(true), c.trace);
  }
  EXPECT_EQ(Problems(), "");
}

TEST_F(EventSystemTest, WithoutAnEventSystemNothingIsRouted) {
  // The scene would record a full tap if an event system were present, so the empty trace comes
  // from its absence alone.
  auto* canvas = MakeCanvas("Canvas");
  MakeImage("A", canvas->transform(), kCentre, Vector2(200, 200))
      ->gameObject()
      ->AddComponent<PointerRecorder>();
  input().Press(kCentre);
  Step();
  EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject());
  // The static queries must also cope with there being no current event system: they answer null
  // and false.
  EXPECT_EQ(engine::EventSystem::current(), nullptr);
  input().Release();
  Step();
  EXPECT_EQ(TraceText(), "");
}

TEST_F(EventSystemTest, EventsBubbleToTheFirstAncestorWithAHandler) {
  MakeEventSystem();
  auto* canvas = MakeCanvas("Canvas");
  auto* parent = MakeImage("Parent", canvas->transform(), kCentre, Vector2(300, 300));
  parent->gameObject()->AddComponent<PointerRecorder>();
  // "Mid" has a rectangle but no graphic, so it cannot be hit itself; it is reached only when an
  // event bubbles from "Child" towards "Parent".
  auto* mid = MakeRect("Mid", parent->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  mid->gameObject()->AddComponent<ClickOnly>();
  // The child has no handlers at all. It is the graphic that is hit, and each event then climbs to
  // the nearest ancestor that handles it.
  auto* child = MakeImage("Child", mid, kCentre, Vector2(50, 50));
  (void)child;
  Tap(kCentre);
  // Down, up, enter and exit reach Parent; the click stops at Mid, which is not the press
  // receiver, so no click is sent.
  EXPECT_EQ(TraceText(), "Parent.Enter Parent.Down Parent.Up Parent.Exit");
}

TEST_F(EventSystemTest, ClickGoesToAClickOnlyHandlerWhenNothingTakesThePress) {
  MakeEventSystem();
  auto* canvas = MakeCanvas("Canvas");
  // Unlike in the bubbling test above, no ancestor handles the press, so the click handler itself
  // becomes the press receiver and release over it counts as a click.
  MakeImage("Target", canvas->transform(), kCentre, Vector2(100, 100))
      ->gameObject()
      ->AddComponent<ClickOnly>();
  Tap(kCentre);
  EXPECT_EQ(TraceText(), "Target.Click");
}

TEST_F(EventSystemTest, UpGoesToThePressedObjectAndClickNeedsTheReleaseOverIt) {
  MakeEventSystem();
  auto* canvas = MakeCanvas("Canvas");
  MakeImage("A", canvas->transform(), Vector2(300, 960), Vector2(100, 100))
      ->gameObject()
      ->AddComponent<PressRecorder>();
  // "B" would trace a click if the release alone decided, so its silence shows that the press must
  // have begun there too.
  MakeImage("B", canvas->transform(), Vector2(800, 960), Vector2(100, 100))
      ->gameObject()
      ->AddComponent<ClickOnly>();
  input().Press(Vector2(300, 960));
  Step();
  // The 500 pixel move takes the pointer off A, which gives A its exit while it remains the
  // pressed object.
  input().Move(Vector2(800, 960));
  Step();
  // The release happens over B, yet the up event goes to A, so a pressed control learns that its
  // press has ended wherever the pointer is.
  input().Release();
  Step();
  // A takes no drags, so no drag begins; the release over B is no click for either.
  EXPECT_EQ(TraceText(), "A.Enter A.Down A.Exit A.Up");
}

TEST_F(EventSystemTest, DragBeginsAfterTenPixelsAndGoesToItsReceiver) {
  MakeEventSystem();
  auto* canvas = MakeCanvas("Canvas");
  MakeImage("Pad", canvas->transform(), kCentre, Vector2(400, 400))
      ->gameObject()
      ->AddComponent<PointerRecorder>();
  // Every position gets its own step, so each move is seen as a separate frame and the distance is
  // judged at 9 and then at 10 pixels.
  input().Press(Vector2(540, 960));
  Step();
  input().Move(Vector2(549, 960));  // 9 px: not yet
  Step();
  input().Move(Vector2(550, 960));  // 10 px
  Step();
  input().Move(Vector2(600, 960));
  Step();
  input().Release();
  Step();
  // At 550 the begin and the first drag arrive in the same frame. The click is still sent, since
  // press and drag have the same receiver and the release is over it; the end of the drag follows
  // the click.
  EXPECT_EQ(
      TraceText(),
      "Pad.Enter Pad.Down Pad.BeginDrag@550 Pad.Drag@550 Pad.Drag@600 Pad.Up Pad.Click Pad.EndDrag Pad.Exit");
}

TEST_F(EventSystemTest, ADragTakenByAParentCancelsTheChildsClick) {
  MakeEventSystem();
  auto* canvas = MakeCanvas("Canvas");
  auto* list = MakeImage("List", canvas->transform(), kCentre, Vector2(600, 600));
  list->gameObject()->AddComponent<PointerRecorder>();
  auto* button = MakeImage("Button", list->transform(), kCentre, Vector2(100, 100));
  int clicks = 0;
  // A button handles no drags, so the search for a drag receiver bubbles up to the list while the
  // press stays with the button.
  button->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
  // Four moves of 35 pixels give y = 995, 1030, 1065 and 1100. The button ends at 1010, so the
  // drag begins while the pointer is still over it, and the list's Enter comes with the second
  // move.
  input().Drag(kCentre, Vector2(540, 1100), 4);
  // One frame for the press, four for the moves and one for the release.
  StepFrames(6);
  EXPECT_EQ(clicks, 0);
  // The button takes hover and the press; the list takes the drag (and the hover once the pointer
  // leaves the button), and the button loses the click.
  EXPECT_EQ(TraceText(),
            "List.BeginDrag@540 List.Drag@540 List.Enter List.Drag@540 List.Drag@540 List.Drag@540 "
            "List.EndDrag List.Exit");
}

TEST_F(EventSystemTest, EventTriggerEntriesMakeTheirObjectAHandler) {
  MakeEventSystem();
  auto* canvas = MakeCanvas("Canvas");
  auto* parent = MakeImage("Parent", canvas->transform(), kCentre, Vector2(300, 300));
  parent->gameObject()->AddComponent<PointerRecorder>();
  auto* child = MakeImage("Child", parent->transform(), kCentre, Vector2(100, 100));
  auto* trigger = child->gameObject()->AddComponent<engine::EventTrigger>();
  // Only the down has an entry, so the child becomes the press receiver. The up is then sent to
  // the child, which has no entry for it, and the click handler found further up is not the press
  // receiver; that is why the trace has no Parent.Up or Parent.Click.
  trigger->Add(engine::EventTriggerType::PointerDown, [](engine::BaseEventData* d) {
    auto* p = dynamic_cast<engine::PointerEventData*>(d);
    // The cast gives null if the event carries no pointer data, and the trace would then read -1
    // instead of the pressed y of 960.
    Trace("Trigger.Down@" + std::to_string(p ? static_cast<int>(p->pressPosition.y) : -1));
  });
  Tap(kCentre);
  // The trigger takes the down; events without an entry still bubble to the parent.
  EXPECT_EQ(TraceText(), "Parent.Enter Trigger.Down@960 Parent.Exit");
}

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
  MakeEventSystem();
  auto* canvas = MakeCanvas("Canvas");
  auto* img = MakeImage("Target", canvas->transform(), kCentre, Vector2(100, 100));
  // The throwing handler is added ahead of the recorder on the same object, so Target.Down in the
  // trace shows that the exception did not end the dispatch.
  img->gameObject()->AddComponent<Throwing>();
  img->gameObject()->AddComponent<PointerRecorder>();
  Tap(kCentre);
  EXPECT_EQ(TraceText(), "Target.Enter Target.Down Target.Up Target.Click Target.Exit");
  // The exception must not vanish either: its message has to appear among the logged problems.
  EXPECT_NE(Problems().find("down failed"), std::string::npos);
}

TEST_F(EventSystemTest, PressOutsideDeselectsAndSelectablesSelectThemselves) {
  auto* es = MakeEventSystem();
  auto* canvas = MakeCanvas("Canvas");
  auto* button = MakeImage("Button", canvas->transform(), kCentre, Vector2(100, 100));
  // No listener or explicit selection call is needed; the press alone makes the button the
  // selected object.
  button->gameObject()->AddComponent<engine::Button>();
  Tap(kCentre);
  EXPECT_EQ(es->currentSelectedGameObject(), button->gameObject());
  // Nothing lies at (10, 10), and a press on empty space clears the selection.
  Tap(Vector2(10, 10));
  EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, PointerOverAnswersForFingersToo) {
  MakeEventSystem();
  auto* canvas = MakeCanvas("Canvas");
  // The panel has no handler; a graphic that can be hit is enough to count as being under the
  // pointer.
  MakeImage("Panel", canvas->transform(), Vector2(100, 100), Vector2(100, 100));
  // Both fingers go down in the same step, finger 0 on the panel and finger 1 beside it, so each
  // id must give its own answer.
  input().Press(Vector2(100, 100), 0);
  input().Press(Vector2(900, 900), 1);
  Step();
  EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject());
  EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject(0));
  EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject(1));
  // Finger 7 was never pressed; an unknown id answers false and is not an error.
  EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject(7));
}

}  // namespace

// The recorders are components added by type, so each is registered with Behaviour as its base.
ENGINE_REGISTER_TYPE(PointerRecorder) { type.Base<engine::Behaviour>(); }
ENGINE_REGISTER_TYPE(PressRecorder) { type.Base<engine::Behaviour>(); }
ENGINE_REGISTER_TYPE(ClickOnly) { type.Base<engine::Behaviour>(); }
ENGINE_REGISTER_TYPE(Throwing) { type.Base<engine::Behaviour>(); }
