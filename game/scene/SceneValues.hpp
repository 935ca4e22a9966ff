#pragma once
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/json/JsonReader.hpp"
#include "framework/EGamestate.hpp"

// Reads the editor values of the scene's components from assets/scene.json: one object per
// component, values by field name. A value may be left out (the component keeps its default);
// a value of the wrong type or out of range, or a key no component knows, is an error that names
// the file, the component and the field. The first error wins and the rest is ignored. Every
// number is read with the range the game can use (each item of a list or vector alike): a size
// of 0 or a subnormal would divide by nothing when drawn, a huge one overflow.
class SceneValues {
public:
    explicit SceneValues(const engine::JsonReader& file) : file_(file) {}

    // Selects the component whose values the following reads take.
    SceneValues& Section(const std::string& name);

    // A whole number from `min` to `max`; a finite number from `min` to `max`.
    void Read(const char* key, int& out, int min, int max);
    void Read(const char* key, float& out, float min, float max);
    void Read(const char* key, bool& out);
    void Read(const char* key, std::string& out);
    void Read(const char* key, glm::vec2& out, float min, float max);
    void Read(const char* key, glm::vec3& out, float min, float max);
    // A colour: "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1.
    void ReadColor(const char* key, glm::vec4& out);
    void Read(const char* key, EGamestate& out);
    void Read(const char* key, std::vector<float>& out, float min, float max);
    void Read(const char* key, std::vector<int>& out, int min, int max);
    void Read(const char* key, std::vector<glm::vec2>& out, float min, float max);
    void Read(const char* key, std::vector<std::string>& out);
    template <size_t N>
    void Read(const char* key, std::array<float, N>& out, float min, float max) {
        std::optional<engine::JsonField> value = Find(key);
        if (!value) {
            return;
        }
        std::vector<engine::JsonField> items = value->Items();
        if (ok() && items.size() != N) {
            value->Fail("needs " + std::to_string(N) + " numbers");
        }
        std::array<float, N> read{};
        for (size_t i = 0; i < items.size() && i < N; ++i) {
            read[i] = items[i].Float(min, max);
        }
        if (ok()) {
            out = read;
        }
    }

    // Sections and keys in the file that nothing read: typing mistakes.
    void CheckNothingUnknown();

    bool ok() const { return !file_.failed(); }
    const std::string& error() const { return file_.error(); }

private:
    // The value of `key` in the current section; nothing when it is left out or the file has
    // failed.
    std::optional<engine::JsonField> Find(const char* key);

    const engine::JsonReader& file_;
    std::string sectionName_;
    std::optional<engine::JsonField> section_;
    std::set<std::string> read_;
};
