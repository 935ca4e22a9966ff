#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/json/Json.hpp"
#include "engine/storage/PreferenceStore.hpp"

namespace Zolvan {

// Saves records as JSON text in the preference store. A record type T provides
// `engine::Json ToJson(const T&)` and `bool FromJson(const engine::Json&, T&, std::string*)`.
//
// Nothing stored is ever lost to a save: text under a key that Load could not read is kept under
// a backup key before anything is written over it, and while it cannot be kept (or could not
// even be read: the store refused) the key is held and saves to it fail, to be tried again at
// the next one. The holds and the outcome of the last save belong to the current world.
class SaveExtension {
public:
    // Stores the JSON text of `value` under `id`; false, with an error line once per run of
    // failures, when the store refuses or the key is held.
    template <class T>
    static bool Save(const T& value, const std::string& id) {
        const bool saved = Write(value, id);
        NoteSave(id, saved);
        return saved;
    }

    // Stores `value` as Save does, with the same protection of unread text, but a failure is the
    // caller's to tell: it neither logs nor counts towards the notice about lost progress (the
    // player's settings are not progress).
    template <class T>
    static bool Write(const T& value, const std::string& id) {
        return MayWriteOver<T>(id) && Store().Set(id, ToJson(value).Dump());
    }

    // A new T read from the entry under `id`, or `defaultValue` when there is none. Text that
    // cannot be read is kept under a backup key (nothing is lost), reported once, and the default
    // is used.
    template <class T>
    static T Load(const std::string& id, T defaultValue) {
        engine::PreferenceStore& store = Store();
        Book().holds.erase(id);
        std::optional<std::string> text = store.Get(id);
        if (!text) {
            if (store.lastReadFailed()) {
                Hold(id, std::nullopt);
                engine::Log::Error("The saved record \"" + id +
                                   "\" cannot be read from the store; starting with a new one. "
                                   "It is left as it is: this run will not save over it.");
            }
            return defaultValue;
        }
        std::string error;
        T loaded{};
        if (Readable(*text, loaded, &error)) {
            return loaded;
        }
        std::string backup = BackupKey(id);
        if (store.Set(backup, *text)) {
            engine::Log::Error("The saved record \"" + id + "\" cannot be read (" + error +
                               "); starting with a new one. The old text is kept under \"" +
                               backup + "\".");
        } else {
            Hold(id, *text);
            engine::Log::Error("The saved record \"" + id + "\" cannot be read (" + error +
                               "), and the store refuses to keep a copy of it; starting with a "
                               "new one. The old text stays where it is until a copy is kept.");
        }
        return defaultValue;
    }

    template <class T>
    static T Load(T& field, const std::string& id, T defaultValue) {
        field = Load<T>(id, std::move(defaultValue));
        return field;
    }

    // True once after a save has failed, until a save works again: when to tell the player.
    static bool TakeFailureNotice();
    // Whether the store could not be read for `id` at the last Load: the run began from the
    // default, and the stored entry is left for the next Load.
    static bool Unread(const std::string& id);

private:
    // Why a key is held: the text Load could not read and could not keep a copy of, or nothing
    // when the store refused to be read at all.
    using Held = std::optional<std::string>;
    struct Bookkeeping {
        uint32_t world = 0;
        std::map<std::string, Held> holds;
        bool failing = false;
        bool told = false;
    };

    static Bookkeeping& Book();
    static engine::PreferenceStore& Store() { return engine::World::Current().prefs(); }
    static void Hold(const std::string& id, Held text) { Book().holds[id] = std::move(text); }
    static void NoteSave(const std::string& id, bool saved);
    static std::string BackupKey(const std::string& id) {
        return id + ".unreadable." +
               engine::FormatIso8601(engine::World::Current().clock().UtcNow());
    }

    template <class T>
    static bool Readable(const std::string& text, T& out, std::string* error) {
        std::optional<engine::Json> json = engine::Json::Parse(text, error);
        return json && FromJson(*json, out, error);
    }

    // Whether `id` may be written now. A held key is released once its text is kept under a
    // backup key (tried again here), or once it is gone; a record that could not be read at
    // the start and reads well now is left alone: it may be more progress than this run's.
    template <class T>
    static bool MayWriteOver(const std::string& id) {
        auto held = Book().holds.find(id);
        if (held == Book().holds.end()) {
            return true;
        }
        engine::PreferenceStore& store = Store();
        std::optional<std::string> current = store.Get(id);
        if (!current) {
            if (store.lastReadFailed()) {
                return false;
            }
            Book().holds.erase(held);
            return true;
        }
        T ignored{};
        if (Readable(*current, ignored, nullptr)) {
            if (!held->second) {
                return false;
            }
            Book().holds.erase(held);  // what was held is gone: another record stands there
            return true;
        }
        std::string backup = BackupKey(id);
        if (!store.Set(backup, *current)) {
            return false;
        }
        engine::Log::Info("The unreadable saved record \"" + id + "\" is now kept under \"" +
                          backup + "\".");
        Book().holds.erase(held);
        return true;
    }
};

}  // namespace Zolvan
