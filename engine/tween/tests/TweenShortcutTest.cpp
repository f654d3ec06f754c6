// Shortcut tweens on interface, rendering and physics types: each reaches its property halfway
// and at the end, and rigid-body moves go through MovePosition.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/EngineTest.h"
#include "engine/tween/PhysicsTweens.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::Tween;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
namespace Tweens = engine::Tweens;

// Adds nothing to EngineTest. It gives the single tests and the table fixture below one common
// base, with the Make, Step and Problems helpers.
class TweenShortcutTest : public engine::testing::EngineTest {};

// One row of the table. The test takes the mean of `from` and `to` as the halfway value, so a row
// must run its tween for one second with a linear ease; another curve or duration would fail the
// middle check.
struct ShortcutCase {
  // Serves both as the failure message and as the suffix of the generated test name. It must
  // therefore be unique in the table and hold only letters, digits and underscores.
  const char* name;
  // Builds the target on `go`, starts a one-second tween and returns a reader of the tweened
  // number (one channel of the property).
  std::function<std::function<float()>(engine::GameObject* go)> start;
  // What the reader returns before the first step and after one second. These need not be the
  // tween's own arguments: "anchorPosY" tweens 10 to 20 but reads 15 to 25.
  float from, to;
};

// WithParamInterface rather than TestWithParam, because the base fixture already derives from
// testing::Test and a second Test base would make the class ambiguous.
class TweenShortcutTableTest : public TweenShortcutTest,
                               public ::testing::WithParamInterface<ShortcutCase> {};

// Runs one row: builds and starts the tween, then samples the property at 0, 0.5 and 1 second
// through the reader the row returned.
TEST_P(TweenShortcutTableTest, ReachesHalfwayAndTheEnd) {
  const ShortcutCase& c = GetParam();
  // The tween already exists when this returns, so the first read also shows that creating a tween
  // doesn't change the property before any frame has run.
  auto read = c.start(Make("Target"));
  EXPECT_NEAR(read(), c.from, 1e-5f) << c.name;
  // Under a linear ease half the time is half the way: "sizeDelta" goes from 100 to 300 and must
  // read 200 here.
  Step(0.5f);
  EXPECT_NEAR(read(), (c.from + c.to) / 2.0f, 1e-5f) << c.name;
  // Both steps are exact in binary, so they add up to exactly one second and the tween can't fall
  // just short of its end.
  Step(0.5f);
  EXPECT_NEAR(read(), c.to, 1e-5f) << c.name;
  // Checked last so that it covers the creation of the tween and both steps.
  EXPECT_EQ(Problems(), "") << c.name;
}

// Shorthand for the rows. Their readers keep the raw pointer it returns, so the game object must
// stay alive until the last read.
template <class T>
T* Add(engine::GameObject* go) {
  return go->AddComponent<T>();
}

// Each row's reader captures its component or material pointer by value, since the local variable
// is gone once `start` returns and a reference to it would dangle. Rows that set the property
// first do so before making the tween, so that the start value is known.
INSTANTIATE_TEST_SUITE_P(Families, TweenShortcutTableTest,
                         ::testing::Values(ShortcutCase{"anchorPos",
                                                        [](engine::GameObject* go) -> std::function<float()> {
                                                          // No position is set here, so the row also relies on
                                                          // a new RectTransform having an anchored x of 0.
                                                          // Only x is read; the move of y to 8 goes unchecked.
                                                          auto* r = Add<engine::RectTransform>(go);
                                                          Tweens::AnchorPos(r, Vector2(40, 8), 1.0f)
                                                              .SetEase(Ease::Linear);
                                                          return [r] { return r->anchoredPosition().x; };
                                                        },
                                                        0.0f, 40.0f},
                                           ShortcutCase{
                                               "anchorPosY",
                                               [](engine::GameObject* go) -> std::function<float()> {
                                                 auto* r = Add<engine::RectTransform>(go);
                                                 // A non-zero x makes an unwanted change of x visible
                                                 // in the sum that the reader returns.
                                                 r->set_anchoredPosition(Vector2(5, 10));
                                                 Tweens::AnchorPosY(r, 20.0f, 1.0f).SetEase(Ease::Linear);
                                                 // Adding x to y checks two things with one number: y
                                                 // must move and x must stay at 5. The sums are 5 +
                                                 // 10 = 15, 5 + 15 = 20 halfway and 5 + 20 = 25 at
                                                 // the end.
                                                 return [r] {
                                                   return r->anchoredPosition().y + r->anchoredPosition().x;
                                                 };
                                               },
                                               15.0f, 25.0f},
                                           ShortcutCase{"sizeDelta",
                                                        [](engine::GameObject* go) -> std::function<float()> {
                                                          auto* r = Add<engine::RectTransform>(go);
                                                          r->set_sizeDelta(Vector2(100, 100));
                                                          // The target width equals the starting width, so
                                                          // only the height changes, and that is the channel
                                                          // read.
                                                          Tweens::SizeDelta(r, Vector2(100, 300), 1.0f)
                                                              .SetEase(Ease::Linear);
                                                          return [r] { return r->sizeDelta().y; };
                                                        },
                                                        100.0f, 300.0f},
                                           ShortcutCase{"canvasGroup",
                                                        [](engine::GameObject* go) -> std::function<float()> {
                                                          auto* g = Add<engine::CanvasGroup>(go);
                                                          // The end value comes before the duration: this
                                                          // fades to alpha 0 over one second, starting from
                                                          // the alpha of 1 that a new group is expected to
                                                          // have.
                                                          Tweens::Fade(g, 0.0f, 1.0f).SetEase(Ease::Linear);
                                                          return [g] { return g->alpha(); };
                                                        },
                                                        1.0f, 0.0f},
                                           ShortcutCase{"imageFade",
                                                        [](engine::GameObject* go) -> std::function<float()> {
                                                          auto* i = Add<engine::Image>(go);
                                                          // Ends at 0.2 rather than 0, so a fade that ignored
                                                          // its end value would be caught. Halfway is 0.6.
                                                          Tweens::Fade(i, 0.2f, 1.0f).SetEase(Ease::Linear);
                                                          return [i] { return i->color().a; };
                                                        },
                                                        1.0f, 0.2f},
                                           ShortcutCase{"textColour",
                                                        [](engine::GameObject* go) -> std::function<float()> {
                                                          auto* t = Add<engine::Text>(go);
                                                          // Red is read because it has to fall from 1 to 0.
                                                          // Alpha or blue would be a poor choice, as their
                                                          // target of 1 could equal the starting value.
                                                          Tweens::ColorTo(t, Color(0, 0, 1, 1), 1.0f)
                                                              .SetEase(Ease::Linear);
                                                          return [t] { return t->color().r; };
                                                        },
                                                        1.0f, 0.0f},
                                           ShortcutCase{
                                               "imageFill",
                                               [](engine::GameObject* go) -> std::function<float()> {
                                                 auto* i = Add<engine::Image>(go);
                                                 // Starts from the fill of 1 expected of a new image,
                                                 // which the row doesn't set itself.
                                                 Tweens::FillAmount(i, 0.0f, 1.0f).SetEase(Ease::Linear);
                                                 return [i] { return i->fillAmount(); };
                                               },
                                               1.0f, 0.0f},
                                           ShortcutCase{"materialColour",
                                                        [](engine::GameObject*) -> std::function<float()> {
                                                          // A material is no component, so the material rows
                                                          // ignore the game object they are given and create
                                                          // their own target.
                                                          auto* m = engine::Material::Create(nullptr, "m");
                                                          // Sets a black start so that every colour channel
                                                          // has a known value before the tween is made.
                                                          m->SetColor("_TintColor", Color(0, 0, 0, 1));
                                                          // The property name stands between the end value and
                                                          // the duration. Green ends at 0.5 while red ends at
                                                          // 1, so reading green also catches mixed-up
                                                          // channels; halfway it is 0.25.
                                                          Tweens::ColorTo(m, Color(1, 0.5f, 0, 1),
                                                                          "_TintColor", 1.0f)
                                                              .SetEase(Ease::Linear);
                                                          return [m] { return m->GetColor("_TintColor").g; };
                                                        },
                                                        0.0f, 0.5f},
                                           ShortcutCase{"materialFloat",
                                                        [](engine::GameObject*) -> std::function<float()> {
                                                          auto* m = engine::Material::Create(nullptr, "m");
                                                          // The property is never set beforehand, so the row
                                                          // also expects an unset float to read as 0. Halfway
                                                          // is 1.5.
                                                          Tweens::FloatTo(m, 3.0f, "_Saturation", 1.0f)
                                                              .SetEase(Ease::Linear);
                                                          return [m] { return m->GetFloat("_Saturation"); };
                                                        },
                                                        0.0f, 3.0f},
                                           ShortcutCase{
                                               "materialOffset",
                                               [](engine::GameObject*) -> std::function<float()> {
                                                 auto* m = engine::Material::Create(nullptr, "m");
                                                 // Takes no property name; the reader looks at the
                                                 // main texture's offset. Only y has a distance to
                                                 // go.
                                                 Tweens::Offset(m, Vector2(0, 1), 1.0f).SetEase(Ease::Linear);
                                                 return [m] { return m->mainTextureOffset().y; };
                                               },
                                               0.0f, 1.0f},
                                           ShortcutCase{"materialVector",
                                                        [](engine::GameObject*) -> std::function<float()> {
                                                          auto* m = engine::Material::Create(nullptr, "m");
                                                          // Puts the whole change into w, the last component,
                                                          // so a tween that handled only x, y and z would
                                                          // fail. Halfway w is 4.
                                                          Tweens::VectorTo(m, Vector4(0, 0, 0, 8), "_PaintUV",
                                                                           1.0f)
                                                              .SetEase(Ease::Linear);
                                                          return [m] { return m->GetVector("_PaintUV").w; };
                                                        },
                                                        0.0f, 8.0f},
                                           ShortcutCase{"lightColour",
                                                        [](engine::GameObject* go) -> std::function<float()> {
                                                          auto* l = Add<engine::Light>(go);
                                                          // Blue is the one colour channel whose target isn't
                                                          // 1, so it is the one that shows the tween at work
                                                          // on a light expected to start with blue at 1.
                                                          Tweens::ColorTo(l, Color(1, 1, 0, 1), 1.0f)
                                                              .SetEase(Ease::Linear);
                                                          return [l] { return l->color().b; };
                                                        },
                                                        1.0f, 0.0f},
                                           ShortcutCase{
                                               "lightIntensity",
                                               [](engine::GameObject* go) -> std::function<float()> {
                                                 auto* l = Add<engine::Light>(go);
                                                 // Rises from the expected default of 1 to 3, passing
                                                 // 2 halfway; the end lies above 1, so a clamp to the
                                                 // 0 to 1 range would show.
                                                 Tweens::Intensity(l, 3.0f, 1.0f).SetEase(Ease::Linear);
                                                 return [l] { return l->intensity(); };
                                               },
                                               1.0f, 3.0f},
                                           ShortcutCase{"spriteFade",
                                                        [](engine::GameObject* go) -> std::function<float()> {
                                                          auto* s = Add<engine::SpriteRenderer>(go);
                                                          // The same fade as for the canvas group and the
                                                          // image, here reaching the alpha of a sprite's
                                                          // colour.
                                                          Tweens::Fade(s, 0.0f, 1.0f).SetEase(Ease::Linear);
                                                          return [s] { return s->color().a; };
                                                        },
                                                        1.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reads the body's position while the tween runs and the transform's position only after further
// frames, since the two needn't agree until physics has stepped.
TEST_F(TweenShortcutTest, RigidBodyMovesThroughMovePosition) {
  engine::GameObject* go = Make("Body");
  auto* body = go->AddComponent<engine::Rigidbody>();
  // Forces and gravity don't move a kinematic body, so the tween alone decides where it is.
  body->set_isKinematic(true);
  Tweens::Move(body, Vector3(2, 0, 0), 1.0f).SetEase(Ease::Linear);
  Step(0.5f);
  // The target is set; the body and its transform get there at the next physics step.
  EXPECT_NEAR(body->position().x, 1.0f, 1e-5f);
  // Two quarter-second frames take the tween from 0.5 to its full second, where x must be 2.
  StepFrames(2, 0.25f);
  EXPECT_NEAR(body->position().x, 2.0f, 1e-5f);
  // The tween is over by now. These short frames give physics time to carry the last position over
  // to the transform, which is then compared with a looser tolerance.
  StepFrames(2, 0.02f);
  EXPECT_NEAR(go->transform()->position().x, 2.0f, 1e-4f);
  EXPECT_EQ(Problems(), "");
}

// The material goes away in mid-tween. The handle is kept so that the test can ask about the tween
// afterwards.
TEST_F(TweenShortcutTest, DestroyedMaterialKillsItsTweenQuietly) {
  auto* m = engine::Material::Create(nullptr, "m");
  Tween t = Tweens::Fade(m, 0.0f, 1.0f);
  // Lets the tween run for a quarter of its time first, so it has already been working on the
  // material when that is destroyed.
  Step(0.25f);
  // Takes effect at once rather than at the end of the frame, so the next update already meets a
  // dead target.
  engine::DestroyImmediate(m);
  // Only half of the one-second duration has passed after this step, so an inactive handle means
  // the tween was killed, not that it finished.
  Step(0.25f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(Problems(), "");
}

}  // namespace
