#pragma once
#include <cstdint>
#include <string_view>

#include "game/levels/Board.hpp"

// A 64-bit FNV-1a fingerprint of level content: any change of a board or a name changes it,
// except with a chance of one in 2^64, so a proof made for one content can be recognised later.
class Fingerprint {
public:
    Fingerprint& Add(char c) {
        value_ ^= static_cast<unsigned char>(c);
        value_ *= 0x100000001B3ULL;
        return *this;
    }
    Fingerprint& Add(std::string_view text) {
        for (char c : text) {
            Add(c);
        }
        return *this;
    }
    // Each flask closed by a separator, so "ab", "" and "a", "b" differ.
    Fingerprint& Add(const Board& board) {
        for (const std::string& flask : board) {
            Add(std::string_view(flask)).Add('|');
        }
        return *this;
    }

    uint64_t value() const { return value_; }

    static uint64_t Of(const Board& board) { return Fingerprint().Add(board).value(); }

private:
    uint64_t value_ = 0xCBF29CE484222325ULL;
};
