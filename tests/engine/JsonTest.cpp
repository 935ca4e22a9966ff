/*
 * Checks Json from text to value and back. Parse gives an optional value and, on failure, fills an
 * error string if one is passed; Dump writes the value out again, so many tests compare a text or
 * value with its own round trip. Others build values by hand, read them through the As methods and
 * Find, or push Parse past its limits on depth, entries and bytes, where it must fail with a
 * message instead of giving a partial value.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/json/Json.hpp"

namespace {

using engine::Json;

TEST(Json, RoundTripKeepsMemberOrderAndTypes) {
    const std::string text =
        R"({"zeta":1,"alpha":[true,null,"s",-2,2.5],"mid":{"y":{},"b":[],"a":"\"q\""}})";
    std::optional<Json> parsed = Json::Parse(text);
    ASSERT_TRUE(parsed.has_value());
    // Equal byte for byte, so the order of members, the escaped quotes and the number forms all
    // survive.
    EXPECT_EQ(parsed->Dump(), text);
    ASSERT_EQ(parsed->members().size(), 3u);
    EXPECT_EQ(parsed->members()[0].first, "zeta");
    EXPECT_EQ(parsed->members()[1].first, "alpha");
    // Indenting changes only the white space, so the indented text parses to an equal value.
    EXPECT_EQ(Json::Parse(parsed->Dump(2)), parsed);
}

TEST(Json, BuiltObjectWritesMembersInInsertionOrder) {
    Json object = Json::Object();
    object.Set("level", Json::Int(3));
    object.Set("coins", Json::Int(10));
    object.Set("level", Json::Int(4));  // replaced in place, not moved to the end
    EXPECT_EQ(object.Dump(), R"({"level":4,"coins":10})");
    ASSERT_NE(object.Find("coins"), nullptr);
    EXPECT_EQ(object.Find("coins")->AsInt(), 10);
    EXPECT_EQ(object.Find("missing"), nullptr);
}

TEST(Json, FloatIsWrittenInItsShortestForm) {
    struct Case {
        float value;
        const char* text;
    };
    // Widened to double, 0.1f is 0.10000000149..., so Float must pick the fewest digits that still
    // read back as the same float. The way back goes through a double and is narrowed again.
    for (Case c :
         {Case{0.17f, "0.17"}, Case{0.1f, "0.1"}, Case{0.4615385f, "0.4615385"},
          Case{-2.5f, "-2.5"}, Case{1e-3f, "0.001"}, Case{3.4028235e38f, "3.4028235e+38"}}) {
        EXPECT_EQ(Json::Float(c.value).Dump(), c.text) << c.text;
        std::optional<Json> back = Json::Parse(c.text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(static_cast<float>(back->AsDouble()), c.value) << c.text;
    }
}

TEST(Json, IntegersStayIntegers) {
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; read through one
    // it would come back ending in 992.
    std::optional<Json> parsed = Json::Parse(R"([5,-7,9007199254740993,0])");
    ASSERT_TRUE(parsed.has_value());
    for (const Json& item : parsed->items()) {
        EXPECT_TRUE(item.IsInt()) << item.Dump();
    }
    EXPECT_EQ(parsed->items()[2].AsInt(), 9007199254740993);
    EXPECT_EQ(parsed->Dump(), "[5,-7,9007199254740993,0]");
    EXPECT_EQ(Json::Int(60).Dump(), "60");
    // The spelling decides the kind, so 1.0 is no integer, yet equality goes by value: Int(2)
    // equals Number(2.0) below.
    EXPECT_FALSE(Json::Parse("1.0")->IsInt());
    // Close integers must not compare equal through a double.
    EXPECT_NE(Json::Int(9007199254740993), Json::Int(9007199254740992));
    EXPECT_EQ(Json::Int(2), Json::Number(2.0));
}

TEST(Json, NumbersBeyondInt64StayNumbers) {
    // This is 2^64 - 1, too big for int64_t, so it is kept as a double instead of wrapping or
    // failing.
    std::optional<Json> parsed = Json::Parse("18446744073709551615");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_FALSE(parsed->IsInt());
    EXPECT_GT(parsed->AsDouble(), 1.8e19);
    // AsInt stops at the ends of int64_t for doubles outside its range.
    EXPECT_EQ(Json::Parse("1e300")->AsInt(), INT64_MAX);
    EXPECT_EQ(Json::Parse("-1e300")->AsInt(), INT64_MIN);
}

TEST(Json, ParseErrorNamesTheBytePosition) {
    struct Case {
        const char* text;
        const char* where;
    };
    // Bytes count from 1 and name the place where parsing could not go on: in {"a":} the closing
    // brace is byte 6. A text that ends too soon is reported one past its end, so the four bytes
    // of [1,2 give 5 and an empty text gives 1.
    for (Case c : {Case{R"({"a":})", "at byte 6"}, Case{"[1,2", "at byte 5"}, Case{"", "at byte 1"},
                   Case{"{} x", "at byte 4"}, Case{R"({"a" 1})", "at byte 6"}}) {
        std::string error;
        EXPECT_FALSE(Json::Parse(c.text, &error).has_value()) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " -> " << error;
    }
    EXPECT_FALSE(Json::Parse("nope").has_value());  // no message asked for
}

TEST(Json, NestingIsBoundedSoNoTextCanExhaustTheStack) {
    auto nested = [](size_t depth, const char* open, const char* close) {
        std::string text;
        for (size_t i = 0; i < depth; ++i) {
            text += open;
        }
        for (size_t i = 0; i < depth; ++i) {
            text += close;
        }
        return text;
    };
    EXPECT_TRUE(Json::Parse(nested(Json::kMaxDepth, "[", "]")).has_value());
    // The last text opens an object and an array on each turn, 40000 levels in all, so both kinds
    // must count towards the one limit.
    for (const std::string& text : {nested(Json::kMaxDepth + 1, "[", "]"), nested(20000, "[", "]"),
                                    nested(20000, "{\"a\":[", "]}")}) {
        std::string error;
        EXPECT_FALSE(Json::Parse(text, &error).has_value()) << text.size();
        EXPECT_NE(error.find("nested deeper than 64"), std::string::npos) << error;
    }
}

// Large objects are looked up through an index; small ones by a scan. Either way the members keep
// the order written, a repeated key keeps its first place with the last value, and every member
// is found again after the object grows, is copied, or is set anew.
TEST(Json, MembersKeepTheirOrderAndRepeatedKeysKeepTheLastValueAtAnySize) {
    for (size_t count : {size_t{3}, size_t{8}, size_t{9}, size_t{100}, size_t{5000}}) {
        std::string text = "{";
        for (size_t i = 0; i < count; ++i) {
            // Keys count down while values count up. For a count of 3 the whole text is k3:0,
            // k2:1, k1:2, k1:-1, k3:-2, which must parse to k3:-2, k2:1, k1:-1.
            text += "\"k" + std::to_string(count - i) + "\":" + std::to_string(i) + ",";
        }
        text += "\"k1\":-1,\"k" + std::to_string(count) + "\":-2}";
        std::optional<Json> parsed = Json::Parse(text);
        ASSERT_TRUE(parsed) << count;
        const Json copy = *parsed;
        ASSERT_EQ(copy.size(), count);
        for (size_t i = 0; i < count; ++i) {
            EXPECT_EQ(copy.members()[i].first, "k" + std::to_string(count - i));
        }
        EXPECT_EQ(copy.members().front().second.AsInt(), -2) << count;
        EXPECT_EQ(copy.members().back().second.AsInt(), -1) << count;
        // The first and last members are left out because the repeated keys replaced their values.
        for (size_t i = 1; i < count - 1; ++i) {
            const Json* found = copy.Find("k" + std::to_string(count - i));
            ASSERT_NE(found, nullptr) << count << " " << i;
            EXPECT_EQ(found->AsInt(), static_cast<int64_t>(i));
        }
        // Neither key was written. "k" begins every key that was, so a lookup must match whole
        // keys.
        EXPECT_EQ(copy.Find("k0"), nullptr);
        EXPECT_EQ(copy.Find("k"), nullptr);
        Json grown = copy;
        // Even the smallest object has a k2, so this replaces a value and only "new" adds a
        // member.
        grown.Set("k2", Json::Int(7));
        grown.Set("new", Json::Int(8));
        EXPECT_EQ(grown.size(), count + 1);
        EXPECT_EQ(grown.Find("k2")->AsInt(), 7);
        EXPECT_EQ(grown.members().back().first, "new");
        EXPECT_EQ(Json::Parse(grown.Dump()), grown);
    }
}

TEST(Json, TextsAndContainersBeyondWhatTheGameCanUseAreRefused) {
    // The object's keys are all different, since a repeated key would replace a member and leave
    // the count short of the limit.
    auto many = [](size_t count, bool object) {
        std::string text = object ? "{" : "[";
        for (size_t i = 0; i < count; ++i) {
            text += (i ? "," : "") + (object ? "\"" + std::to_string(i) + "\":0" : "0");
        }
        return text + (object ? "}" : "]");
    };
    EXPECT_TRUE(Json::Parse(many(Json::kMaxEntries, true)));
    EXPECT_TRUE(Json::Parse(many(Json::kMaxEntries, false)));
    struct Case {
        std::string text;
        const char* says;
    };
    // Each text is just past its limit. The two quotes around kMaxTextBytes letters make the last
    // one 16777216 + 2 = 16777218 bytes long.
    const Case cases[] = {
        {many(Json::kMaxEntries + 1, true), "an object has more than 250000 entries"},
        {many(Json::kMaxEntries + 1, false), "an array has more than 250000 entries"},
        {"\"" + std::string(Json::kMaxTextBytes, 'a') + "\"",
         "the text is 16777218 bytes, more than the 16777216 JSON may be"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Json::Parse(c.text, &error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(Json, DumpIsValidJsonWhateverBytesAStringHolds) {
    // Three bytes here are not UTF-8: ff never occurs in it, c3 needs a continuation byte but
    // meets "(", and 80 continues nothing. Each becomes one U+FFFD, and the "(" after c3 is kept.
    Json word = Json::String("a\xff\xc3(b\x80");
    std::string text = word.Dump();
    std::optional<Json> back = Json::Parse(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(back->AsString(), "a\uFFFD\uFFFD(b\uFFFD");
    // JSON has no way to write infinity, so null stands in and the text stays valid.
    EXPECT_EQ(Json::Number(std::numeric_limits<double>::infinity()).Dump(), "null");
}

// A read of the wrong type gives false, 0, an empty string or nullptr, so callers need not test
// the type first. A double read as an integer loses its fraction: 2.9 gives 2.
TEST(Json, ReadsOfTheWrongTypeGiveNeutralValues) {
    Json text = Json::String("x");
    EXPECT_FALSE(text.AsBool());
    EXPECT_EQ(text.AsInt(), 0);
    EXPECT_EQ(Json::Int(3).AsString(), "");
    EXPECT_EQ(Json::Int(3).Find("a"), nullptr);
    EXPECT_EQ(Json::Number(2.9).AsInt(), 2);
}

}  // namespace
