#pragma once
#include <string>

#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/json/Json.hpp"
#include "engine/storage/PreferenceStore.hpp"

namespace Zolvan {

// Saves records as JSON text in the preference store. A record type T provides
// `engine::Json ToJson(const T&)` and `bool FromJson(const engine::Json&, T&, std::string*)`.
class SaveExtension {
public:
    template <class T>
    static bool Save(const T& value, const std::string& id) {
        return engine::World::Current().prefs().Set(id, ToJson(value).Dump());
    }

    // A new T read from the entry under `id`, or `defaultValue` when there is none. Text that
    // cannot be read is kept under a backup key (nothing is lost), reported once, and the default
    // is used.
    template <class T>
    static T Load(const std::string& id, T defaultValue) {
        engine::PreferenceStore& store = engine::World::Current().prefs();
        std::optional<std::string> text = store.Get(id);
        if (!text) {
            return defaultValue;
        }
        std::string error;
        T loaded{};
        std::optional<engine::Json> json = engine::Json::Parse(*text, &error);
        if (json && FromJson(*json, loaded, &error)) {
            return loaded;
        }
        std::string backup = BackupKey(id);
        store.Set(backup, *text);
        engine::Log::Error("The saved record \"" + id + "\" cannot be read (" + error +
                           "); starting with a new one. The old text is kept under \"" + backup +
                           "\".");
        return defaultValue;
    }

    template <class T>
    static T Load(T& field, const std::string& id, T defaultValue) {
        field = Load<T>(id, std::move(defaultValue));
        return field;
    }

private:
    static std::string BackupKey(const std::string& id) {
        return id + ".unreadable." +
               engine::FormatIso8601(engine::World::Current().clock().UtcNow());
    }
};

}  // namespace Zolvan
