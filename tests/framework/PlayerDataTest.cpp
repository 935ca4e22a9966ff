/*
 * Drives SaveExtension through round trips: a PlayerData record is saved as JSON text under a key
 * in the world's preference store and loaded back, or damaged, out-of-range and wrongly typed text
 * is put there first. A load returns a usable record even when it fails, so the tests also look at
 * the log and the stored text to tell the cases apart. Call order matters, because the outcome of
 * a load decides whether a later save under that key may write. The static calls take no world, so
 * each test creates one before using them.
 */
#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "framework/PlayerData.hpp"
#include "framework/SaveExtension.hpp"
#include "tests/engine/FlakyPreferenceStore.hpp"

using engine::LogLevel;

namespace {

TEST(PlayerDataTest, SavesMembersInOrderAndReadsBackWhatWasSaved) {
    engine::World world;
    Zolvan::PlayerData data;
    data.level = 5;
    data.isFiveStars = true;
    data.hideSeconds = 86400;
    data.currency = {1250, 1200};
    data.openSkinIds = std::vector<std::string>{"Balls", "Wood"};
    data.selectedSkins = std::vector<std::string>{"Balls", "Wood", "Sky"};
    data.giftPercents = 0.17f;
    Zolvan::SaveExtension::Save(data, "saveKey");
    // The whole text is compared, which pins member order and number format: 0.17f is written in
    // its short form, and lastVoteSeconds is written although it was never set.
    EXPECT_EQ(*world.prefs().Get("saveKey"),
              "{\"level\":5,\"isFiveStars\":true,\"hideSeconds\":86400,\"lastVoteSeconds\":0,"
              "\"currency\":{\"money\":1250,\"lastMoney\":1200},\"openSkinIds\":[\"Balls\","
              "\"Wood\"],\"selectedSkins\":[\"Balls\",\"Wood\",\"Sky\"],\"giftPercents\":0.17}");
    auto loaded = Zolvan::SaveExtension::Load("saveKey", Zolvan::PlayerData{});
    EXPECT_EQ(loaded.level, 5);
    EXPECT_EQ(loaded.currency.lastMoney, 1200);
    EXPECT_EQ(loaded.selectedSkins->at(2), "Sky");
    EXPECT_EQ(loaded.giftPercents, 0.17f);
}

TEST(PlayerDataTest, MissingMembersKeepNewRecordDefaultsAndAbsentEntryGivesTheDefault) {
    engine::World world;
    Zolvan::PlayerData fallback;
    fallback.level = 99;
    EXPECT_EQ(Zolvan::SaveExtension::Load("saveKey", fallback).level, 99);
    world.prefs().Set("saveKey", "{\"currency\":{\"money\":40}}");
    auto loaded = Zolvan::SaveExtension::Load("saveKey", fallback);
    // The fallback stands in for a missing entry only. Once a record exists, its gaps are filled
    // from a new record, so level is 0 and not 99.
    EXPECT_EQ(loaded.level, 0);
    EXPECT_EQ(loaded.currency.money, 40);
    EXPECT_FALSE(loaded.openSkinIds.has_value());
}

TEST(PlayerDataTest, AnUnreadableRecordIsKeptUnderABackupKeyAndANewRecordIsUsed) {
    // Brackets nested 20000 deep could exhaust the stack of a reader that recurses without a
    // limit; this text has to be turned down like the others.
    const std::string deep =
        "{\"level\":" + std::string(20000, '[') + std::string(20000, ']') + "}";
    for (const std::string& text : {std::string("{\"level\":"), std::string("[1,2]"),
                                    std::string("{\"level\":\"five\"}"), deep}) {
        // The clock is fixed, so every round builds the same backup key. A fresh world per text
        // keeps the copy from one round from passing for that of the next.
        engine::World world;
        engine::ScopedLogRecorder log;
        world.clock().Simulate(engine::MakeUtc(2026, 12, 23, 8, 0, 0));
        world.prefs().Set("saveKey", text);
        auto loaded = Zolvan::SaveExtension::Load("saveKey", Zolvan::PlayerData{});
        EXPECT_EQ(loaded.level, 0) << text;
        EXPECT_EQ(world.prefs().Get("saveKey.unreadable.2026-12-23T08:00:00.000Z").value_or(""),
                  text);
        EXPECT_EQ(log.sink().Count(LogLevel::Error), 1) << text;
        EXPECT_EQ(*world.prefs().Get("saveKey"), text);  // untouched until the next save
    }
}

// A world whose store is a flaky one the test steers.
struct FlakyWorld {
    FlakyWorld() {
        // The raw pointer is taken before the move, because owned is empty afterwards. The world
        // then owns the store, and the tests steer it through this pointer.
        auto owned = std::make_unique<enginetest::FlakyPreferenceStore>();
        store = owned.get();
        world.SetPreferenceStore(std::move(owned));
        world.clock().Simulate(engine::MakeUtc(2026, 12, 23, 8, 0, 0));
    }
    engine::World world;
    enginetest::FlakyPreferenceStore* store = nullptr;
};

TEST(PlayerDataTest, AnUnreadableRecordTheStoreWillNotCopyIsNeverWrittenOver) {
    FlakyWorld flaky;
    engine::ScopedLogRecorder log;
    const std::string damaged = "{\"level\":12,\"currency\":";
    flaky.store->Set("saveKey", damaged);
    // Reads still work, so the load sees the damaged text but cannot put a copy of it aside.
    flaky.store->failWrites = true;  // locked at the start
    Zolvan::PlayerData fresh = Zolvan::SaveExtension::Load("saveKey", Zolvan::PlayerData{});
    EXPECT_EQ(fresh.level, 0);
    ASSERT_EQ(log.sink().lines.size(), 1u);
    EXPECT_NE(log.sink().lines[0].message.find("refuses to keep a copy"), std::string::npos);
    fresh.level = 1;
    // With no backup made, this save would replace the only copy of the damaged text, so it has to
    // report failure.
    EXPECT_FALSE(Zolvan::SaveExtension::Save(fresh, "saveKey"));
    EXPECT_EQ(flaky.store->Stored("saveKey"), damaged);

    // The lock is gone: the old text is copied aside first, then the new record written.
    flaky.store->failWrites = false;
    EXPECT_TRUE(Zolvan::SaveExtension::Save(fresh, "saveKey"));
    EXPECT_EQ(flaky.store->Stored("saveKey.unreadable.2026-12-23T08:00:00.000Z"), damaged);
    EXPECT_EQ(Zolvan::SaveExtension::Load("saveKey", Zolvan::PlayerData{}).level, 1);
}

TEST(PlayerDataTest, ARecordTheStoreCouldNotReadAtTheStartIsLeftForTheNextStart) {
    FlakyWorld flaky;
    engine::ScopedLogRecorder log;
    Zolvan::PlayerData progress;
    progress.level = 40;
    ASSERT_TRUE(Zolvan::SaveExtension::Save(progress, "saveKey"));
    const std::string stored = *flaky.store->Stored("saveKey");

    // Unlike damaged text, a failed read yields nothing that could be copied aside, so no backup
    // can free the key for saving. Saves stay refused until a load gets through.
    flaky.store->failReads = true;
    Zolvan::PlayerData fresh = Zolvan::SaveExtension::Load("saveKey", Zolvan::PlayerData{});
    EXPECT_EQ(fresh.level, 0);
    EXPECT_EQ(log.sink().Count(LogLevel::Error), 1);
    // This run started from nothing: its saves must not replace the progress it never read,
    // whether the store reads again by then or not.
    for (bool readsAgain : {false, true}) {
        flaky.store->failReads = !readsAgain;
        fresh.level = 1;
        EXPECT_FALSE(Zolvan::SaveExtension::Save(fresh, "saveKey"));
        EXPECT_EQ(flaky.store->Stored("saveKey"), stored);
    }
    // The loop ended with reads working, so this load finds the old progress, and with that the
    // key can be saved to again.
    EXPECT_EQ(Zolvan::SaveExtension::Load("saveKey", Zolvan::PlayerData{}).level, 40);
    EXPECT_TRUE(Zolvan::SaveExtension::Save(progress, "saveKey"));
}

TEST(PlayerDataTest, AFailedSaveIsToldOnceUntilASaveWorksAgain) {
    FlakyWorld flaky;
    engine::ScopedLogRecorder log;
    Zolvan::PlayerData data;
    EXPECT_FALSE(Zolvan::SaveExtension::TakeFailureNotice());
    flaky.store->failWrites = true;
    EXPECT_FALSE(Zolvan::SaveExtension::Save(data, "saveKey"));
    EXPECT_FALSE(Zolvan::SaveExtension::Save(data, "saveKey"));
    // Two failures make one notice, and taking it uses it up. The third failure raises no new one,
    // because no save has worked in between.
    EXPECT_TRUE(Zolvan::SaveExtension::TakeFailureNotice());
    EXPECT_FALSE(Zolvan::SaveExtension::TakeFailureNotice());
    EXPECT_FALSE(Zolvan::SaveExtension::Save(data, "saveKey"));
    EXPECT_FALSE(Zolvan::SaveExtension::TakeFailureNotice());
    EXPECT_EQ(log.sink().Count(LogLevel::Error), 1) << "one line for the run of failures";
    flaky.store->failWrites = false;
    // A working save ends the run of failures, so the next failure is told anew.
    EXPECT_TRUE(Zolvan::SaveExtension::Save(data, "saveKey"));
    EXPECT_FALSE(Zolvan::SaveExtension::TakeFailureNotice());
    flaky.store->failWrites = true;
    EXPECT_FALSE(Zolvan::SaveExtension::Save(data, "saveKey"));
    EXPECT_TRUE(Zolvan::SaveExtension::TakeFailureNotice());

    engine::World another;  // a new world knows nothing of this one's failures
    EXPECT_FALSE(Zolvan::SaveExtension::TakeFailureNotice());
}

TEST(PlayerDataTest, NumbersTheGameNeverSavesAreRepairedWithAWarning) {
    using Zolvan::CurrencyData;
    using Zolvan::PlayerData;
    // The numbers are what the loaded record must hold. Warnings are counted per repaired member:
    // level -5, money -20 and lastMoney -1 in one record make three.
    struct Case {
        const char* text;
        int32_t level;
        int32_t money;
        float gift;
        int warnings;
    };
    // 1e39 is beyond the range of a float, yet must end at 1 and not as infinity. 1e300 does not
    // fit an int32_t, and converting it unchecked would be undefined, so the limit has to apply
    // first.
    const Case cases[] = {
        {R"({"level":7,"currency":{"money":40},"giftPercents":0.5})", 7, 40, 0.5f, 0},
        {R"({"level":-1})", 0, 0, 0.0f, 1},
        {R"({"level":-5,"currency":{"money":-20,"lastMoney":-1}})", 0, 0, 0.0f, 3},
        {R"({"level":2147483647})", PlayerData::kMaxLevel, 0, 0.0f, 1},
        {R"({"level":1e300})", PlayerData::kMaxLevel, 0, 0.0f, 1},
        {R"({"currency":{"money":2147483647}})", 0, CurrencyData::kMaxMoney, 0.0f, 1},
        {R"({"giftPercents":-0.17})", 0, 0, 0.0f, 1},
        {R"({"giftPercents":1e39})", 0, 0, 1.0f, 1},
        {R"({"giftPercents":-1e39})", 0, 0, 0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::World world;
        engine::ScopedLogRecorder log;
        world.prefs().Set("saveKey", c.text);
        PlayerData loaded = Zolvan::SaveExtension::Load("saveKey", PlayerData{});
        EXPECT_EQ(loaded.level, c.level);
        EXPECT_EQ(loaded.currency.money, c.money);
        // The table has no column for lastMoney; this covers the record that stores -1.
        EXPECT_GE(loaded.currency.lastMoney, 0);
        EXPECT_EQ(loaded.giftPercents, c.gift);
        EXPECT_EQ(log.sink().Count(LogLevel::Warning), c.warnings);
        EXPECT_EQ(log.sink().Count(LogLevel::Error), 0);
    }
}

TEST(PlayerDataTest, AMemberOfTheWrongKindIsNamedWithWhatItIsAndNothingElseIsBlamed) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Problems name the member by its path, with a dot into objects and an index into lists. For
    // "candy", 3, true the text points at entry 1, and the boolean after it goes unmentioned,
    // since only the first problem is told.
    const Case cases[] = {
        {R"({"level":3,"currency":{"money":"12","lastMoney":5},"giftPercents":0.5})",
         R"("currency.money" is a string, expected a number)"},
        {R"({"level":"five","hideSeconds":7,"currency":{"money":40}})",
         R"("level" is a string, expected a number)"},
        // A repair before the problem is not told either: the record is not taken.
        {R"({"level":-1,"isFiveStars":1})", R"("isFiveStars" is a number, expected a boolean)"},
        {R"({"hideSeconds":null})", R"("hideSeconds" is null, expected a number)"},
        {R"({"currency":[1,2]})", R"("currency" is an array, expected an object)"},
        {R"({"openSkinIds":["candy",3,true]})",
         R"("openSkinIds[1]" is a number, expected a string)"},
        {R"({"selectedSkins":{"0":"candy"}})",
         R"("selectedSkins" is an object, expected an array)"},
        {R"({"giftPercents":true,"level":2})", R"("giftPercents" is a boolean, expected a number)"},
        {R"([1,2])", "the record is an array, expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::World world;
        engine::ScopedLogRecorder log;
        world.prefs().Set("saveKey", c.text);
        Zolvan::SaveExtension::Load("saveKey", Zolvan::PlayerData{});
        // Lines of every level count here, so a stray repair warning would fail the test too.
        ASSERT_EQ(log.sink().lines.size(), 1u) << "one line, for the member that is wrong";
        EXPECT_EQ(log.sink().lines[0].level, LogLevel::Error);
        // The parentheses belong to the match, so the problem must stand between them word for
        // word, with nothing added.
        EXPECT_NE(log.sink().lines[0].message.find(std::string("(") + c.problem + ")"),
                  std::string::npos)
            << log.sink().lines[0].message;
    }
}

TEST(PlayerDataTest, WhateverTheRecordHoldsItIsSavedAsTextItsReaderTakes) {
    using Zolvan::PlayerData;
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // JSON has no form for infinity or NaN, so writing them out as they are would give text the
    // reader rejects. The last two are finite but lie outside 0 to 1.
    for (float gift : {kInf, -kInf, std::nanf(""), 3.4e38f, -0.5f}) {
        for (int64_t seconds : {INT64_MIN, INT64_MAX, int64_t{3} << 40}) {
            engine::World world;
            engine::ScopedLogRecorder log;
            PlayerData data;
            data.level = INT32_MIN;
            data.currency = {INT32_MAX, INT32_MIN};
            data.hideSeconds = seconds;
            // The opposite extreme (INT64_MIN has no negation).
            data.lastVoteSeconds = seconds == INT64_MIN ? INT64_MAX : -seconds;
            data.giftPercents = gift;
            ASSERT_TRUE(Zolvan::SaveExtension::Save(data, "saveKey"));
            PlayerData loaded = Zolvan::SaveExtension::Load("saveKey", PlayerData{});
            EXPECT_EQ(log.sink().Count(LogLevel::Error), 0) << *world.prefs().Get("saveKey");
            // Both comparisons are false for NaN, so a NaN that came through would fail here.
            EXPECT_TRUE(loaded.giftPercents >= 0.0f && loaded.giftPercents <= 1.0f);
            EXPECT_EQ(loaded.level, 0);
            EXPECT_EQ(loaded.currency.money, Zolvan::CurrencyData::kMaxMoney);
            // This also guards the std::abs call: INT64_MIN has no positive counterpart, so it
            // must have been limited before it gets here.
            EXPECT_LE(std::abs(loaded.hideSeconds), PlayerData::kSecondsLimit);
        }
    }
    // Times past 2038 and 2068 are kept as they are.
    engine::World world;
    PlayerData later;
    // 3 << 40 is 3298534883328 seconds, far past 32 bits. The int64_t is needed, as a plain int
    // cannot be shifted that far.
    later.hideSeconds = int64_t{3} << 40;
    Zolvan::SaveExtension::Save(later, "saveKey");
    EXPECT_EQ(Zolvan::SaveExtension::Load("saveKey", PlayerData{}).hideSeconds, int64_t{3} << 40);
}

}  // namespace
