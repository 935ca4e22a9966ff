// Every text of every screen fits its box in every shipped language on the smallest phone, 360 x
// 640 at three pixels a point: laid out as the renderer lays it (the glyph quads of
// FontAtlas::Layout for the text's screen rect and size), its letters stay inside the box and it
// is drawn at its own size or shrunk, but never shrunk to the floor and still standing out.
// Layout maths only: the screens are driven headless and their UI trees read, nothing is drawn.
#ifdef FLASKSORT_SCREENSHOTS
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/platform/gl/FontAtlas.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIEventSystem.hpp"
#include "game/content/StringTables.hpp"
#include "tests/app/PhoneScreens.hpp"

namespace {

namespace fs = std::filesystem;
using apptest::Phone;
using apptest::PhoneSetup;
using apptest::Record;

// A point either side (three device pixels) for the glyphs' ink past their advance: an accent
// over the last letter of a right-aligned text ("Sí") reaches 1.7 pixels beyond it.
constexpr float kPixelRatio = 3.0f;
constexpr float kSlack = kPixelRatio;

struct Laid {
    std::string screen;
    std::string name;
    std::string text;
    float size = 0.0f;    // the size asked for, in pixels
    float fitted = 0.0f;  // the size drawn at
    engine::Canvas::Rect box;
    glm::vec2 min{0.0f};  // the letters' extent
    glm::vec2 max{0.0f};
    int lines = 0;
    std::string widestWord;  // a word wider than the box at the size drawn, broken across lines

    bool Across() const {
        return min.x >= box.position.x - kSlack && max.x <= box.position.x + box.size.x + kSlack;
    }
    // A single line may stand taller than its box, as captions are laid on their strips; lines
    // it wraps into stay inside.
    bool Down() const {
        return lines <= 1 ||
               (min.y >= box.position.y - kSlack && max.y <= box.position.y + box.size.y + kSlack);
    }
    bool AtFloor() const { return fitted <= size * engine::FontAtlas::kLeastShare * 1.0001f; }
};

// The texts' sizes grow with the scales between them and the root canvas, as the renderer has it.
float ScaleBelowRoot(const engine::Transform* at) {
    float scale = 1.0f;
    for (; at && at->parent(); at = at->parent()) {
        scale *= std::abs(at->localScale().y);
    }
    return scale;
}

std::vector<Laid> LayOut(const engine::FontAtlas& font, const std::string& screen) {
    std::vector<Laid> laid;
    std::vector<engine::FontAtlas::Quad> quads;
    for (engine::Text* text : engine::UIEventSystem::VisibleTexts()) {
        if (text->text.empty() || !text->enabled() || text->color.a <= 0.0f) {
            continue;
        }
        Laid one;
        one.screen = screen;
        // A button's caption is named by its button.
        one.name = text->gameObject()->name();
        if (const engine::Transform* parent = text->transform()->parent();
            parent && one.name == "Label") {
            one.name = parent->gameObject()->name() + "/Label";
        }
        one.text = text->text;
        one.box = engine::Canvas::ScreenRect(text->transform());
        one.size =
            text->fontSize * engine::Canvas::ScaleFactor() * ScaleBelowRoot(text->transform());
        one.fitted = font.FittedSize(text->text, one.size, one.box.size);
        quads.clear();
        font.Layout(text->text, one.size, one.box.position, one.box.size, text->align, quads);
        if (quads.empty()) {
            continue;
        }
        one.min = quads.front().min;
        one.max = quads.front().max;
        one.lines = 1;
        for (size_t i = 0; i < quads.size(); ++i) {
            one.min = glm::min(one.min, quads[i].min);
            one.max = glm::max(one.max, quads[i].max);
            if (i > 0 && quads[i].min.y > quads[i - 1].max.y) {
                ++one.lines;
            }
        }
        for (size_t at = 0; at < one.text.size();) {
            const size_t end = std::min(one.text.find_first_of(" \n", at), one.text.size());
            const std::string_view word = std::string_view(one.text).substr(at, end - at);
            if (one.box.size.x > 0.0f &&
                font.LineWidth(word, one.fitted) > one.box.size.x + kSlack) {
                one.widestWord = word;
            }
            at = end + 1;
        }
        laid.push_back(std::move(one));
    }
    return laid;
}

bool ShowsScreen(Phone& phone, const std::string& name) {
    const engine::Json state = phone.Send("state");
    const engine::Json* screens = state.Find("screens");
    for (const engine::Json& item : screens ? screens->items() : std::vector<engine::Json>{}) {
        const engine::Json* named = item.IsObject() ? item.Find("name") : &item;
        if (named && named->IsString() && named->AsString() == name) {
            return true;
        }
    }
    return false;
}

// Drives a phone speaking `language` to every screen in turn, handing each to `visit`.
void VisitEveryScreen(const fs::path& dir, const std::string& language,
                      const std::function<void(Phone&, const std::string&)>& visit) {
    PhoneSetup setup;
    setup.language = language;
    setup.draw = false;
    const auto with = [&](const std::string& rewardState) {
        PhoneSetup other = setup;
        other.rewardState = rewardState;
        return other;
    };
    {
        Phone tutorial(dir, "", setup);
        tutorial.Send("wait 1");
        visit(tutorial, "tutorial");
    }
    {
        Phone hud(dir, Record(19, 1250), setup);
        hud.Send("wait 1");
        visit(hud, "hud");
        hud.Send("press settingsButton");
        hud.Send("wait 0.3");
        visit(hud, "settings");
        hud.Send("press settingsCloseButton");
        hud.Send("press bonusFlaskButton");
        hud.Send("wait 1.5");
        visit(hud, "video");
    }
    {
        Phone shop(dir, Record(19, 1250), setup);
        shop.Send("wait 1");
        shop.Send("press shopButton");
        shop.Send("wait 1");
        visit(shop, "shop");
    }
    {
        const int level = apptest::FirstShippedLevelWithADeadEnd(2);
        ASSERT_GE(level, 0);
        Phone stuck(dir, Record(level, 340), setup);
        stuck.Send("wait 1");
        stuck.Play(WayIntoADeadEnd(StateBoard(stuck.Send("state")), 4));
        stuck.Send("wait 0.5");
        ASSERT_TRUE(stuck.Send("state").Find("stuck")->AsBool());
        visit(stuck, "dead-end");
    }
    {
        Phone large(dir, Record(998, 340), setup);
        large.Send("wait 1");
        visit(large, "symbols-offer");
        for (SaveFailureNotice* notice : large.world().FindObjectsOfType<SaveFailureNotice>()) {
            notice->banner->SetActive(true);
        }
        visit(large, "save-failure");
    }
    {
        Phone gift(dir, Record(0, 0), setup);
        gift.Play(gift.Solution());
        gift.Send("wait 3");
        visit(gift, "reward-gift");
    }
    {
        Phone opened(dir, Record(9, 300, R"(,"giftPercents":0.95)"), setup);
        opened.Play(opened.Solution());
        opened.Send("wait 4");
        visit(opened, "opened-gift");
    }
    {
        Phone rate(dir, Record(6, 500), setup);
        rate.Play(rate.Solution());
        rate.Send("wait 5");
        rate.Send("press nextLevelButton");
        rate.Send("wait 1");
        visit(rate, "rate-us");
    }
    {
        Phone next(dir, Record(2, 300), with("Next"));
        next.Play(next.Solution());
        next.Send("wait 4");
        visit(next, "reward-level");
    }
    {
        Phone present(dir, Record(6, 300), with("PresentBox"));
        present.Play(present.Solution());
        present.Send("wait 4");
        visit(present, "present-box");
    }
    {
        PhoneSetup daily = setup;
        daily.date = "2027-01-04";
        Phone phone(dir, Record(3, 40), daily);
        phone.Send("wait 1");
        phone.Send("press dailyButton");
        for (int tries = 0; tries < 200 && phone.Send("state").Find("daily")->IsNull(); ++tries) {
            phone.Send("frames 1");
        }
        phone.Send("wait 1");
        phone.Play(phone.Solution(), "wait 0.7");
        for (int tries = 0; tries < 200 && !ShowsScreen(phone, "Daily"); ++tries) {
            phone.Send("wait 0.1");
        }
        ASSERT_TRUE(ShowsScreen(phone, "Daily"));
        phone.Send("wait 1");
        visit(phone, "daily-solved");
    }
}

TEST(TextFit, EveryTextFitsItsBoxInEveryLanguageOnTheSmallestPhone) {
    std::string error;
    const std::unique_ptr<engine::FontAtlas> font = engine::FontAtlas::Load(
        (apptest::kShippedAssets / "fonts" / "DejaVuSans-Bold.ttf").string(), error);
    ASSERT_TRUE(font) << error;
    const fs::path dir =
        fs::temp_directory_path() / ("flasksort-fit-" + std::to_string(::getpid()));
    // The tables are installed as the game starts.
    std::vector<std::string> languages;
    {
        Phone english(dir, "", PhoneSetup{"", "en", "", false});
        languages = game::ShippedLanguages();
    }
    ASSERT_GE(languages.size(), 2u);
    // How wide each object's text runs on one line at its own size, in English, to measure the
    // other languages' against; and each language's longest run beyond it.
    const auto natural = [&](const Laid& one) {
        float widest = 0.0f;
        for (size_t at = 0; at <= one.text.size();) {
            const size_t end = std::min(one.text.find('\n', at), one.text.size());
            widest = std::max(widest, font->LineWidth(one.text.substr(at, end - at), one.size));
            at = end + 1;
        }
        return widest;
    };
    std::map<std::string, float> englishWidth;
    for (const std::string& language : languages) {
        size_t screens = 0;
        size_t shrunk = 0;
        float longest = 0.0f;
        Laid longestText;
        VisitEveryScreen(dir, language, [&](Phone&, const std::string& screen) {
            ++screens;
            const std::vector<Laid> texts = LayOut(*font, screen);
            EXPECT_FALSE(texts.empty()) << language << ": " << screen << " shows no text";
            for (const Laid& one : texts) {
                const std::string where =
                    language + " " + screen + " " + one.name + " \"" + one.text + "\"";
                const std::string key = screen + "/" + one.name;
                if (language == "en") {
                    englishWidth[key] = natural(one);
                } else if (const auto english = englishWidth.find(key);
                           english != englishWidth.end() && english->second > 0.0f &&
                           natural(one) / english->second > longest) {
                    longest = natural(one) / english->second;
                    longestText = one;
                }
                if (one.fitted < one.size * 0.999f) {
                    ++shrunk;
                    std::printf("%-5s %-14s %-26s at %3.0f %% of its size, %.0f of %.0f px: %s\n",
                                language.c_str(), screen.c_str(), one.name.c_str(),
                                static_cast<double>(100.0f * one.fitted / one.size),
                                static_cast<double>(one.max.x - one.min.x),
                                static_cast<double>(one.box.size.x), one.text.c_str());
                }
                EXPECT_FALSE(one.AtFloor() && !(one.Across() && one.Down()))
                    << where << " stands out of its box at the floor size";
                EXPECT_TRUE(one.widestWord.empty())
                    << where << ": \"" << one.widestWord << "\" is broken across lines at "
                    << 100.0f * one.fitted / one.size << " % of its size, "
                    << font->LineWidth(one.widestWord, one.fitted) << " px wide in a box of "
                    << one.box.size.x;
                EXPECT_TRUE(one.Across()) << where << ": letters from " << one.min.x << " to "
                                          << one.max.x << ", box from " << one.box.position.x
                                          << " to " << one.box.position.x + one.box.size.x;
                EXPECT_TRUE(one.Down())
                    << where << ": " << one.lines << " lines from " << one.min.y << " to "
                    << one.max.y << ", box from " << one.box.position.y << " to "
                    << one.box.position.y + one.box.size.y;
            }
        });
        EXPECT_GE(screens, 14u) << language;
        std::printf("%-5s %zu screens, %zu texts shrunk", language.c_str(), screens, shrunk);
        if (longest > 0.0f) {
            std::printf("; longest against English %.0f %%: %s %s, drawn at %.0f %% in %d line%s",
                        static_cast<double>(100.0f * longest), longestText.screen.c_str(),
                        longestText.name.c_str(),
                        static_cast<double>(100.0f * longestText.fitted / longestText.size),
                        longestText.lines, longestText.lines == 1 ? "" : "s");
        }
        std::printf("\n");
    }
}

}  // namespace
#endif
