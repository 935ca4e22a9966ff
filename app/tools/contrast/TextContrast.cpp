#include "app/tools/contrast/TextContrast.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/core/GameObject.hpp"
#include "engine/platform/egl/HeadlessRenderer.hpp"
#include "engine/render/ColorScience.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIEventSystem.hpp"
#include "framework/UIScreen.hpp"

namespace {

// 14 pt bold, in CSS pixels.
constexpr float kLargeBold = 18.66f;
// Letters differ from what is behind them by at least this much in some channel (of 255), or
// the text is not drawn at all; of its pixels, those differing by at least kLetters of the most
// are letters, and those differing by kCores their cores.
constexpr int kDrawn = 12;
constexpr float kLetters = 0.5f;
constexpr float kCores = 0.8f;
constexpr float kReached = 0.05f;

struct Frame {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;

    glm::vec3 At(size_t pixel) const {
        const uint8_t* p = &rgba[pixel * 4];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
    int Difference(const Frame& other, size_t pixel) const {
        int most = 0;
        for (size_t c = 0; c < 3; ++c) {
            most = std::max(most, std::abs(rgba[pixel * 4 + c] - other.rgba[pixel * 4 + c]));
        }
        return most;
    }
};

// The screen an object belongs to, or null.
const Zolvan::UIScreen* ScreenOf(const engine::GameObject* object) {
    for (const engine::Transform* at = object ? object->transform() : nullptr; at;
         at = at->parent()) {
        if (const auto* screen = at->gameObject()->GetComponent<Zolvan::UIScreen>()) {
            return screen;
        }
    }
    return nullptr;
}

// Another screen lies over the text, as the settings' dim lies over the level's HUD: the text is
// out of play while it does (it can be neither read for use nor pressed), so it is not judged.
bool UnderAnotherScreen(const engine::Text& text, const engine::Canvas::Rect& box) {
    const engine::GameObject* top = engine::UIEventSystem::Raycast(box.centre());
    const Zolvan::UIScreen* over = ScreenOf(top);
    return over && over != ScreenOf(text.gameObject());
}

bool Draw(engine::World& world, engine::HeadlessRenderer& renderer, Frame& frame) {
    renderer.Render(world);
    return renderer.ReadPixels(frame.rgba, frame.width, frame.height);
}

float Luminance(glm::vec3 srgb) {
    return glm::dot(engine::ColorScience::ToLinear(srgb), glm::vec3(0.2126f, 0.7152f, 0.0722f));
}

}  // namespace

float ContrastRatio(glm::vec3 a, glm::vec3 b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::vector<TextContrast> MeasureTextContrast(engine::World& world,
                                              engine::HeadlessRenderer& renderer, float pixelRatio,
                                              std::string& error) {
    Frame with;
    Frame without;
    if (!Draw(world, renderer, with)) {
        error = "the renderer drew no frame";
        return {};
    }
    // Listing them lays the strips out, so the rectangles are those just drawn.
    std::vector<engine::Text*> texts = engine::UIEventSystem::VisibleTexts();
    std::vector<float> alphas;
    for (engine::Text* text : texts) {
        alphas.push_back(text->color.a);
        text->color.a = 0.0f;
    }
    const bool drawn = Draw(world, renderer, without);
    for (size_t i = 0; i < texts.size(); ++i) {
        texts[i]->color.a = alphas[i];
    }
    if (!drawn || without.width != with.width || without.height != with.height) {
        error = "the renderer drew no frame without the texts";
        return {};
    }

    std::vector<TextContrast> measured;
    for (engine::Text* text : texts) {
        const engine::Canvas::Rect box = engine::Canvas::ScreenRect(text->transform());
        const int left = std::max(0, static_cast<int>(std::floor(box.position.x)));
        const int top = std::max(0, static_cast<int>(std::floor(box.position.y)));
        const int right =
            std::min(with.width, static_cast<int>(std::ceil(box.position.x + box.size.x)));
        const int bottom =
            std::min(with.height, static_cast<int>(std::ceil(box.position.y + box.size.y)));
        std::vector<size_t> pixels;
        int most = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const size_t pixel = static_cast<size_t>(y) * static_cast<size_t>(with.width) +
                                     static_cast<size_t>(x);
                most = std::max(most, with.Difference(without, pixel));
                pixels.push_back(pixel);
            }
        }
        if (text->text.empty() || most < kDrawn || UnderAnotherScreen(*text, box)) {
            continue;  // nothing of it on screen (blank, transparent, hidden), or out of play
        }
        TextContrast seen;
        seen.name = text->gameObject()->name();
        seen.text = text->text;
        seen.cssPixels = text->fontSize * engine::Canvas::ScaleFactor() / pixelRatio;
        seen.large = seen.cssPixels >= kLargeBold;
        // The letters' colour: the mean of their cores in linear light.
        glm::vec3 ink(0.0f);
        int cores = 0;
        std::vector<size_t> letters;
        for (size_t pixel : pixels) {
            const float share =
                static_cast<float>(with.Difference(without, pixel)) / static_cast<float>(most);
            if (share >= kCores) {
                ink += engine::ColorScience::ToLinear(with.At(pixel));
                ++cores;
            }
            if (share >= kLetters) {
                letters.push_back(pixel);
            }
        }
        seen.ink = engine::ColorScience::ToSrgb(ink / static_cast<float>(cores));
        // Against each pixel behind the letters; the ratio 95 % of them reach.
        std::vector<std::pair<float, size_t>> ratios;
        for (size_t pixel : letters) {
            ratios.emplace_back(ContrastRatio(seen.ink, without.At(pixel)), pixel);
        }
        std::sort(ratios.begin(), ratios.end());
        const auto& at = ratios[static_cast<size_t>(kReached * static_cast<float>(ratios.size()))];
        seen.ratio = at.first;
        seen.behind = without.At(at.second);
        measured.push_back(std::move(seen));
    }
    return measured;
}
