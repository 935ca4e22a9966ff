/*
 * Runs a table of command lines through ParseCommandLine and checks that each is either accepted
 * or refused with a message holding the expected text. Every row is parsed by itself with a fresh
 * error string, so the rows do not depend on their order, and a new option rule is covered by
 * adding a row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/host/CommandLine.hpp"

namespace {

TEST(CommandLine, RefusesValuesThatWouldMisleadTheRunWithOneMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // a piece of the message; nullptr: the line is accepted
    };
    // Several refused numbers sit just past a limit: 0.0009 is below the 0.001 that is accepted,
    // and 18446744073709551616 is 2 to the 64th, one more than an unsigned 64-bit integer holds.
    const Case cases[] = {
        {{"--headless", "--fixed-dt", "0.001"}, nullptr},
        {{"--headless", "--fixed-dt", "1"}, nullptr},
        {{"--headless", "--fixed-dt", "1e-45"}, "--fixed-dt needs seconds from 0.001 to 1"},
        {{"--headless", "--fixed-dt", "0.0009"}, "--fixed-dt needs seconds"},
        {{"--headless", "--fixed-dt", "1.5"}, "--fixed-dt needs seconds"},
        {{"--headless", "--fixed-dt", "0x1"}, "--fixed-dt needs seconds"},
        {{"--headless", "--fixed-dt", "nan"}, "--fixed-dt needs seconds"},
        {{"--headless", "--fixed-dt", " 0.5"}, "--fixed-dt needs seconds"},
        {{"--headless", "--data-dir", ""}, "--data-dir needs a value"},
        {{"--headless", "--assets", ""}, "--assets needs a value"},
        {{"--headless", "--script", ""}, "--script needs a value"},
        {{"--headless", "--data-dir"}, "--data-dir needs a value"},
        {{"--seed", "0x10"}, "--seed needs a whole number"},
        {{"--seed", "+5"}, "--seed needs a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
        {{"--screen", "0x10"}, "--screen needs WIDTHxHEIGHT"},
        {{"bot", "--levels", "0"}, "--levels needs a number"},
        {{"bot", "--levels", "2", "--keep-data"}, nullptr},
        // Only the bot makes a folder of its own to keep.
        {{"--headless", "--keep-data"}, "unknown option \"--keep-data\""},
        {{"bot"}, "bot needs --levels N"},
        {{"bot", "--seed", "3"}, "bot needs --levels N"},
        {{"bot", "--levels", "1"}, nullptr},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& arg : c.args) {
            // The brackets make an empty argument visible: an empty folder name ends in
            // "[--data-dir][]", a missing one in "[--data-dir]".
            joined += "[" + arg + "]";
        }
        SCOPED_TRACE(joined);
        std::string error;
        auto line = ParseCommandLine(c.args, error);
        if (!c.error) {
            EXPECT_TRUE(line.has_value()) << error;
            continue;
        }
        EXPECT_FALSE(line.has_value());
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
