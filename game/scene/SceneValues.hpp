#pragma once
#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/json/Json.hpp"
#include "framework/EGamestate.hpp"

// Reads the editor values of the scene's components from assets/scene.json: one object per
// component, values by field name. A value may be left out (the component keeps its default);
// a value of the wrong type, or a key no component knows, is an error that names the file, the
// component and the field. The first error wins and the rest is ignored.
class SceneValues {
public:
    SceneValues(const engine::Json* root, std::string file) : root_(root), file_(std::move(file)) {}

    // Selects the component whose values the following reads take.
    SceneValues& Section(const std::string& name);

    void Read(const char* key, int& out);
    void Read(const char* key, float& out);
    void Read(const char* key, bool& out);
    void Read(const char* key, std::string& out);
    void Read(const char* key, glm::vec2& out);
    void Read(const char* key, glm::vec3& out);
    // A colour: "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1.
    void ReadColor(const char* key, glm::vec4& out);
    void Read(const char* key, EGamestate& out);
    void Read(const char* key, std::vector<float>& out);
    void Read(const char* key, std::vector<int>& out);
    void Read(const char* key, std::vector<glm::vec2>& out);
    void Read(const char* key, std::vector<std::string>& out);
    template <size_t N>
    void Read(const char* key, std::array<float, N>& out) {
        std::vector<float> values(out.begin(), out.end());
        Read(key, values);
        if (ok() && values.size() != N) {
            Fail(key, "needs " + std::to_string(N) + " numbers");
        } else if (ok()) {
            std::copy(values.begin(), values.end(), out.begin());
        }
    }

    // Sections and keys in the file that nothing read: typing mistakes.
    void CheckNothingUnknown();

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    const engine::Json* Find(const char* key);
    void Fail(const char* key, const std::string& problem);

    const engine::Json* root_;
    std::string file_;
    std::string section_;
    const engine::Json* current_ = nullptr;
    std::set<std::string> read_;
    std::string error_;
};
