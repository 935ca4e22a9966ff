/*
 * Converts game states to and from their names through one table searched in both directions, and
 * draws random values from the current world's generator.
 */
#include "framework/ZovidozaExtensions.hpp"

#include "engine/core/World.hpp"

namespace Zolvan {

namespace {
struct Named {
    EGamestate value;
    const char* name;
};
// A state missing here has no name and cannot be parsed.
constexpr Named kNames[] = {
    {EGamestate::Menu, "Menu"},         {EGamestate::Game, "Game"},
    {EGamestate::Next, "Next"},         {EGamestate::Rate, "Rate"},
    {EGamestate::Tutorial, "Tutorial"}, {EGamestate::Loading, "Loading"},
    {EGamestate::Shop, "Shop"},         {EGamestate::PresentBox, "PresentBox"},
    {EGamestate::Next_v2, "Next_v2"},   {EGamestate::Settings, "Settings"},
    {EGamestate::Daily, "Daily"},
};
}  // namespace

std::optional<std::string> ZovidozaExtensions::GetName(EGamestate value) {
    for (const Named& named : kNames) {
        if (named.value == value) {
            return named.name;
        }
    }
    return std::nullopt;
}

std::vector<std::string> ZovidozaExtensions::GetNames(const std::vector<EGamestate>& values) {
    std::vector<std::string> names;
    names.reserve(values.size());
    for (EGamestate value : values) {
        // An unnamed value becomes its decimal number, so the result keeps the length and order of
        // the input.
        names.push_back(GetName(value).value_or(std::to_string(static_cast<int>(value))));
    }
    return names;
}

std::optional<EGamestate> ZovidozaExtensions::Parse(const std::string& name) {
    for (const Named& named : kNames) {
        // The match is exact, including case: "Game" is found, "game" is not.
        if (name == named.name) {
            return named.value;
        }
    }
    return std::nullopt;
}

float ZovidozaExtensions::FromMinMax(glm::vec2 minmax) {
    return engine::World::Current().random().Range(minmax.x, minmax.y);
}

int ZovidozaExtensions::FromMinMax(IntPair minmax) {
    // Integer arguments select the integer draw, which excludes the upper end: {1, 4} gives 1, 2
    // or 3.
    return engine::World::Current().random().Range(minmax.x, minmax.y);
}

}  // namespace Zolvan
