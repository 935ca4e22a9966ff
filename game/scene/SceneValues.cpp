#include "game/scene/SceneValues.hpp"

#include <cstdlib>

#include "framework/ZovidozaExtensions.hpp"

SceneValues& SceneValues::Section(const std::string& name) {
    section_ = name;
    current_ = root_ && root_->IsObject() ? root_->Find(name) : nullptr;
    read_.insert(name);
    if (current_ && !current_->IsObject() && ok()) {
        error_ = file_ + ": \"" + name + "\" must be an object of field values";
        current_ = nullptr;
    }
    return *this;
}

const engine::Json* SceneValues::Find(const char* key) {
    read_.insert(section_ + "." + key);
    if (!ok() || !current_) {
        return nullptr;
    }
    return current_->Find(key);
}

void SceneValues::Fail(const char* key, const std::string& problem) {
    if (ok()) {
        error_ = file_ + ": " + section_ + "." + key + " " + problem;
    }
}

void SceneValues::Read(const char* key, int& out) {
    if (const engine::Json* value = Find(key)) {
        if (!value->IsInt()) {
            return Fail(key, "must be a whole number");
        }
        out = static_cast<int>(value->AsInt());
    }
}

void SceneValues::Read(const char* key, float& out) {
    if (const engine::Json* value = Find(key)) {
        if (!value->IsNumber()) {
            return Fail(key, "must be a number");
        }
        out = static_cast<float>(value->AsDouble());
    }
}

void SceneValues::Read(const char* key, bool& out) {
    if (const engine::Json* value = Find(key)) {
        if (!value->IsBool()) {
            return Fail(key, "must be true or false");
        }
        out = value->AsBool();
    }
}

void SceneValues::Read(const char* key, std::string& out) {
    if (const engine::Json* value = Find(key)) {
        if (!value->IsString()) {
            return Fail(key, "must be a string");
        }
        out = value->AsString();
    }
}

namespace {
bool Numbers(const engine::Json& value, std::vector<float>& out) {
    if (!value.IsArray()) {
        return false;
    }
    out.clear();
    for (const engine::Json& item : value.items()) {
        if (!item.IsNumber()) {
            return false;
        }
        out.push_back(static_cast<float>(item.AsDouble()));
    }
    return true;
}
}  // namespace

void SceneValues::Read(const char* key, glm::vec2& out) {
    if (const engine::Json* value = Find(key)) {
        std::vector<float> n;
        if (!Numbers(*value, n) || n.size() != 2) {
            return Fail(key, "must be [x, y]");
        }
        out = {n[0], n[1]};
    }
}

void SceneValues::Read(const char* key, glm::vec3& out) {
    if (const engine::Json* value = Find(key)) {
        std::vector<float> n;
        if (!Numbers(*value, n) || n.size() != 3) {
            return Fail(key, "must be [x, y, z]");
        }
        out = {n[0], n[1], n[2]};
    }
}

void SceneValues::ReadColor(const char* key, glm::vec4& out) {
    const engine::Json* value = Find(key);
    if (!value) {
        return;
    }
    std::vector<float> n;
    if (Numbers(*value, n) && n.size() == 4) {
        out = {n[0], n[1], n[2], n[3]};
        return;
    }
    const std::string text = value->IsString() ? value->AsString() : "";
    if ((text.size() == 7 || text.size() == 9) && text[0] == '#' &&
        text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
        auto channel = [&](size_t at) {
            return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) /
                   255.0f;
        };
        out = {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
        return;
    }
    Fail(key, "must be a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
}

void SceneValues::Read(const char* key, EGamestate& out) {
    if (const engine::Json* value = Find(key)) {
        auto state =
            value->IsString() ? Zolvan::ZovidozaExtensions::Parse(value->AsString()) : std::nullopt;
        if (!state) {
            return Fail(key, "must name a game state (\"Next\", \"Next_v2\", \"PresentBox\", ...)");
        }
        out = *state;
    }
}

void SceneValues::Read(const char* key, std::vector<float>& out) {
    if (const engine::Json* value = Find(key)) {
        if (!Numbers(*value, out)) {
            return Fail(key, "must be an array of numbers");
        }
    }
}

void SceneValues::Read(const char* key, std::vector<int>& out) {
    if (const engine::Json* value = Find(key)) {
        std::vector<float> n;
        if (!Numbers(*value, n)) {
            return Fail(key, "must be an array of whole numbers");
        }
        out.clear();
        for (const engine::Json& item : value->items()) {
            if (!item.IsInt()) {
                return Fail(key, "must be an array of whole numbers");
            }
            out.push_back(static_cast<int>(item.AsInt()));
        }
    }
}

void SceneValues::Read(const char* key, std::vector<glm::vec2>& out) {
    if (const engine::Json* value = Find(key)) {
        if (!value->IsArray()) {
            return Fail(key, "must be an array of [x, y]");
        }
        out.clear();
        for (const engine::Json& item : value->items()) {
            std::vector<float> n;
            if (!Numbers(item, n) || n.size() != 2) {
                return Fail(key, "must be an array of [x, y]");
            }
            out.emplace_back(n[0], n[1]);
        }
    }
}

void SceneValues::Read(const char* key, std::vector<std::string>& out) {
    if (const engine::Json* value = Find(key)) {
        if (!value->IsArray()) {
            return Fail(key, "must be an array of strings");
        }
        out.clear();
        for (const engine::Json& item : value->items()) {
            if (!item.IsString()) {
                return Fail(key, "must be an array of strings");
            }
            out.push_back(item.AsString());
        }
    }
}

void SceneValues::CheckNothingUnknown() {
    if (!ok() || !root_ || !root_->IsObject()) {
        return;
    }
    for (const auto& [section, values] : root_->members()) {
        if (read_.count(section) == 0) {
            error_ = file_ + ": \"" + section + "\" is not a component of the scene";
            return;
        }
        for (const auto& [key, value] : values.members()) {
            if (read_.count(section + "." + key) == 0) {
                error_ = file_ + ": " + section + "." + key + " is not a field of " + section;
                return;
            }
        }
    }
}
