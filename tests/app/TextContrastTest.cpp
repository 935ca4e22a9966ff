// Every caption and message of every screen stands out from what is behind it as WCAG 2.2 AA
// asks (4.5:1, 3:1 for large text), measured from the drawn frames of a 360 x 640 phone at three
// pixels a point.
#ifdef FLASKSORT_SCREENSHOTS
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "app/automation/HeadlessSession.hpp"
#include "app/automation/StateReport.hpp"
#include "app/host/CommandLine.hpp"
#include "app/host/GameHost.hpp"
#include "app/tools/contrast/TextContrast.hpp"
#include "engine/core/World.hpp"
#include "engine/json/Json.hpp"
#include "engine/platform/desktop/SqlitePreferenceStore.hpp"
#include "engine/platform/egl/HeadlessRenderer.hpp"
#include "game/levels/DeadEndSearch.hpp"
#include "game/levels/LevelSolver.hpp"
#include "game/ui/SaveFailureNotice.hpp"
#include "tests/app/PhoneScreens.hpp"
#include "tests/app/SessionFixture.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Json;

constexpr float kPixelRatio = 3.0f;

// Channels run from 0 to 1 and are rounded, not cut, so 118 / 255 prints as 76 again. The eight
// characters hold '#', six digits and the terminator.
std::string Hex(glm::vec3 srgb) {
    char text[8];
    const glm::ivec3 c = glm::ivec3(glm::round(srgb * 255.0f));
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

using apptest::Phone;
using apptest::Record;

// A failed measurement is recorded but does not stop the test: ASSERT_ needs a function returning
// void, and this one returns the texts. The caller goes on with whatever came back.
std::vector<TextContrast> Measure(Phone& phone) {
    std::string error;
    auto measured = MeasureTextContrast(phone.world(), phone.renderer(), kPixelRatio, error);
    EXPECT_TRUE(error.empty()) << error;
    return measured;
}

class TextContrastTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side apart. Within one process each
    // phone gets the same path, so each lives in a block of its own and is destroyed before the
    // next starts there.
    fs::path Dir() const {
        return fs::temp_directory_path() / ("flasksort-contrast-" + std::to_string(::getpid()));
    }
    // Measures what the phone shows as `screen`: every text must meet its ratio.
    void Check(Phone& phone, const std::string& screen) {
        // The skip returns from this helper only. The test body goes on driving its phones, and
        // later calls decide again for the phone they are given.
        if (!phone.CanDraw()) {
            GTEST_SKIP() << phone.RenderError();
        }
        std::vector<TextContrast> texts = Measure(phone);
        // The loop below checks nothing when the list is empty, so without this a screen with no
        // text found would pass.
        EXPECT_FALSE(texts.empty()) << screen << " shows no text";
        for (const TextContrast& text : texts) {
            // Captions share the object name "Label", which would not tell them apart in the
            // table, so they are listed by their words.
            const std::string shown = text.name == "Label" ? "\"" + text.text + "\"" : text.name;
            std::printf("%-14s %-24s %5.1f px  %5.2f : 1 (at least %.1f)  %s\n", screen.c_str(),
                        shown.c_str(), static_cast<double>(text.cssPixels),
                        static_cast<double>(text.ratio), static_cast<double>(text.Least()),
                        text.Meets() ? "" : "TOO FAINT");
            EXPECT_TRUE(text.Meets())
                << screen << ": \"" << text.text << "\" (" << text.name << ") at " << text.ratio
                << ":1, ink " << Hex(text.ink) << " on " << Hex(text.behind);
        }
    }
};

// The ratio itself, against WCAG's own figures: black on white 21, and #767676, the palest grey
// that passes on white, just over 4.5.
TEST(ContrastRatio, MatchesTheWcagFigures) {
    // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance: 1.05 / 0.05 = 21 for
    // black on white, and 1.05 / 1.05 = 1 for a colour on itself.
    EXPECT_NEAR(ContrastRatio(glm::vec3(0.0f), glm::vec3(1.0f)), 21.0f, 1e-3f);
    EXPECT_NEAR(ContrastRatio(glm::vec3(1.0f), glm::vec3(1.0f)), 1.0f, 1e-6f);
    const glm::vec3 grey(118.0f / 255.0f);
    EXPECT_NEAR(ContrastRatio(grey, glm::vec3(1.0f)), 4.54f, 0.01f);
    // One byte lighter than the grey above, the luminance is about 0.184 and the ratio 1.05 /
    // 0.234 = 4.48, so the limit falls between two neighbouring greys.
    EXPECT_LT(ContrastRatio(glm::vec3(119.0f / 255.0f), glm::vec3(1.0f)), 4.5f);
}

TEST_F(TextContrastTest, TheLevelsScreensReadAtAGlance) {
    {
        Phone tutorial(Dir(), "");
        tutorial.Send("wait 1");
        Check(tutorial, "tutorial");
    }
    {
        Phone hud(Dir(), Record(19, 340));
        hud.Send("wait 1");
        Check(hud, "hud");
        hud.Send("press settingsButton");
        hud.Send("wait 0.3");
        Check(hud, "settings");
        hud.Send("press settingsCloseButton");
        hud.Send("press bonusFlaskButton");
        hud.Send("wait 1.5");
        Check(hud, "video");
    }
    // The captions along the top stand on the sky of every background.
    for (const char* sky : {"night", "meadow"}) {
        // The third argument continues the record's JSON object, hence its leading comma. The sky
        // has to go into both lists, the open skins and the selected ones.
        Phone hud(Dir(), Record(19, 340,
                                std::string(R"(,"openSkinIds":["classic","wood","dawn",")") + sky +
                                    R"("],"selectedSkins":["classic","wood",")" + sky + R"("])"));
        hud.Send("wait 1");
        Check(hud, std::string("hud-") + sky);
    }
    {
        Phone shop(Dir(), Record(19, 1250));
        shop.Send("wait 1");
        shop.Send("press shopButton");
        shop.Send("wait 1");
        Check(shop, "shop");
    }
    {
        const int level = apptest::FirstShippedLevelWithADeadEnd(2);
        ASSERT_GE(level, 0);
        Phone stuck(Dir(), Record(level, 340));
        stuck.Send("wait 1");
        // The moves are worked out from the board in the phone's own state report, so they fit the
        // level just loaded.
        stuck.Play(WayIntoADeadEnd(StateBoard(stuck.Send("state")), 4));
        stuck.Send("wait 0.5");
        // Without this an ordinary board could be measured and pass under the name of the dead
        // end.
        ASSERT_TRUE(stuck.Send("state").Find("stuck")->AsBool());
        Check(stuck, "dead-end");
    }
    {
        // The largest level offers the symbols; the banner that says a save failed shows over it.
        Phone large(Dir(), Record(998, 340));
        large.Send("wait 1");
        Check(large, "symbols-offer");
        // The banner is switched on directly, so no save has to fail for it to be measured.
        for (SaveFailureNotice* notice : large.world().FindObjectsOfType<SaveFailureNotice>()) {
            notice->banner->SetActive(true);
        }
        Check(large, "save-failure");
    }
}

TEST_F(TextContrastTest, TheRewardScreensReadAtAGlance) {
    {
        Phone gift(Dir(), Record(0, 0));
        gift.Play(gift.Solution());
        gift.Send("wait 3");
        Check(gift, "reward-gift");
    }
    {
        Phone opened(Dir(), Record(9, 300, R"(,"giftPercents":0.95)"));
        opened.Play(opened.Solution());
        opened.Send("wait 4");
        Check(opened, "opened-gift");
    }
    {
        Phone rate(Dir(), Record(6, 500));
        rate.Play(rate.Solution());
        rate.Send("wait 5");
        // This prompt is measured only after the reward screen has been left through its next
        // button.
        rate.Send("press nextLevelButton");
        rate.Send("wait 1");
        Check(rate, "rate-us");
    }
    {
        Phone next(Dir(), Record(2, 300), "Next");
        next.Play(next.Solution());
        next.Send("wait 4");
        Check(next, "reward-level");
    }
    {
        Phone present(Dir(), Record(6, 300), "PresentBox");
        present.Play(present.Solution());
        present.Send("wait 4");
        Check(present, "present-box");
    }
}

}  // namespace
#endif
