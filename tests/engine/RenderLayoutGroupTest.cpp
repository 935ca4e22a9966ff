/*
 * Checks where a horizontal layout group puts the children of a strip. The fixture builds the
 * strip and its group, tests add cards under it, and an explicit call to Layout writes the cards'
 * anchors, positions and, if asked, widths. Positions are measured from the strip's left edge and
 * refer to each card's pivot, which is its centre unless a test changes it.
 */
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {

using engine::GameObject;
using engine::HorizontalLayoutGroup;
using engine::RectTransform;

class LayoutGroup : public ::testing::Test {
protected:
    LayoutGroup() {
        auto* object = GameObject::Create("strip");
        strip = object->AddComponent<RectTransform>();
        // Paddings of 20 on both sides leave 360 of the 400 for cards and gaps.
        strip->sizeDelta = {400, 100};
        group = object->AddComponent<HorizontalLayoutGroup>();
        group->spacing = 10;
        group->padding.left = 20;
        group->padding.right = 20;
    }

    RectTransform* Card(float width) {
        auto* object = GameObject::Create("card", strip->transform());
        auto* rect = object->AddComponent<RectTransform>();
        rect->sizeDelta = {width, 80};
        return rect;
    }

    engine::World world;
    RectTransform* strip = nullptr;
    HorizontalLayoutGroup* group = nullptr;
};

TEST_F(LayoutGroup, PlacesActiveChildrenLeftToRightInChildOrder) {
    RectTransform* a = Card(100);
    RectTransform* hidden = Card(500);
    RectTransform* b = Card(200);
    RectTransform* c = Card(50);
    // With its pivot at the top left, this card's position is its left edge and, being 80 high and
    // centred vertically, 40 above the middle.
    c->pivot = {0, 1};
    hidden->gameObject()->SetActive(false);
    hidden->anchoredPosition = {-7, -7};

    group->Layout();
    EXPECT_EQ(a->anchorMin, glm::vec2(0, 0.5f));
    EXPECT_EQ(a->anchorMax, glm::vec2(0, 0.5f));
    // The left edges are 20, 20 + 100 + 10 = 130 and 130 + 200 + 10 = 340. Half a width is added
    // for the centred pivots, giving 70 and 230. The hidden card takes neither room nor a gap.
    EXPECT_EQ(a->anchoredPosition, glm::vec2(70, 0));
    EXPECT_EQ(b->anchoredPosition, glm::vec2(230, 0));
    EXPECT_EQ(c->anchoredPosition, glm::vec2(340, 40));
    EXPECT_EQ(hidden->anchoredPosition, glm::vec2(-7, -7));

    c->transform()->SetAsFirstSibling();
    group->Layout();
    // Now the 50 wide card leads from 20, so the next one starts at 80 and is centred at 130.
    EXPECT_EQ(c->anchoredPosition, glm::vec2(20, 40));
    EXPECT_EQ(a->anchoredPosition, glm::vec2(130, 0));
}

TEST_F(LayoutGroup, ControllingChildSizesFillsTheStrip) {
    group->childControlsSize = true;
    RectTransform* a = Card(10);
    RectTransform* b = Card(999);
    group->Layout();
    // The cards' own widths are ignored: (360 - 10) / 2 = 175 each.
    EXPECT_FLOAT_EQ(a->sizeDelta.x, 175);
    EXPECT_FLOAT_EQ(b->sizeDelta.x, 175);
    EXPECT_FLOAT_EQ(b->anchoredPosition.x, 20 + 175 + 10 + 87.5f);
}

TEST_F(LayoutGroup, AlignmentPlacesTheChildrenInTheRoomThePaddingsLeave) {
    RectTransform* a = Card(100);
    RectTransform* hidden = Card(500);
    RectTransform* b = Card(200);
    hidden->gameObject()->SetActive(false);
    struct Case {
        float alignment;
        float a, b;  // centres; 50 of the 360 between the paddings are free
    };
    // The cards and their gap take 310, and the alignment is the share of the free 50 put before
    // them: 0, 50 or 25.
    for (const Case& c : {Case{0.0f, 70, 230}, Case{1.0f, 120, 280}, Case{0.5f, 95, 255}}) {
        group->childAlignment = c.alignment;
        group->Layout();
        EXPECT_FLOAT_EQ(a->anchoredPosition.x, c.a) << c.alignment;
        EXPECT_FLOAT_EQ(b->anchoredPosition.x, c.b) << c.alignment;
    }
    // Ending at the right padding holds however many children there are.
    group->childAlignment = 1.0f;
    // The three cards now need 820, more than the 360 there is, so the row must run out past the
    // left edge while its right end stays at 380.
    hidden->gameObject()->SetActive(true);
    group->Layout();
    EXPECT_FLOAT_EQ(b->anchoredPosition.x + 100, 380);
    EXPECT_FLOAT_EQ(hidden->anchoredPosition.x + 250, 380 - 200 - 10);
}

// Equal gaps at both ends and between, in a strip of its own width or stretched across a wider
// parent; without room for them the children stand `spacing` apart as the alignment says.
TEST_F(LayoutGroup, SpreadingEvenlySharesTheRoomOutInEqualGaps) {
    GameObject* root = GameObject::Create("root");
    auto* parent = GameObject::Create("parent", root->transform())->AddComponent<RectTransform>();
    parent->sizeDelta = {1000, 200};
    strip->transform()->SetParent(parent->transform());
    group->spreadEvenly = true;
    RectTransform* a = Card(100);
    RectTransform* hidden = Card(500);
    RectTransform* b = Card(100);
    hidden->gameObject()->SetActive(false);
    struct Case {
        const char* what;
        float stretch;  // the strip's anchors 0 and 1 across its parent, else together
        float sizeDelta;
        float a, b;  // centres
    };
    // At width 390, 350 lies between the paddings and the cards take 200, leaving three gaps of
    // 50. Stretched, the strip is 1000 - 40 = 960 wide and the gaps are 720 / 3 = 240. At 250 the
    // gaps would be 10 / 3, less than the spacing of 10, so the cards stand 10 apart.
    const Case cases[] = {
        {"its own width", 0.0f, 390, 20 + 50 + 50, 20 + 50 + 100 + 50 + 50},
        {"stretched", 1.0f, -40, 20 + 240 + 50, 20 + 240 + 100 + 240 + 50},
        {"too narrow", 0.0f, 250, 20 + 50, 20 + 100 + 10 + 50},
    };
    for (const Case& c : cases) {
        // With both anchors at 0.5 the width is sizeDelta itself; with 0 and 1 it is the parent's
        // width plus sizeDelta.
        strip->anchorMin = {0.5f - 0.5f * c.stretch, 0.5f};
        strip->anchorMax = {0.5f + 0.5f * c.stretch, 0.5f};
        strip->sizeDelta.x = c.sizeDelta;
        group->Layout();
        EXPECT_FLOAT_EQ(a->anchoredPosition.x, c.a) << c.what;
        EXPECT_FLOAT_EQ(b->anchoredPosition.x, c.b) << c.what;
    }
}

}  // namespace
