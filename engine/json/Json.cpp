/*
 * Parses text into Json trees, writes them back as text, and implements the value type itself.
 * Parsing runs the library's event parser into Builder, which assembles the tree bottom-up, while
 * Dump goes the other way by copying the tree into the library's own ordered value. Objects keep
 * their members in a plain list; once that list grows, a hash table of positions is kept beside
 * it, and lookups and Set share MemberAt to use whichever applies.
 */
#include "engine/json/Json.hpp"

#include <cmath>
#include <cstdlib>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/Format.hpp"

namespace engine {

namespace {
using Ordered = nlohmann::ordered_json;

// Builds a Json straight from the parser's events, refusing nesting deeper than kMaxDepth: the
// values are converted, compared and freed recursively, so depth is what a hostile file would
// use to overflow the stack.
class Builder : public nlohmann::json_sax<Ordered> {
public:
    // Filled when the outermost value is complete; until then the unfinished containers live in
    // open_.
    std::optional<Json> result;
    std::string error;

    bool null() override { return Add(Json()); }
    bool boolean(bool value) override { return Add(Json::Bool(value)); }
    bool number_integer(number_integer_t value) override { return Add(Json::Int(value)); }
    bool number_unsigned(number_unsigned_t value) override {
        // Only integers beyond int64 arrive here; they become numbers rather than wrap.
        if (value > static_cast<uint64_t>(INT64_MAX)) {
            return Add(Json::Number(static_cast<double>(value)));
        }
        return Add(Json::Int(static_cast<int64_t>(value)));
    }
    bool number_float(number_float_t value, const string_t&) override {
        return Add(Json::Number(value));
    }
    bool string(string_t& value) override { return Add(Json::String(std::move(value))); }
    bool binary(binary_t&) override { return Add(Json()); }
    bool start_object(std::size_t) override { return Open(Json::Object()); }
    bool key(string_t& name) override {
        keys_.back() = std::move(name);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::Array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& failure) override {
        error = "at byte " + std::to_string(position) + ": " + failure.what();
        return false;
    }

private:
    // Puts a finished value where it belongs: into the innermost open container, or into result
    // when none is open. Returning false makes the parser stop.
    bool Add(Json value) {
        if (!open_.empty() && open_.back().size() >= Json::kMaxEntries) {
            error = std::string(open_.back().IsArray() ? "an array" : "an object") +
                    " has more than " + std::to_string(Json::kMaxEntries) + " entries";
            return false;
        }
        if (open_.empty()) {
            result = std::move(value);
        } else if (open_.back().IsArray()) {
            open_.back().Push(std::move(value));
        } else {
            open_.back().Set(std::move(keys_.back()), std::move(value));
        }
        return true;
    }
    // With 64 containers already open, the 65th is refused here, before it takes any stack or
    // memory. A key slot is pushed for arrays too, though they never fill it, so that open_ and
    // keys_ stay the same length.
    bool Open(Json container) {
        if (open_.size() >= Json::kMaxDepth) {
            error = "arrays and objects are nested deeper than " + std::to_string(Json::kMaxDepth);
            return false;
        }
        open_.push_back(std::move(container));
        keys_.emplace_back();
        return true;
    }
    // The key slot must go before Add runs, because Add reads keys_.back() as the parent's pending
    // key. For {"a":[1]}, closing the array drops its empty slot, which uncovers "a", and the
    // array is then set under that name.
    bool Close() {
        Json done = std::move(open_.back());
        open_.pop_back();
        keys_.pop_back();
        return Add(std::move(done));
    }

    // The containers being filled, outermost first, and for each the name of the member whose
    // value comes next. The two vectors grow and shrink together.
    std::vector<Json> open_;
    std::vector<std::string> keys_;
};

Ordered ToNlohmann(const Json& value) {
    switch (value.type()) {
        case Json::Type::Null:
            return nullptr;
        case Json::Type::Bool:
            return value.AsBool();
        case Json::Type::Int:
            return value.AsInt();
        case Json::Type::Float:
            return value.AsDouble();
        case Json::Type::String:
            return value.AsString();
        case Json::Type::Array: {
            Ordered array = Ordered::array();
            for (const auto& item : value.items()) {
                array.push_back(ToNlohmann(item));
            }
            return array;
        }
        case Json::Type::Object: {
            Ordered object = Ordered::object();
            // The keys are unique already: appended to the ordered map's list straight, so that
            // writing a large object is not a scan of it per member.
            auto& list =
                static_cast<Ordered::object_t::Container&>(object.get_ref<Ordered::object_t&>());
            // Reserved up front, so that growing the list does not move the members already
            // converted.
            list.reserve(value.members().size());
            for (const auto& [key, item] : value.members()) {
                list.emplace_back(key, ToNlohmann(item));
            }
            return object;
        }
    }
    return nullptr;
}
}  // namespace

Json Json::Bool(bool value) {
    Json j;
    j.type_ = Type::Bool;
    j.bool_ = value;
    return j;
}

Json Json::Int(int64_t value) {
    Json j;
    j.type_ = Type::Int;
    j.int_ = value;
    return j;
}

Json Json::Number(double value) {
    Json j;
    j.type_ = Type::Float;
    j.float_ = value;
    return j;
}

// Goes through text so that the double is the one nearest the short decimal: 0.17f widened
// directly would be 0.17000000178813934, and Dump would write all those digits.
Json Json::Float(float value) {
    return Number(std::strtod(FormatFloat(value).c_str(), nullptr));
}

Json Json::String(std::string value) {
    Json j;
    j.type_ = Type::String;
    j.string_ = std::move(value);
    return j;
}

Json Json::Array() {
    Json j;
    j.type_ = Type::Array;
    return j;
}

Json Json::Object() {
    Json j;
    j.type_ = Type::Object;
    return j;
}

// The size is checked before any parsing. The caller's error string is written only on failure,
// with the Builder's message if it left one.
std::optional<Json> Json::Parse(std::string_view text, std::string* error) {
    if (text.size() > kMaxTextBytes) {
        if (error) {
            *error = "the text is " + std::to_string(text.size()) + " bytes, more than the " +
                     std::to_string(kMaxTextBytes) + " JSON may be";
        }
        return std::nullopt;
    }
    Builder builder;
    if (!Ordered::sax_parse(text.begin(), text.end(), &builder) || !builder.result) {
        if (error) {
            *error = builder.error.empty() ? "not valid JSON" : builder.error;
        }
        return std::nullopt;
    }
    return std::move(builder.result);
}

// Values that are neither Int nor Float give 0, the default of int_.
int64_t Json::AsInt() const {
    if (type_ != Type::Float) {
        return int_;
    }
    // 2^63 is exact as a double; anything at or beyond it (or NaN) would overflow the cast.
    constexpr double kLimit = 9223372036854775808.0;
    // Written as a negated comparison so that NaN takes this branch as well. NaN gives 0, 1e300
    // gives INT64_MAX, -1e300 gives INT64_MIN below, and -2.7 is cut to -2.
    if (!(float_ < kLimit)) {
        return std::isnan(float_) ? 0 : INT64_MAX;
    }
    return float_ <= -kLimit ? INT64_MIN : static_cast<int64_t>(float_);
}

std::string Json::Dump(int indent) const {
    // Text from outside (a protocol word, a file name) may hold bytes that are not UTF-8; they are
    // written as U+FFFD so that what comes out is always JSON.
    return ToNlohmann(*this).dump(indent, ' ', false, Ordered::error_handler_t::replace);
}

// Meant for an Array value: the type is neither checked nor changed. The returned reference holds
// only until a later Push makes the vector grow.
Json& Json::Push(Json value) {
    items_.push_back(std::move(value));
    return items_.back();
}

namespace {
// Below this many members a scan is as quick as hashing.
constexpr size_t kIndexFrom = 8;

size_t Hash(std::string_view key) {
    return std::hash<std::string_view>{}(key);
}
}  // namespace

// Scans the list while there is no table, and otherwise probes slot by slot from the key's hash.
// Both ways return members_.size() for a key that is absent, which callers test for.
size_t Json::MemberAt(std::string_view key) const {
    if (index_.empty()) {
        for (size_t i = 0; i < members_.size(); ++i) {
            if (members_[i].first == key) {
                return i;
            }
        }
        return members_.size();
    }
    // The table's size is a power of two, so the mask does the work of a modulo and also wraps the
    // probe from the last slot to the first.
    const size_t mask = index_.size() - 1;
    // A free slot ends the search, which relies on two things: the table is never full, and
    // members are never removed, so no gap can open in the middle of a probe run.
    for (size_t slot = Hash(key) & mask; index_[slot] != 0; slot = (slot + 1) & mask) {
        const size_t at = index_[slot] - 1;
        if (members_[at].first == key) {
            return at;
        }
    }
    return members_.size();
}

// Enters one member in the first free slot from its hash. The key must not be in the table yet,
// and a free slot must exist, or the loop would not end; Set and Reindex see to both.
void Json::Index(size_t member) {
    const size_t mask = index_.size() - 1;
    size_t slot = Hash(members_[member].first) & mask;
    while (index_[slot] != 0) {
        slot = (slot + 1) & mask;
    }
    index_[slot] = static_cast<uint32_t>(member + 1);
}

void Json::Reindex() {
    // At most half full, so that a probe ends soon.
    size_t slots = 32;
    // Doubling from 32 keeps the size a power of two, as the masks need. For 17 members, 32 is
    // less than 34, so the table gets 64 slots.
    while (slots < 2 * members_.size()) {
        slots *= 2;
    }
    index_.assign(slots, 0);
    for (size_t i = 0; i < members_.size(); ++i) {
        Index(i);
    }
}

// The pointer refers into the member list, so a Set that appends a member may leave it dangling.
const Json* Json::Find(std::string_view key) const {
    const size_t at = MemberAt(key);
    return at < members_.size() ? &members_[at].second : nullptr;
}

// A replaced member keeps its position, so the table needs no change. The returned reference holds
// until a later append makes the list grow.
Json& Json::Set(std::string key, Json value) {
    if (const size_t at = MemberAt(key); at < members_.size()) {
        members_[at].second = std::move(value);
        return members_[at].second;
    }
    members_.emplace_back(std::move(key), std::move(value));
    // The first eight members have no table. The ninth builds one of 32 slots, the tenth to
    // sixteenth are entered singly, and the seventeenth would pass half full, so the table is
    // rebuilt at twice the size.
    if (!index_.empty() && 2 * members_.size() <= index_.size()) {
        Index(members_.size() - 1);
    } else if (members_.size() > kIndexFrom) {
        Reindex();
    }
    return members_.back().second;
}

// An Int and a Float compare by value, so 5 equals 5.0, which is why numbers are handled before
// the type check. Objects compare as lists: the same members in another order are not equal. The
// hash table takes no part.
bool operator==(const Json& a, const Json& b) {
    if (a.IsInt() && b.IsInt()) {
        return a.int_ == b.int_;  // through a double, large neighbours would compare equal
    }
    if (a.IsNumber() && b.IsNumber()) {
        return a.AsDouble() == b.AsDouble();
    }
    if (a.type_ != b.type_) {
        return false;
    }
    switch (a.type_) {
        case Json::Type::Null:
            return true;
        case Json::Type::Bool:
            return a.bool_ == b.bool_;
        case Json::Type::String:
            return a.string_ == b.string_;
        case Json::Type::Array:
            return a.items_ == b.items_;
        case Json::Type::Object:
            return a.members_ == b.members_;
        default:
            return false;
    }
}

}  // namespace engine
