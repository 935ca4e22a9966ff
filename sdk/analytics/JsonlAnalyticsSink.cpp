/*
 * Turns a batch of events into text, one JSON object per line, and appends it to the file as one
 * block. The file's length is noted before the write and is the point to cut back to when any step
 * fails. The caller's events are not changed, so after a false return the same batch can be
 * offered again.
 */
#include "sdk/analytics/JsonlAnalyticsSink.hpp"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <variant>

#include "engine/core/Log.hpp"
#include "engine/json/Json.hpp"

namespace sdk {

namespace {
// std::visit picks the overload by the type the value holds, so a bool is written as a JSON
// boolean and not as a number.
struct ValueToJson {
    engine::Json operator()(const std::string& value) const { return engine::Json::String(value); }
    engine::Json operator()(int32_t value) const { return engine::Json::Int(value); }
    engine::Json operator()(bool value) const { return engine::Json::Bool(value); }
};
}  // namespace

std::string JsonlAnalyticsSink::Line(const AnalyticsEvent& event) {
    engine::Json params = engine::Json::Object();
    for (const auto& [key, value] : event.params) {
        params.Set(key, std::visit(ValueToJson{}, value));
    }
    engine::Json line = engine::Json::Object();
    line.Set("event", engine::Json::String(event.name));
    line.Set("params", std::move(params));
    line.Set("time", engine::Json::String(engine::FormatIso8601(event.time)));
    return line.Dump() + "\n";
}

bool JsonlAnalyticsSink::Write(const std::vector<AnalyticsEvent>& events) {
    std::string text;
    for (const auto& event : events) {
        text += Line(event);
    }
    // A folder that cannot be created needs no check here: fopen then fails too, and its errno
    // reaches the log.
    std::error_code ignored;
    std::filesystem::create_directories(path_.parent_path(), ignored);

    int error = 0;
    std::FILE* file = std::fopen(path_.c_str(), "ab");
    if (!file) {
        error = errno;
    } else {
        // Where an append stream starts is up to the C library, so seek to the end for ftell to
        // give the old length.
        std::fseek(file, 0, SEEK_END);
        long before = std::ftell(file);
        bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        // fflush comes first in the expression so that it runs even after a short fwrite; a full
        // disk may only show up here, when buffered bytes go out.
        written = std::fflush(file) == 0 && written;
        if (!written) {
            error = errno;
        }
        // The file is closed in either case, but a close error counts only if all went well
        // before, which keeps the first errno.
        if (std::fclose(file) != 0 && written) {
            error = errno;
            written = false;
        }
        if (written) {
            return true;
        }
        // Cut off whatever part did reach the file: the whole batch is written again later.
        if (before >= 0) {
            // With 300 bytes before and 120 of a 500-byte batch written, the file goes from 420
            // back to 300.
            std::filesystem::resize_file(path_, static_cast<std::uintmax_t>(before), ignored);
        }
    }
    engine::Log::Error("Analytics: could not write " + std::to_string(events.size()) +
                       (events.size() == 1 ? " event to " : " events to ") + path_.string() + " (" +
                       std::strerror(error) + "); they stay buffered for the next flush");
    return false;
}

}  // namespace sdk
