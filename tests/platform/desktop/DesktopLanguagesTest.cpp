/*
 * Checks which languages are read from the process's locale variables, one table row at a time.
 * For each row a LocaleVariables object clears the four variables, the row's values are set, and
 * the object's destructor restores the environment before the next row. The names and the row's
 * values are matched by index alone, so their orders must agree.
 */
#include "engine/platform/desktop/DesktopLanguages.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sets the locale's variables for one case and puts back what the process had.
class LocaleVariables {
public:
    LocaleVariables() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // An unset variable is kept as nullopt, apart from one set to an empty string, so that
            // each goes back as it was.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    ~LocaleVariables() {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            if (saved_[i]) {
                setenv(kNames[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
    }
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};

private:
    std::vector<std::optional<std::string>> saved_;
};

TEST(DesktopLanguagesTest, TheFirstLocaleVariableSetDecidesWithLanguagesListFirst) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
        std::vector<std::string> want;
    };
    // A null leaves the variable unset, while "" sets it to nothing, which must count the same:
    // the nl_NL row passes over both empty ones. In "es:it::" the empty entries vanish and the
    // locale itself comes last.
    const Case cases[] = {
        {nullptr, nullptr, "pt_BR.UTF-8", nullptr, {"pt_BR.UTF-8"}},
        {nullptr, "de_AT.UTF-8", "en_US.UTF-8", nullptr, {"de_AT.UTF-8"}},
        {"fr_FR.UTF-8", "de_AT.UTF-8", "en_US.UTF-8", nullptr, {"fr_FR.UTF-8"}},
        {"", "", "nl_NL", nullptr, {"nl_NL"}},
        {nullptr, nullptr, "de_DE.UTF-8", "es:it::", {"es", "it", "de_DE.UTF-8"}},
        // The C locale says no language, and then GNU's list is not read either.
        {nullptr, nullptr, "C.UTF-8", "de", {}},
        {"POSIX", nullptr, "de_DE", nullptr, {}},
        {nullptr, nullptr, nullptr, "de", {}},
    };
    for (const Case& c : cases) {
        LocaleVariables variables;
        const char* values[] = {c.lcAll, c.lcMessages, c.lang, c.language};
        for (size_t i = 0; i < std::size(values); ++i) {
            if (values[i]) {
                setenv(LocaleVariables::kNames[i], values[i], 1);
            }
        }
        EXPECT_EQ(engine::DesktopLanguages(), c.want)
            << (c.lang ? c.lang : "") << " " << (c.language ? c.language : "");
    }
}

}  // namespace
