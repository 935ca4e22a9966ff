/*
 * Turns the measured colours of the ball skins into a printed report and an exit status. The
 * arguments are read in full first, so a bad command ends before anything is drawn.
 * MeasureBallSkins then runs once, and its result feeds both the colour table of each skin and the
 * closest pairs under each rule. A broken rule is counted rather than returned at once, so the
 * whole report is printed before the status is decided.
 */
#include "app/tools/skins/SkinTools.hpp"

#include <cmath>
#include <cstdio>

#include "app/tools/DefaultAssets.hpp"
#include "app/tools/skins/BallColors.hpp"

namespace {

constexpr const char* kUsage = "usage: flasksort skins check [--assets DIR]\n";

// The buffer holds exactly "#", six digits and the ending null, which needs components from 0 to
// 1. 0.5 gives 127.5, rounded away from zero to 128 and written as 80.
std::string Hex(glm::vec3 srgb) {
    char text[8];
    auto byte = [](float c) { return static_cast<int>(std::lround(c * 255.0f)); };
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(srgb.r), byte(srgb.g), byte(srgb.b));
    return text;
}

std::string RuleName(const BallColorRule& rule) {
    return std::string(engine::ColorScience::NameOf(rule.vision)) +
           (rule.shaded ? ", shaded" : ", lit");
}

}  // namespace

int RunSkinTools(const std::vector<std::string>& args) {
    std::string assets = kDefaultAssets;
    std::string command;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--assets") {
            // The bounds test comes first, so args[i + 1] is not read past the end.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                std::fprintf(stderr, "flasksort skins: --assets needs a folder\n%s", kUsage);
                return 2;
            }
            // Stepping over the value keeps a folder named "check" from being taken as the
            // command.
            assets = args[++i];
        } else if (command.empty() && args[i] == "check") {
            command = args[i];
        } else {
            // A second "check" lands here too, as `command` is already set.
            std::fprintf(stderr, "flasksort skins: unexpected \"%s\"\n%s", args[i].c_str(), kUsage);
            return 2;
        }
    }
    if (command.empty()) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    std::string error;
    auto skins = MeasureBallSkins(assets, error);
    if (!skins) {
        std::fprintf(stderr, "flasksort skins: %s\n", error.c_str());
        return 1;
    }
    for (const BallSkinColors& skin : *skins) {
        std::printf("%s, as drawn (lit, shaded):\n", skin.skin.c_str());
        for (size_t k = 0; k < skin.colors.size(); ++k) {
            std::printf("  %2zu  %s  %s\n", k + 1, Hex(skin.colors[k].lit).c_str(),
                        Hex(skin.colors[k].shaded).c_str());
        }
    }
    std::printf("\nclosest pair (CIEDE2000, colours numbered from 1):\n");
    int failures = 0;
    for (const BallColorRule& rule : kBallColorRules) {
        if (rule.least > 0.0f) {
            std::printf("  %-22s first %2d, at least %4.1f:", RuleName(rule).c_str(), rule.colors,
                        rule.least);
        } else {
            // With `least` 0 no difference is too small, so these rules add nothing to `failures`.
            std::printf("  %-22s first %2d, reported:    ", RuleName(rule).c_str(), rule.colors);
        }
        for (const BallSkinColors& skin : *skins) {
            ClosestColors closest = Closest(skin, rule.vision, rule.shaded, rule.colors);
            bool apart = closest.difference >= rule.least;
            // Counted per skin and rule: one skin that breaks three rules adds 3.
            failures += apart ? 0 : 1;
            std::printf("  %s %5.1f (%d-%d)%s", skin.skin.c_str(), closest.difference,
                        closest.first + 1, closest.second + 1, apart ? "" : " TOO CLOSE");
        }
        std::printf("\n");
    }
    if (failures > 0) {
        std::fprintf(stderr, "flasksort skins: %d skin and rule pairs keep colours too close\n",
                     failures);
        return 1;
    }
    return 0;
}
