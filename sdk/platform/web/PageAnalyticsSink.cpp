/*
 * Joins the batch into lines with the desktop sink's formatter and passes them to one JavaScript
 * function, which prints them and then merges them into the stored text. Storage trouble is
 * remembered between writes but does not fail them.
 */
#include "sdk/platform/web/PageAnalyticsSink.hpp"

#include <emscripten.h>

#include <string>

#include "engine/core/Log.hpp"
#include "sdk/analytics/JsonlAnalyticsSink.hpp"

// Logs the lines and appends them to the stored copy, dropping its oldest lines past `kept`;
// 0 when the browser refuses storage.
// clang-format off
EM_JS(int, flasksort_analytics_append, (const char* key, const char* text, int kept), {
    var lines = UTF8ToString(text).split("\n").filter(function(line) { return line.length > 0; });
    lines.forEach(function(line) { console.log("analytics " + line); });
    try {
        // Merely reading localStorage can throw when the browser blocks it, so this belongs inside
        // the try.
        var storage = window.localStorage;
        var stored = storage.getItem(UTF8ToString(key));
        var all =
            (stored ? stored.split("\n").filter(function(line) { return line.length > 0; }) : [])
                .concat(lines);
        // The negative slice keeps the tail: 480 stored lines and 30 new ones make 510, so the
        // first 10 go.
        storage.setItem(UTF8ToString(key), all.slice(-kept).join("\n") + "\n");
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace sdk {

bool PageAnalyticsSink::Write(const std::vector<AnalyticsEvent>& events) {
    std::string text;
    for (const auto& event : events) {
        text += JsonlAnalyticsSink::Line(event);
    }
    bool stored = flasksort_analytics_append(kStorageKey, text.c_str(), kKeptLines) != 0;
    // Logs only on the change from stored to refused; a later success arms the message again.
    if (!stored && !storageRefused_) {
        engine::Log::Error(
            std::string("Analytics: the browser refused to keep events in localStorage (\"") +
            kStorageKey + "\"); they still reach the console");
    }
    storageRefused_ = !stored;
    // The console has the events by now, so returning false would have them buffered and printed
    // twice.
    return true;
}

}  // namespace sdk
