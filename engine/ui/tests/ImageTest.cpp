// Images: fill amount and the filled part of the rectangle, native size from the sprite,
// and copies keeping the designer's settings.
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/tests/UiTestSupport.h"

namespace {

using engine::FillMethod;
using engine::Image;
using engine::ImageType;
using engine::Rect;
using engine::Vector2;

// Checks the geometry of one image, 200 by 40 pixels around the screen's centre, and how its
// settings survive a copy. The fixture builds that image for each test, and the tests change its
// fill, sprite and flags in place. Fill results are read as rectangles in the image's own space,
// and native size is read back through its rectangle transform.
class ImageTest : public engine::testing::UiTest {
 protected:
  ImageTest() {
    canvas = MakeCanvas("Canvas");
    image = MakeImage("Bar", canvas->transform(), Vector2(540, 960), Vector2(200, 40));
  }
  engine::Canvas* canvas;
  Image* image;
};

struct FillCase {
  const char* name;
  ImageType type;
  FillMethod method;
  // 0 starts at the left or the bottom, 1 at the right or the top, depending on the method.
  int origin;
  float amount;
  Rect expected;  // local rectangle; the image's rectangle is (−100, −20, 200, 40)
};

// A quarter of the width 200 is 50. From the left it starts at x = -100; from the right it starts
// at 100 - 50 = 50. Amounts of 3 and -1 act as 1 and 0, which gives the full width and an empty
// rectangle that keeps its height.
const FillCase kFills[] = {
    {"simple ignores the fill", ImageType::Simple, FillMethod::Horizontal, 0, 0.25f, {-100, -20, 200, 40}},
    {"horizontal from the left", ImageType::Filled, FillMethod::Horizontal, 0, 0.25f, {-100, -20, 50, 40}},
    {"horizontal from the right", ImageType::Filled, FillMethod::Horizontal, 1, 0.25f, {50, -20, 50, 40}},
    {"vertical from the bottom", ImageType::Filled, FillMethod::Vertical, 0, 0.5f, {-100, -20, 200, 20}},
    {"vertical from the top", ImageType::Filled, FillMethod::Vertical, 1, 0.5f, {-100, 0, 200, 20}},
    {"amount above one is clamped", ImageType::Filled, FillMethod::Horizontal, 0, 3, {-100, -20, 200, 40}},
    {"amount below zero is clamped", ImageType::Filled, FillMethod::Horizontal, 0, -1, {-100, -20, 0, 40}},
};

TEST_F(ImageTest, FilledPartFollowsMethodOriginAndAmount) {
  for (const auto& c : kFills) {
    SCOPED_TRACE(c.name);
    // All four settings are written in every round, because the same image is reused and would
    // otherwise keep those of the previous case.
    image->set_type(c.type);
    image->set_fillMethod(c.method);
    image->set_fillOrigin(c.origin);
    image->set_fillAmount(c.amount);
    EXPECT_EQ(image->filledRect(), c.expected);
  }
}

TEST_F(ImageTest, NativeSizeComesFromTheSpriteAndPixelsPerUnit) {
  auto* texture = engine::Texture2D::Create(64, 32);
  // 50 pixels per unit is half the reference of 100, so the sprite is shown at double size: 64 by
  // 32 texels become 128 by 64.
  auto* sprite = engine::Sprite::Create(texture, Rect(0, 0, 64, 32), Vector2(0.5f, 0.5f), 50);
  ASSERT_NE(sprite, nullptr);
  image->SetNativeSize();  // no sprite: nothing changes
  EXPECT_EQ(image->rectTransform()->sizeDelta(), Vector2(200, 40));
  image->set_sprite(sprite);
  image->SetNativeSize();  // 100 reference pixels per unit over 50: twice the texels
  EXPECT_EQ(image->rectTransform()->rect().size(), Vector2(128, 64));
  // The preferred width follows the same scaling, not the raw texel count.
  EXPECT_FLOAT_EQ(image->preferredWidth(), 128);
}

TEST_F(ImageTest, CopiesKeepSpriteAndFill) {
  auto* sprite = engine::Sprite::Create(engine::Texture2D::Create(8, 8), Rect(0, 0, 8, 8));
  image->set_sprite(sprite);
  image->set_type(ImageType::Filled);
  image->set_fillAmount(0.3f);
  image->set_color(engine::Color(1, 0, 0, 1));
  image->set_raycastTarget(false);
  auto* copy = engine::Instantiate(image->gameObject(), canvas->transform(), false)->GetComponent<Image>();
  // Compares pointers: the copy refers to the same sprite and does not get one of its own.
  EXPECT_EQ(copy->sprite(), sprite);
  EXPECT_EQ(copy->type(), ImageType::Filled);
  EXPECT_FLOAT_EQ(copy->fillAmount(), 0.3f);
  EXPECT_EQ(copy->color(), engine::Color(1, 0, 0, 1));
  EXPECT_FALSE(copy->raycastTarget());
}

}  // namespace
