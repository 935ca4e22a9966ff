/*
 * Checks how analytics events travel from Report through the service's buffer to a sink, first
 * with a sink that records in memory and then with one that appends JSON lines to a real file.
 * Report stamps an event with the world's simulated time, and Flush hands the buffer over; a
 * refused write leaves the events queued for the next flush, up to the buffer's limit. The
 * fixtures build on one another: the base holds the world and recording sink, the next adds a
 * temporary folder, and the parameterised one runs once per cause of failure.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/json/Json.hpp"
#include "sdk/analytics/Analytics.hpp"
#include "sdk/analytics/BufferedAnalytics.hpp"
#include "sdk/analytics/JsonlAnalyticsSink.hpp"
#include "sdk/analytics/RecordingAnalyticsSink.hpp"

namespace {

namespace fs = std::filesystem;
using sdk::AnalyticsParams;
using sdk::BufferedAnalytics;
using sdk::RecordingAnalyticsSink;

class BufferedAnalyticsTest : public ::testing::Test {
protected:
    // Pins the clock to a fixed date so that time stamps can be compared exactly, down to the
    // millisecond.
    BufferedAnalyticsTest() { world.clock().Simulate(engine::MakeUtc(2026, 1, 1)); }

    // Members are destroyed in reverse order, so the service, which flushes in its destructor,
    // goes while the sink and the world still exist.
    engine::World world;
    // Shared ownership lets a test put further services on the same sink and read it after they
    // are gone.
    std::shared_ptr<RecordingAnalyticsSink> sink = std::make_shared<RecordingAnalyticsSink>();
    BufferedAnalytics analytics{sink};
};

TEST_F(BufferedAnalyticsTest, KeepsEventsWithTheirReportTimeUntilFlushedInOrder) {
    analytics.Report("level_start", {{"level", 1}});
    world.clock().Advance(1.5);
    analytics.Report("rate_us", {{"show_reason", "new_player"}, {"rate_result", 5}});
    // The flush happens 11.5 s after the start, yet the second event must read 1.5 s: the stamp is
    // taken in Report, not in Flush.
    world.clock().Advance(10.0);
    EXPECT_TRUE(sink->events.empty());
    ASSERT_EQ(analytics.buffered().size(), 2u);

    analytics.Flush();
    EXPECT_TRUE(analytics.buffered().empty());
    ASSERT_EQ(sink->names(), (std::vector<std::string>{"level_start", "rate_us"}));
    EXPECT_EQ(sink->events[0].time, engine::MakeUtc(2026, 1, 1));
    EXPECT_EQ(engine::FormatIso8601(sink->events[1].time), "2026-01-01T00:00:01.500Z");
    // Stops the test on null, because the next line dereferences the result.
    ASSERT_NE(sink->events[1].Param("rate_result"), nullptr);
    EXPECT_EQ(*sink->events[1].Param("rate_result"), sdk::AnalyticsValue{5});
    EXPECT_EQ(sink->events[1].Param("connection"), nullptr);

    analytics.Flush();
    EXPECT_EQ(sink->events.size(), 2u) << "a flush must not send events twice";
}

TEST_F(BufferedAnalyticsTest, RefusedWriteKeepsEventsForTheNextFlush) {
    analytics.Report("a", {});
    sink->failing = true;
    analytics.Flush();
    // Reported after a refused flush, so it must queue behind "a" and not replace it.
    analytics.Report("b", {});
    analytics.Flush();
    EXPECT_TRUE(sink->events.empty());
    EXPECT_EQ(analytics.buffered().size(), 2u);

    sink->failing = false;
    // Joins the two events held back, so one successful flush has to deliver all three, oldest
    // first.
    analytics.Report("c", {});
    analytics.Flush();
    EXPECT_EQ(sink->names(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(analytics.buffered().empty());
}

TEST_F(BufferedAnalyticsTest, AnUnwritableSinkCostsTheOldestEventsNotAllTheMemory) {
    engine::ScopedLogRecorder log;
    BufferedAnalytics bounded{sink, 100};
    sink->failing = true;
    for (int i = 0; i < 350; ++i) {
        bounded.Report("event" + std::to_string(i), {});
        // Each flush is refused. The buffer is full once event99 is in, and the 250 later reports
        // each push out the oldest event, which leaves event250 to event349.
        bounded.Flush();
    }
    ASSERT_EQ(bounded.buffered().size(), 100u);
    EXPECT_EQ(bounded.buffered().front().name, "event250");
    EXPECT_EQ(bounded.buffered().back().name, "event349");
    EXPECT_EQ(bounded.dropped(), 250u);
    EXPECT_EQ(log.sink().Count(engine::LogLevel::Warning), 1) << "said once, not per event";

    sink->failing = false;
    bounded.Flush();
    ASSERT_EQ(sink->events.size(), 100u);
    EXPECT_EQ(sink->events.front().name, "event250");
    EXPECT_TRUE(log.sink().Contains(engine::LogLevel::Warning,
                                    "Analytics: 250 events were dropped while they could not be "
                                    "written"));
    bounded.Report("after", {});
    bounded.Flush();
    EXPECT_EQ(bounded.dropped(), 250u);
    // The whole outage costs two warnings: one during the 250 drops and one more since the sink
    // recovered. A later flush that loses nothing must not repeat the total.
    EXPECT_EQ(log.sink().Count(engine::LogLevel::Warning), 2);
}

TEST_F(BufferedAnalyticsTest, DestroyingTheServiceFlushesWhatIsLeft) {
    auto shortLived = std::make_unique<BufferedAnalytics>(sink);
    shortLived->Report("level_finish", {{"level", 3}});
    // Runs the destructor with no Flush before it, while the fixture's sink stays alive to show
    // what arrived.
    shortLived.reset();
    EXPECT_EQ(sink->names(), (std::vector<std::string>{"level_finish"}));
}

TEST_F(BufferedAnalyticsTest, AccessPointReachesTheInstalledServiceAndPutsBackTheDefault) {
    // Kept by reference so that its address can show that the very same default object is back
    // once the scope ends.
    sdk::AnalyticsService& fallback = sdk::Analytics::Instance();
    {
        sdk::Analytics::Scope installed(std::make_shared<BufferedAnalytics>(sink));
        sdk::Analytics::Instance().Report("video_ads_started", {{"connection", true}});
        sdk::Analytics::Instance().Flush();
    }
    EXPECT_EQ(&sdk::Analytics::Instance(), &fallback);
    EXPECT_EQ(sink->names(), (std::vector<std::string>{"video_ads_started"}));
}

// A data folder of its own per test, removed afterwards.
class JsonlAnalyticsSinkTest : public BufferedAnalyticsTest {
protected:
    // The process id and the test name keep test processes that run side by side out of each
    // other's folders.
    JsonlAnalyticsSinkTest()
        : root(fs::temp_directory_path() /
               ("flasksort-sdk-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // Clears anything an interrupted run left under the same name; a missing folder is not an
        // error.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    // Deletes a symbolic link itself and not its target, so the link to /dev/full needs no special
    // care.
    ~JsonlAnalyticsSinkTest() override { fs::remove_all(root); }

    // A line that does not parse fails the test but is skipped, so the remaining lines are still
    // read. A file that cannot be opened gives an empty list, which the callers' checks then
    // reject.
    static std::vector<engine::Json> ReadLines(const fs::path& file) {
        std::vector<engine::Json> lines;
        std::ifstream in(file);
        std::string text;
        while (std::getline(in, text)) {
            std::string error;
            auto json = engine::Json::Parse(text, &error);
            EXPECT_TRUE(json.has_value()) << error << " in: " << text;
            if (json) {
                lines.push_back(*json);
            }
        }
        return lines;
    }

    static std::vector<std::string> EventNames(const std::vector<engine::Json>& lines) {
        std::vector<std::string> names;
        for (const auto& line : lines) {
            // A line without an event name becomes "?", so the comparison fails with a readable
            // list instead of dereferencing null.
            names.push_back(line.Find("event") ? line.Find("event")->AsString() : "?");
        }
        return names;
    }

    fs::path root;
};

TEST_F(JsonlAnalyticsSinkTest, AppendsOneJsonObjectPerEventInReportedOrder) {
    // The "data" folder does not exist yet, so it has to be created on the way to the first write.
    auto file = std::make_shared<sdk::JsonlAnalyticsSink>(root / "data");
    BufferedAnalytics toFile(file);
    world.clock().Advance(0.25);
    toFile.Report("video_ads_available", {{"ad_type", "rewarded"},
                                          {"placement", "bonus_flask"},
                                          {"result", "not_available"},
                                          {"connection", false}});
    toFile.Flush();
    // Goes out in a second flush, which must add to the file and not overwrite the first line.
    toFile.Report("level_finish", {{"time", 12}, {"result", "restart"}, {"level", 1}});
    toFile.Flush();

    EXPECT_EQ(file->path(), root / "data" / "analytics.jsonl");
    auto lines = ReadLines(file->path());
    ASSERT_EQ(lines.size(), 2u);
    const engine::Json& first = lines[0];
    ASSERT_EQ(first.members().size(), 3u);
    EXPECT_EQ(first.members()[0].first, "event");
    EXPECT_EQ(first.members()[1].first, "params");
    EXPECT_EQ(first.members()[2].first, "time");
    EXPECT_EQ(first.Find("event")->AsString(), "video_ads_available");
    EXPECT_EQ(first.Find("time")->AsString(), "2026-01-01T00:00:00.250Z");

    engine::Json expectedParams = engine::Json::Object();
    expectedParams.Set("ad_type", engine::Json::String("rewarded"));
    expectedParams.Set("placement", engine::Json::String("bonus_flask"));
    expectedParams.Set("result", engine::Json::String("not_available"));
    expectedParams.Set("connection", engine::Json::Bool(false));
    EXPECT_EQ(*first.Find("params"), expectedParams);

    const engine::Json& params = *lines[1].Find("params");
    ASSERT_EQ(params.members().size(), 3u);
    // Parameters keep the order in which they were reported (time, result, level); sorted by name,
    // level would come first.
    EXPECT_EQ(params.members()[0].first, "time");
    EXPECT_EQ(params.members()[2].first, "level");
    EXPECT_TRUE(params.Find("time")->IsInt());
    EXPECT_EQ(params.Find("time")->AsInt(), 12);
}

// Ways a write can fail, each with the repair that lets the next flush through.
struct WriteFailure {
    // Doubles as the test name suffix, so it may hold only letters, digits and underscores.
    const char* name;
    // Sets up the obstacle under the test's root and returns the folder to give to the sink.
    std::function<fs::path(const fs::path& root)> break_;
    std::function<void(const fs::path& root)> repair;
};

// GoogleTest finds this overload by argument type and prints the name in its messages instead of
// the raw bytes.
void PrintTo(const WriteFailure& value, std::ostream* out) {
    *out << value.name;
}

class JsonlAnalyticsWriteFailureTest : public JsonlAnalyticsSinkTest,
                                       public ::testing::WithParamInterface<WriteFailure> {};

TEST_P(JsonlAnalyticsWriteFailureTest, LogsOneErrorAndLosesNothing) {
    fs::path dataDir = GetParam().break_(root);
    auto file = std::make_shared<sdk::JsonlAnalyticsSink>(dataDir);
    BufferedAnalytics toFile(file);
    toFile.Report("level_start", {{"level", 1}});
    toFile.Report("level_finish", {{"level", 1}});
    {
        // Covers just the refused flush: two events are waiting, but one error must be the only
        // line logged.
        engine::ScopedLogRecorder log;
        toFile.Flush();
        EXPECT_EQ(log.sink().Count(engine::LogLevel::Error), 1);
        EXPECT_EQ(log.sink().lines.size(), 1u);
    }
    EXPECT_EQ(toFile.buffered().size(), 2u);

    GetParam().repair(root);
    toFile.Report("level_start", {{"level", 2}});
    toFile.Flush();
    EXPECT_TRUE(toFile.buffered().empty());
    // The exact list shows that nothing was lost and that the refused attempt left no duplicate
    // behind.
    EXPECT_EQ(EventNames(ReadLines(file->path())),
              (std::vector<std::string>{"level_start", "level_finish", "level_start"}));
}

INSTANTIATE_TEST_SUITE_P(
    Causes, JsonlAnalyticsWriteFailureTest,
    ::testing::Values(WriteFailure{"FolderCannotBeCreated",
                                   [](const fs::path& root) {
                                       // The temporary stream closes at the end of the statement,
                                       // so the file is on disk before the sink tries its path.
                                       std::ofstream(root / "blocker")
                                           << "a file where a folder should be";
                                       return root / "blocker" / "data";
                                   },
                                   [](const fs::path& root) { fs::remove(root / "blocker"); }},
                      WriteFailure{
                          "DiskFull",
                          [](const fs::path& root) {
                              // On Linux /dev/full can be opened, but writing to it fails with "no
                              // space left". The error therefore shows up in the write and not in
                              // opening the file.
                              fs::create_symlink("/dev/full", root / "analytics.jsonl");
                              return root;
                          },
                          [](const fs::path& root) { fs::remove(root / "analytics.jsonl"); }}),
    [](const ::testing::TestParamInfo<WriteFailure>& param) { return param.param.name; });

}  // namespace
