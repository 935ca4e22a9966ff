/*
 * Checks that reading JSON through JsonReader and JsonField turns bad input into one exact message
 * and never into a bad value. The caller owns the error string, the reader fills it, and the
 * fields reached from root() report into it with their path. Once the string holds a message,
 * later reads give neutral values and add nothing, so tests that want a fresh result start with an
 * empty string.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/json/JsonReader.hpp"

namespace {

using engine::JsonField;
using engine::JsonReader;

// What one read of the member "v" of {"v": TEXT} gives: the error, empty when it read cleanly.
std::string ErrorOfReading(const std::string& value, const std::function<void(JsonField)>& read) {
    // Declared before the reader, which is handed this string and writes to it while reading.
    std::string error;
    // The value is pasted in as it stands, so it must itself be JSON text: a string needs its own
    // quotes.
    JsonReader reader("values.json", "{\"v\": " + value + "}", error);
    read(reader.root()["v"]);
    return error;
}

TEST(JsonReader, EachReadChecksTypeAndRangeAndNamesTheField) {
    // One row is a value, the read applied to it and the message expected.
    struct Case {
        const char* what;
        const char* value;
        std::function<void(JsonField)> read;
        const char* error;  // the whole message; "" when the value is good
    };
    auto boolean = [](JsonField f) { f.Bool(); };
    // Both ends belong to the range: 10 is accepted and 11 is the first value refused.
    auto count = [](JsonField f) { f.Int(0, 10); };
    auto ratio = [](JsonField f) { f.Float(0.0f, 1.0f); };
    // The bounds lie close to a float's limits. The refused 1e39 must still appear in the message,
    // so it can't have been narrowed to a float first, where it has no finite value.
    auto anyFloat = [](JsonField f) { f.Float(-1e38f, 1e38f); };
    // The int32 limits as doubles, which hold them exactly, so 2147483648 is refused for being
    // just one too large.
    auto number = [](JsonField f) { f.Number(-2147483648.0, 2147483647.0); };
    const Case cases[] = {
        {"bool", "true", boolean, ""},
        {"bool from a number", "1", boolean, "values.json: \"v\" must be true or false"},
        {"int", "10", count, ""},
        {"int above its range", "11", count, "values.json: \"v\" is 11; it must be from 0 to 10"},
        {"int far beyond int32", "99999999999", count,
         "values.json: \"v\" is 99999999999; it must be from 0 to 10"},
        {"int written as a real", "5.0", count, "values.json: \"v\" must be a whole number"},
        {"float", "0.25", ratio, ""},
        {"float from an int", "1", ratio, ""},
        {"float out of range", "1.5", ratio, "values.json: \"v\" is 1.5; it must be from 0 to 1"},
        {"float beyond a float's range", "1e39", anyFloat, "values.json: \"v\" is 1e+39"},
        {"number", "-2147483648", number, ""},
        {"number past int32", "2147483648", number,
         "values.json: \"v\" is 2147483648; it must be from -2147483648 to 2147483647"},
        {"string as number", "\"3\"", number, "values.json: \"v\" must be a number"},
        {"vector", "[1, 2]", [](JsonField f) { f.Vec2(0.0f, 5.0f); }, ""},
        {"vector too long", "[1, 2, 3]", [](JsonField f) { f.Vec2(0.0f, 5.0f); },
         "values.json: \"v\" must be an array of 2 numbers"},
        {"vector item out of range", "[1, 9]", [](JsonField f) { f.Vec2(0.0f, 5.0f); },
         "values.json: \"v[1]\" is 9; it must be from 0 to 5"},
        {"colour", "\"#ff8000\"", [](JsonField f) { f.Color(); }, ""},
        {"colour without hash", "\"ff8000\"", [](JsonField f) { f.Color(); },
         "values.json: \"v\" \"ff8000\" is not a colour \"#rrggbb\" or \"#rrggbbaa\""},
        {"name with a path", "\"../x\"", [](JsonField f) { f.Name(); },
         "values.json: \"v\" \"../x\" is not a plain name (non-empty, no \"/\" or \"\\\")"},
        {"missing member", "{}", [](JsonField f) { f["x"]; }, "values.json: \"v.x\" is missing"},
        {"unknown member", "{\"a\": 1, \"b\": 2}", [](JsonField f) { f.Only({"a"}); },
         "values.json: \"v\" has an unknown member \"b\" (known: a)"},
        {"unknown member with a line break in its name", "{\"a\": 1, \"b\\nc\": 2}",
         [](JsonField f) { f.Only({"a"}); },
         "values.json: \"v\" has an unknown member \"b\\nc\" (known: a)"},
        {"too few items", "[1]", [](JsonField f) { f.Items(2); },
         "values.json: \"v\" has 1 entries; it needs at least 2"},
        {"item of the wrong type", "[\"a\", 2]",
         [](JsonField f) {
             // Walks the items so that each carries its index: "a" at 0 passes, and the number at
             // 1 is reported as v[1].
             for (const JsonField& item : f.Items()) {
                 item.String();
             }
         },
         "values.json: \"v[1]\" must be a string"},
    };
    for (const Case& c : cases) {
        // Adds the row's name to a failure, which would otherwise look the same for all rows.
        SCOPED_TRACE(c.what);
        const std::string error = ErrorOfReading(c.value, c.read);
        // Good values need their own check, since every text begins with an empty one and the
        // prefix test below would accept any message.
        if (std::string(c.error).empty()) {
            EXPECT_EQ(error, "");
        } else {
            // rfind with position 0 matches only at the start, so the expected text is compared as
            // a prefix. The 1e39 row makes use of this and leaves out the range.
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        }
    }
}

TEST(JsonReader, KeepsTheFirstProblemAndReadsNeutralValuesAfterIt) {
    std::string error;
    JsonReader reader("a.json", R"({"n": "x", "m": 7, "s": "kept"})", error);
    JsonField root = reader.root();
    // The neutral integer is the lower bound, 2 here and not 0, so even a failed read gives a
    // number within the range the caller asked for.
    EXPECT_EQ(root["n"].Int(2, 9), 2);
    EXPECT_EQ(root["m"].Int(0, 9), 0);  // good, but read after the failure
    EXPECT_EQ(root["s"].String(), "");
    // Neither the missing member nor this explicit failure replaces the message already held.
    root["absent"].Fail("is not reported");
    EXPECT_EQ(error, "a.json: \"n\" must be a whole number");
}

TEST(JsonReader, ABadDocumentIsOneMessageAndAnEarlierErrorStopsTheNext) {
    std::string error;
    // 100 levels exceed the limit of 64, so the failure comes from parsing, before any field is
    // read.
    JsonReader nested("deep.json", std::string(100, '[') + std::string(100, ']'), error);
    EXPECT_TRUE(nested.failed());
    EXPECT_NE(error.find("deep.json: not valid JSON"), std::string::npos) << error;
    EXPECT_NE(error.find("nested deeper than 64"), std::string::npos) << error;

    JsonReader later("other.json", "{}", error);  // shares the error: nothing more is read
    EXPECT_TRUE(later.failed());
    EXPECT_EQ(error.find("other.json"), std::string::npos);

    // A new string for each remaining reader, because the message above would keep them from
    // reading.
    std::string unnamed;
    // With an empty name the message has no "name: " in front, and the root is called the top
    // level.
    JsonReader record("", "[1]", unnamed);
    record.root().CheckObject();
    EXPECT_EQ(unnamed, "the top level must be an object");

    std::string missing;
    // Given a path, the reader loads the file itself; a failed load is reported like any other
    // problem.
    JsonReader file(std::filesystem::path("/nonexistent/file.json"), missing);
    EXPECT_EQ(missing, "/nonexistent/file.json: cannot read the file");
}

}  // namespace
