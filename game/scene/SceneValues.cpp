/*
 * Turns the fields of one JSON section at a time into typed values. Section picks the object, Find
 * looks a key up in it, and the Read overloads convert what it returns and pass the result through
 * Keep, which stores it only while the file has not failed. Section and Find also note each name
 * asked for, so CheckNothingUnknown must run after the last read or it reports fields still to
 * come.
 */
#include "game/scene/SceneValues.hpp"

#include "framework/ZovidozaExtensions.hpp"

namespace {
// Writes a value read only while the file is good: a failed read gives a neutral value, not the
// author's.
template <class T>
void Keep(const SceneValues& values, T& out, T read) {
    // The conversion is an argument, so it has already run and any failure it caused shows here;
    // `out` then keeps its default.
    if (values.ok()) {
        out = std::move(read);
    }
}
}  // namespace

SceneValues& SceneValues::Section(const std::string& name) {
    sectionName_ = name;
    // Noted even when the file lacks the section. The reset below keeps a missing section from
    // answering with the previous one's values.
    read_.insert(name);
    const engine::JsonField root = file_.root();
    section_.reset();
    if (ok() && root.Has(name)) {
        section_ = root[name];
        if (!section_->IsObject()) {
            section_->Fail("must be an object of field values");
            section_.reset();
        }
    }
    return *this;
}

std::optional<engine::JsonField> SceneValues::Find(const char* key) {
    // Noted before the early return, joined to its section: key "speed" under section "Ball"
    // becomes "Ball.speed", so equal keys of two sections stay apart.
    read_.insert(sectionName_ + "." + key);
    if (!ok() || !section_ || !section_->Has(key)) {
        return std::nullopt;
    }
    return (*section_)[key];
}

void SceneValues::Read(const char* key, int& out, int min, int max) {
    if (auto value = Find(key)) {
        Keep(*this, out, value->Int(min, max));
    }
}

void SceneValues::Read(const char* key, float& out, float min, float max) {
    if (auto value = Find(key)) {
        Keep(*this, out, value->Float(min, max));
    }
}

void SceneValues::Read(const char* key, bool& out) {
    if (auto value = Find(key)) {
        Keep(*this, out, value->Bool());
    }
}

void SceneValues::Read(const char* key, std::string& out) {
    if (auto value = Find(key)) {
        Keep(*this, out, value->String());
    }
}

void SceneValues::Read(const char* key, glm::vec2& out, float min, float max) {
    if (auto value = Find(key)) {
        Keep(*this, out, value->Vec2(min, max));
    }
}

void SceneValues::Read(const char* key, glm::vec3& out, float min, float max) {
    if (auto value = Find(key)) {
        Keep(*this, out, value->Vec3(min, max));
    }
}

void SceneValues::ReadColor(const char* key, glm::vec4& out) {
    if (auto value = Find(key)) {
        Keep(*this, out, value->IsArray() ? value->Vec4(0.0f, 1.0f) : value->Color());
    }
}

void SceneValues::Read(const char* key, EGamestate& out) {
    if (auto value = Find(key)) {
        const std::string name = value->String();
        std::optional<EGamestate> state = Zolvan::ZovidozaExtensions::Parse(name);
        // A value that is no string has already failed, so only a readable but unknown name is
        // reported here. `value_or(out)` avoids reading an empty optional.
        if (ok() && !state) {
            value->Fail("must name a game state (\"Next\", \"Next_v2\", \"PresentBox\", ...)");
        }
        Keep(*this, out, state.value_or(out));
    }
}

void SceneValues::Read(const char* key, std::vector<float>& out, float min, float max) {
    // A key left out keeps the default list, while an empty list in the file replaces it with an
    // empty one. One bad item drops the whole list.
    if (auto value = Find(key)) {
        std::vector<float> read;
        for (const engine::JsonField& item : value->Items()) {
            read.push_back(item.Float(min, max));
        }
        Keep(*this, out, std::move(read));
    }
}

void SceneValues::Read(const char* key, std::vector<int>& out, int min, int max) {
    if (auto value = Find(key)) {
        std::vector<int> read;
        for (const engine::JsonField& item : value->Items()) {
            read.push_back(item.Int(min, max));
        }
        Keep(*this, out, std::move(read));
    }
}

void SceneValues::Read(const char* key, std::vector<glm::vec2>& out, float min, float max) {
    if (auto value = Find(key)) {
        std::vector<glm::vec2> read;
        for (const engine::JsonField& item : value->Items()) {
            read.push_back(item.Vec2(min, max));
        }
        Keep(*this, out, std::move(read));
    }
}

void SceneValues::Read(const char* key, std::vector<std::string>& out) {
    if (auto value = Find(key)) {
        std::vector<std::string> read;
        for (const engine::JsonField& item : value->Items()) {
            read.push_back(item.String());
        }
        Keep(*this, out, std::move(read));
    }
}

void SceneValues::CheckNothingUnknown() {
    const engine::JsonField root = file_.root();
    for (const auto& [section, values] : root.Members()) {
        // An earlier error stands, and so does one raised while walking the members.
        if (!ok()) {
            return;
        }
        if (read_.count(section) == 0) {
            values.Fail("is not a component of the scene");
            return;
        }
        if (!values.IsObject()) {
            continue;
        }
        for (const auto& [key, value] : values.Members()) {
            // Must be joined exactly as in Find, or known fields would be refused.
            if (read_.count(section + "." + key) == 0) {
                value.Fail("is not a field of " + section);
                return;
            }
        }
    }
}
