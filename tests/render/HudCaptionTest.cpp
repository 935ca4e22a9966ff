/*
 * Starts level 5 at two phone sizes and compares the laid-out rectangles of six HUD buttons and
 * their labels with text sizes computed from the font's metrics. No pixels are read: the canvas
 * gives the positions and the scale, and a font atlas loaded once for the suite gives the em and
 * the line width. Each button is checked against its own label, the screen and the buttons before
 * it.
 */
#include <string>
#include <vector>

#include "engine/platform/gl/FontAtlas.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "tests/game/LevelSceneFixture.hpp"
#include "tests/render/RenderFixture.hpp"

// The HUD's captions read on a small phone: at least 11 CSS pixels of font size (the em), each
// on one line inside its own button, no button over another.
namespace rendertest {
namespace {

constexpr float kLeastEm = 11.0f;
const char* const kButtons[] = {"restartButton",    "undoButton", "hintButton",
                                "bonusFlaskButton", "shopButton", "settingsButton"};

class HudCaptionTest : public gametest::LevelSceneFixture {
protected:
    static void SetUpTestSuite() {
        std::string error;
        font_ = engine::FontAtlas::Load(kAssets + "/fonts/DejaVuSans-Bold.ttf", error);
        ASSERT_TRUE(font_) << error;
    }
    static void TearDownTestSuite() { font_.reset(); }

    // Edges may stick out by 0.01 pixel, which absorbs float rounding in the layout: with an outer
    // right edge at 100, an inner one at 100.005 passes and one at 100.02 does not.
    static bool Inside(const engine::Canvas::Rect& inner, const engine::Canvas::Rect& outer) {
        return inner.position.x >= outer.position.x - 0.01f &&
               inner.position.y >= outer.position.y - 0.01f &&
               inner.position.x + inner.size.x <= outer.position.x + outer.size.x + 0.01f &&
               inner.position.y + inner.size.y <= outer.position.y + outer.size.y + 0.01f;
    }
    // Strict comparisons let buttons touch: if one spans 0 to 50 and the next starts at 50, 50 <
    // 50 is false and they do not overlap.
    static bool Overlap(const engine::Canvas::Rect& a, const engine::Canvas::Rect& b) {
        return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
               a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
    }

    // Static because the suite's set-up and tear-down are static, and so that both phone sizes
    // measure with one atlas.
    static inline std::unique_ptr<engine::FontAtlas> font_;
};

// A page's CSS pixels are the headless screen's pixels here: a 360 x 640 phone is 360 x 640.
TEST_F(HudCaptionTest, EveryHudCaptionIsAtLeastElevenCssPixelsOnOneLineInItsOwnButton) {
    for (glm::ivec2 phone : {glm::ivec2{360, 640}, glm::ivec2{390, 844}}) {
        SCOPED_TRACE(std::to_string(phone.x) + "x" + std::to_string(phone.y));
        world.screen() = {phone.x, phone.y};
        StartAt(5);
        Wait(0.5);
        std::vector<engine::Canvas::Rect> placed;
        for (const char* name : kButtons) {
            SCOPED_TRACE(name);
            engine::Button* button = Button(name);
            ASSERT_TRUE(button);
            ASSERT_TRUE(button->gameObject()->activeInHierarchy());
            const engine::Canvas::Rect box = engine::Canvas::ScreenRect(button->transform());
            engine::Transform* labelObject = nullptr;
            // Only direct children are searched, so the label must sit right under its button.
            for (int i = 0; i < button->transform()->childCount(); ++i) {
                if (button->transform()->GetChild(i)->gameObject()->name() == "Label") {
                    labelObject = button->transform()->GetChild(i);
                }
            }
            ASSERT_TRUE(labelObject);
            const auto* label = labelObject->gameObject()->GetComponent<engine::Text>();
            const engine::Canvas::Rect room = engine::Canvas::ScreenRect(labelObject);
            // Font size is in canvas units; the scale factor turns it into screen pixels. At a
            // scale of 0.5, a size of 30 gives 15. That is still not the em, which the font
            // derives from it on the next line.
            const float pixels = label->fontSize * engine::Canvas::ScaleFactor();
            const float em = font_->EmSize(pixels);
            EXPECT_GE(em, kLeastEm) << "cap height " << font_->CapHeight(pixels) << " px";
            // The caption is measured as one unbroken line, so a width above the label's room
            // means it would need a second line.
            const float width = font_->LineWidth(label->text, pixels);
            EXPECT_LE(width, room.size.x)
                << "\"" << label->text << "\" wraps: " << width << " px in " << room.size.x;
            EXPECT_TRUE(Inside(room, box));
            EXPECT_TRUE(Inside(box, {{0.0f, 0.0f}, glm::vec2(phone)}));
            // Comparing with the earlier buttons alone covers each pair once: the first meets
            // none, the sixth meets five, 15 pairs in all.
            for (const engine::Canvas::Rect& other : placed) {
                EXPECT_FALSE(Overlap(box, other));
            }
            placed.push_back(box);
        }
        Restart();
    }
}

}  // namespace
}  // namespace rendertest
