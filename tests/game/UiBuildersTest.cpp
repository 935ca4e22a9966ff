/*
 * Builds buttons through scene_ui::MakeButton and checks where their parts land on the reference
 * screen. The fixture puts one canvas in a world, and Make hangs a 300 by 120 button on it, so the
 * tests differ just in caption and style. A test then looks up the parts by name with Child and
 * compares their rectangles, in x alone through SpanOf or as whole rectangles. The sprites are
 * empty and serve by their addresses.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/UiBuilders.hpp"

namespace {

using engine::Canvas;
using engine::GameObject;

// A button's parts on the reference screen (x from the left).
struct Span {
    float left, right;
};
Span SpanOf(const engine::Transform* element) {
    Canvas::Rect rect = Canvas::ScreenRect(element);
    // The rectangle gives its left edge and its width, so the right edge is their sum.
    return {rect.position.x, rect.position.x + rect.size.x};
}
// Looks at direct children alone and gives the first of that name; nullptr tells a test that the
// button was built without that part.
engine::Transform* Child(engine::Button* button, const std::string& name) {
    for (engine::Transform* child : button->transform()->children()) {
        if (child->gameObject()->name() == name) {
            return child;
        }
    }
    return nullptr;
}

class UiBuildersTest : public ::testing::Test {
protected:
    UiBuildersTest() {
        // Members are built before this body runs, so the world already stands when the canvas
        // object is created.
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    engine::Button* Make(const std::string& caption, const scene_ui::ButtonStyle& style) {
        return scene_ui::MakeButton("button", canvas->transform(), caption, scene_ui::kCentre,
                                    {0.0f, 0.0f}, {300.0f, 120.0f}, style);
    }

    engine::World world;
    GameObject* canvas = nullptr;
    engine::Sprite panel;
    engine::Sprite icon;
};

TEST_F(UiBuildersTest, ACaptionCoversItsButtonInTheColourOfItsPanel) {
    // A light panel takes kCaptionColor and a dark one kWhite; the rest must hold for both.
    for (bool light : {true, false}) {
        engine::Button* button = Make("Next", scene_ui::OnPanel(&panel, 48.0f, light));
        EXPECT_EQ(button->gameObject()->GetComponent<engine::Image>()->sprite, &panel);
        engine::Transform* label = Child(button, "Label");
        ASSERT_NE(label, nullptr);
        auto* text = label->gameObject()->GetComponent<engine::Text>();
        EXPECT_EQ(text->text, "Next");
        EXPECT_EQ(text->fontSize, 48.0f);
        EXPECT_EQ(text->color, light ? scene_ui::kCaptionColor : scene_ui::kWhite);
        // Exact equality on both edges: without an icon the label is as wide as the button.
        EXPECT_EQ(SpanOf(label).left, SpanOf(button->transform()).left);
        EXPECT_EQ(SpanOf(label).right, SpanOf(button->transform()).right);
        EXPECT_EQ(Child(button, "icon"), nullptr);
    }
    // A picture-only button (a close badge) has no caption at all.
    EXPECT_EQ(Child(Make("", scene_ui::OnPanel(&panel, 48.0f)), "Label"), nullptr);
}

TEST_F(UiBuildersTest, AnIconStandsAtTheLeftAndTheCaptionTakesTheRoomBesideIt) {
    scene_ui::ButtonStyle style = scene_ui::OnPanel(&panel, 44.0f);
    style.icon = &icon;
    engine::Button* button = Make("Hint", style);
    engine::Transform* picture = Child(button, "icon");
    engine::Transform* label = Child(button, "Label");
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(label, nullptr);
    auto* image = picture->gameObject()->GetComponent<engine::Image>();
    EXPECT_EQ(image->sprite, &icon);
    EXPECT_FALSE(image->raycastTarget) << "a tap on the icon is the button's";
    Span whole = SpanOf(button->transform());
    Span left = SpanOf(picture);
    Span caption = SpanOf(label);
    // The icon is inset, strictly right of the button's edge, while the caption may start exactly
    // where the icon ends and runs on to the button's right edge.
    EXPECT_GT(left.left, whole.left);
    EXPECT_LE(left.right, caption.left) << "the caption is clear of the icon";
    EXPECT_EQ(caption.right, whole.right);
}

TEST_F(UiBuildersTest, AnIconAboveStandsCentredOverACaptionClearOfIt) {
    scene_ui::ButtonStyle style = scene_ui::OnPanel(&panel, 30.0f);
    style.icon = &icon;
    style.iconAbove = true;
    engine::Button* button = Make("Restart", style);
    Canvas::Rect whole = Canvas::ScreenRect(button->transform());
    Canvas::Rect picture = Canvas::ScreenRect(Child(button, "icon"));
    Canvas::Rect caption = Canvas::ScreenRect(Child(button, "Label"));
    EXPECT_FLOAT_EQ(picture.centre().x, whole.centre().x);
    EXPECT_FLOAT_EQ(caption.centre().x, whole.centre().x);
    // Here y grows downwards: the icon starts below the button's top, ends at or before the
    // caption's top, and the caption ends within the button.
    EXPECT_GT(picture.position.y, whole.position.y);
    EXPECT_LE(picture.position.y + picture.size.y, caption.position.y)
        << "the caption is clear of the icon";
    EXPECT_LE(caption.position.y + caption.size.y, whole.position.y + whole.size.y);
}

}  // namespace
