/*
 * Builds buttons, screens and systems with the scene_ui helpers on a bare canvas, without the
 * game's scene or assets. The button tests find the parts by child name and compare their
 * rectangles on the screen, so they pin where things end up and not which anchors or offsets lead
 * there. The later tests look at the object tree instead: names, parents, what is active, and
 * which authored values reach the new component.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "game/systems/UndoSystem.hpp"
#include "game/ui/RateUIScreen.hpp"
#include "game/ui/UiBuilders.hpp"

namespace {

using engine::Canvas;
using engine::GameObject;

// A button's parts on the reference screen (x from the left).
struct Span {
    // Horizontal edges in screen units, with left not greater than right for an element of normal
    // size.
    float left, right;
};
Span SpanOf(const engine::Transform* element) {
    Canvas::Rect rect = Canvas::ScreenRect(element);
    return {rect.position.x, rect.position.x + rect.size.x};
}
// Searches direct children only and gives nullptr when there is none, which the tests also use to
// show that a part was not built.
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
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // Every button has the same place and size, 300 by 120 at the centre, so the tests differ just
    // in caption and style.
    engine::Button* Make(const std::string& caption, const scene_ui::ButtonStyle& style) {
        return scene_ui::MakeButton("button", canvas->transform(), caption, scene_ui::kCentre,
                                    {0.0f, 0.0f}, {300.0f, 120.0f}, style);
    }

    engine::World world;
    GameObject* canvas = nullptr;
    // Both sprites stay empty: the tests compare their addresses and draw nothing.
    engine::Sprite panel;
    engine::Sprite icon;
};

TEST_F(UiBuildersTest, ACaptionCoversItsButtonInTheColourOfItsPanel) {
    // The flag says whether the panel is light, and the caption's colour has to change with it.
    for (bool light : {true, false}) {
        engine::Button* button = Make("Next", scene_ui::OnPanel(&panel, 48.0f, light));
        EXPECT_EQ(button->gameObject()->GetComponent<engine::Image>()->sprite, &panel);
        engine::Transform* label = Child(button, "Label");
        ASSERT_NE(label, nullptr);
        auto* text = label->gameObject()->GetComponent<engine::Text>();
        EXPECT_EQ(text->text, "Next");
        EXPECT_EQ(text->fontSize, 48.0f);
        EXPECT_EQ(text->color, light ? scene_ui::kCaptionColor : scene_ui::kInkOnColour);
        // Compared exactly and at both edges: without an icon the caption spans the full width of
        // its button.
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
    // An icon that took hits itself would stand between the tap and the button below it.
    EXPECT_FALSE(image->raycastTarget) << "a tap on the icon is the button's";
    Span whole = SpanOf(button->transform());
    Span left = SpanOf(picture);
    Span caption = SpanOf(label);
    EXPECT_GT(left.left, whole.left);
    EXPECT_LE(left.right, caption.left) << "the caption is clear of the icon";
    // Only the left side gives way to the icon; the caption still reaches the button's right edge.
    EXPECT_EQ(caption.right, whole.right);
}

TEST_F(UiBuildersTest, AnIconAboveStandsCentredOverACaptionClearOfIt) {
    scene_ui::ButtonStyle style = scene_ui::OnPanel(&panel, 30.0f);
    style.icon = &icon;
    // Moves the icon from beside the caption to above it, so the checks turn to the vertical axis.
    style.iconAbove = true;
    engine::Button* button = Make("Restart", style);
    Canvas::Rect whole = Canvas::ScreenRect(button->transform());
    Canvas::Rect picture = Canvas::ScreenRect(Child(button, "icon"));
    Canvas::Rect caption = Canvas::ScreenRect(Child(button, "Label"));
    EXPECT_FLOAT_EQ(picture.centre().x, whole.centre().x);
    EXPECT_FLOAT_EQ(caption.centre().x, whole.centre().x);
    // Screen y grows downwards and a rectangle's position is its top edge. The chain from top to
    // bottom is button top, icon, caption, button bottom, and the icon may touch the caption but
    // not overlap it.
    EXPECT_GT(picture.position.y, whole.position.y);
    EXPECT_LE(picture.position.y + picture.size.y, caption.position.y)
        << "the caption is clear of the icon";
    EXPECT_LE(caption.position.y + caption.size.y, whole.position.y + whole.size.y);
}

}  // namespace

// Every screen of the scene is built the same way: a stretched object under the canvas that stays
// active, holding the screen, and under it the widgets' root, hidden until the screen is shown.
TEST_F(UiBuildersTest, AScreenHoldsItsStateAndAWidgetRootHiddenUntilShown) {
    // Used for its address alone: finding it in the finished screen shows that the prototype's
    // fields were carried over.
    engine::Button authored;
    RateUIScreen prototype;
    prototype.likeButton = &authored;
    struct Case {
        const char* name;
        bool copied;
        bool shown;
    };
    // A screen is made either from scratch, with a flag for showing it at once, or as a copy of a
    // prototype. The copying form is given no such flag and must start hidden.
    for (const Case& c : {Case{"new", false, false}, Case{"shownAtOnce", false, true},
                          Case{"authored", true, false}}) {
        SCOPED_TRACE(c.name);
        RateUIScreen* screen =
            c.copied
                ? scene_ui::MakeScreen(c.name, canvas->transform(), EGamestate::Rate, prototype)
                : scene_ui::MakeScreen<RateUIScreen>(c.name, canvas->transform(), EGamestate::Rate,
                                                     c.shown);
        GameObject* holder = screen->gameObject();
        EXPECT_EQ(holder->name(), c.name);
        EXPECT_EQ(holder->transform()->parent(), canvas->transform());
        // The holder stays active in all three cases; showing and hiding concerns the "Screen"
        // child alone, checked below.
        EXPECT_TRUE(holder->activeSelf());
        EXPECT_EQ(screen->type, EGamestate::Rate);
        // The copy keeps the pointer to the same button instead of making one of its own. A screen
        // made from scratch has none.
        EXPECT_EQ(screen->likeButton, c.copied ? &authored : nullptr);
        ASSERT_NE(screen->screen, nullptr);
        EXPECT_EQ(screen->screen->name(), "Screen");
        EXPECT_EQ(screen->screen->transform()->parent(), holder->transform());
        EXPECT_EQ(screen->screen->activeSelf(), c.shown);
        EXPECT_FALSE(screen->useBackground);
    }
}

TEST_F(UiBuildersTest, ASystemIsACopyOfItsAuthoredValuesOnAnObjectNamedAfterIt) {
    UndoSystem authored;
    authored.undosPerLvl = 8;
    UndoSystem* system = scene_ui::System(canvas->transform(), "UndoSystem", authored);
    EXPECT_EQ(system->gameObject()->name(), "UndoSystem");
    EXPECT_EQ(system->transform()->parent(), canvas->transform());
    EXPECT_EQ(system->undosPerLvl, 8);
    // The component is an object of its own, so the authored value can be a local that ends with
    // the caller, as it is here.
    EXPECT_NE(system, &authored);
}
