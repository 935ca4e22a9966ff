#pragma once
// A mutator that knows JSON, for the targets that read it: half the time it takes one value of a
// document that parses (any member, item or the whole) and puts in its place what an author's
// slip or a hostile file would (a number at the edge of a range, another type, nothing at all);
// the rest of the time, and for text that does not parse, libFuzzer mutates the bytes. Byte
// mutations alone seldom keep a document valid long enough to reach the code behind its reader.
// Include it in exactly one file of a fuzzer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "engine/json/Json.hpp"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace fuzz {

inline engine::Json Replacement(std::minstd_rand& random, const engine::Json& old) {
    using engine::Json;
    switch (random() % 16) {
        case 0:
            return Json::Int(0);
        case 1:
            return Json::Int(-1);
        case 2:
            return Json::Int(1'000'000'000);
        case 3:
            return Json::Int(2147483648LL);
        case 4:
            return Json::Int(-2147483649LL);
        case 5:
            return Json::Number(1e39);
        case 6:
            return Json::Number(-1e-39);
        case 7:
            return Json::Number(0.5);
        case 8:
            return Json::String("");
        case 9:
            return Json::String(std::string(300, 'x'));
        case 10:
            return Json::Bool(true);
        case 11:
            return Json();
        case 12:
            return Json::Array();
        case 13:
            return Json::Object();
        case 14: {
            Json twice = Json::Array();
            twice.Push(old);
            twice.Push(old);
            return twice;
        }
        default:
            return old.IsNumber() ? Json::Number(old.AsDouble() * -3.0 + 1.0) : Json::Int(7);
    }
}

// A copy of `value` with node `target` (counted depth first from 0) replaced, or dropped when it
// is a member or an item and `drop` is set.
inline engine::Json Rebuild(const engine::Json& value, size_t& counter, size_t target, bool drop,
                            std::minstd_rand& random, bool& dropThis) {
    using engine::Json;
    dropThis = false;
    if (counter++ == target) {
        dropThis = drop;
        return Replacement(random, value);
    }
    if (value.IsArray()) {
        Json array = Json::Array();
        for (const Json& item : value.items()) {
            bool dropped = false;
            Json copy = Rebuild(item, counter, target, drop, random, dropped);
            if (!dropped) {
                array.Push(std::move(copy));
            }
        }
        return array;
    }
    if (value.IsObject()) {
        Json object = Json::Object();
        for (const auto& [key, member] : value.members()) {
            bool dropped = false;
            Json copy = Rebuild(member, counter, target, drop, random, dropped);
            if (!dropped) {
                object.Set(key, std::move(copy));
            }
        }
        return object;
    }
    return value;
}

inline size_t Count(const engine::Json& value) {
    size_t count = 1;
    for (const engine::Json& item : value.items()) {
        count += Count(item);
    }
    for (const auto& [key, member] : value.members()) {
        count += Count(member);
    }
    return count;
}

}  // namespace fuzz

// libFuzzer finds the mutator by this name, and each fuzzer is a program of its own.
// NOLINTNEXTLINE(misc-definitions-in-headers)
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    std::minstd_rand random(seed);
    if (random() % 2 == 0) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    std::optional<engine::Json> document =
        engine::Json::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!document) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    size_t counter = 0;
    bool dropped = false;
    const size_t target = random() % fuzz::Count(*document);
    const engine::Json mutated =
        fuzz::Rebuild(*document, counter, target, random() % 4 == 0, random, dropped);
    const std::string text = mutated.Dump(random() % 2 == 0 ? -1 : 2);
    if (text.size() > maxSize) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    // NOLINTNEXTLINE(bugprone-not-null-terminated-result): bytes, their length returned
    std::memcpy(data, text.data(), text.size());
    return text.size();
}
