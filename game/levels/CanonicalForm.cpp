#include "game/levels/CanonicalForm.hpp"

#include <algorithm>
#include <map>

#include "game/levels/LevelRules.hpp"

namespace {

using Flasks = std::vector<std::vector<int>>;

// The flasks written with each ball as its colour's class.
std::vector<std::string> Written(const Flasks& flasks, const std::vector<int>& classes) {
    std::vector<std::string> written;
    written.reserve(flasks.size());
    for (const std::vector<int>& flask : flasks) {
        std::string word;
        for (int colour : flask) {
            word += static_cast<char>('a' + classes[static_cast<size_t>(colour)]);
        }
        written.push_back(std::move(word));
    }
    return written;
}

// Classes numbered by the order of their signatures, so the numbering depends on nothing but
// what the signatures say; returns how many there are.
size_t Rank(const std::vector<std::string>& signatures, std::vector<int>& classes) {
    std::vector<std::string> distinct = signatures;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    for (size_t colour = 0; colour < signatures.size(); ++colour) {
        classes[colour] = static_cast<int>(
            std::lower_bound(distinct.begin(), distinct.end(), signatures[colour]) -
            distinct.begin());
    }
    return distinct.size();
}

// Splits classes until nothing more splits: a class splits when its colours sit in flasks that
// read differently, or at other heights, under the classes so far.
void Refine(const Flasks& flasks, std::vector<int>& classes) {
    auto number = [](int value) {
        std::string digits = std::to_string(value);
        return std::string(3 - std::min<size_t>(3, digits.size()), '0') + digits;
    };
    std::vector<std::string> start;
    start.reserve(classes.size());
    for (int value : classes) {
        start.push_back(number(value));
    }
    size_t count = Rank(start, classes);
    while (true) {
        const std::vector<std::string> written = Written(flasks, classes);
        std::vector<std::vector<std::string>> places(classes.size());
        for (size_t f = 0; f < flasks.size(); ++f) {
            for (size_t slot = 0; slot < flasks[f].size(); ++slot) {
                places[static_cast<size_t>(flasks[f][slot])].push_back(
                    written[f] + '@' + static_cast<char>('0' + slot));
            }
        }
        std::vector<std::string> signatures;
        for (size_t colour = 0; colour < classes.size(); ++colour) {
            std::sort(places[colour].begin(), places[colour].end());
            std::string signature = number(classes[colour]);
            for (const std::string& place : places[colour]) {
                signature += '|' + place;
            }
            signatures.push_back(std::move(signature));
        }
        size_t refined = Rank(signatures, classes);
        if (refined == count) {
            return;
        }
        count = refined;
    }
}

// Once every colour has a class of its own, the sorted flasks written in classes are the key;
// while some share one, each colour of the first shared class is set apart in turn and the
// smallest key wins, which does not depend on how the colours were named.
std::string Key(const Flasks& flasks, std::vector<int> classes) {
    Refine(flasks, classes);
    std::vector<int> members;
    for (int wanted = 0; members.size() < 2 && wanted < static_cast<int>(classes.size());
         ++wanted) {
        members.clear();
        for (size_t colour = 0; colour < classes.size(); ++colour) {
            if (classes[colour] == wanted) {
                members.push_back(static_cast<int>(colour));
            }
        }
    }
    if (members.size() < 2) {
        std::vector<std::string> written = Written(flasks, classes);
        std::sort(written.begin(), written.end());
        std::string key;
        for (const std::string& flask : written) {
            key += flask + '|';
        }
        return key;
    }
    std::string best;
    for (int chosen : members) {
        // The chosen colour goes before the rest of its class; every class after moves up one.
        const int shared = classes[static_cast<size_t>(chosen)];
        std::vector<int> apart = classes;
        for (size_t colour = 0; colour < apart.size(); ++colour) {
            bool rest = apart[colour] == shared && static_cast<int>(colour) != chosen;
            apart[colour] = apart[colour] * 2 + (rest ? 1 : 0);
        }
        std::string key = Key(flasks, apart);
        if (best.empty() || key < best) {
            best = std::move(key);
        }
    }
    return best;
}

}  // namespace

std::string CanonicalForm(const Board& board) {
    const auto colours = LevelRules::CountColours(board);
    std::map<char, int> index;
    for (const auto& colour : colours) {
        index.emplace(colour.colour, static_cast<int>(index.size()));
    }
    Flasks flasks;
    for (const std::string& balls : board) {
        std::vector<int>& flask = flasks.emplace_back();
        for (char ball : balls) {
            flask.push_back(index.at(ball));
        }
    }
    return Key(flasks, std::vector<int>(colours.size(), 0));
}
