/*
 * Reads, holds and writes JSON, using nlohmann's parser and writer around a value type of its own.
 * Parsing sends events to `Builder`, which keeps a stack of open containers and hands each
 * finished value to the one around it. Dumping copies the tree into the library's ordered type
 * first. Accessors check the kind and throw on a mismatch, whereas lookups by key tolerate other
 * kinds.
 */
#include "engine/data/Json.h"

#include <nlohmann/json.hpp>

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/StringMap.h"
#include "engine/base/Text.h"

namespace Vessa {
namespace {

std::string_view NameOf(Json::Kind kind) {
    constexpr std::string_view kNames[] = {"null",   "a boolean", "an integer", "a number",
                                           "a text", "an array",  "an object"};
    // The names follow the order of `Json::Kind`; a new kind needs its name at the same position.
    return kNames[static_cast<int>(kind)];
}

/// Builds a `Json` from the library's parse events, without recursion.
class Builder final : public nlohmann::json::json_sax_t {
public:
    explicit Builder(std::string_view text) : text_(text) {}

    Json result;

    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(std::int64_t value) override { return Add(value); }
    bool number_unsigned(std::uint64_t value) override {
        // Values above the signed 64-bit maximum become doubles and may lose digits:
        // 9223372036854775807 stays an integer, 9223372036854775808 does not.
        return std::in_range<std::int64_t>(value) ? Add(value) : Add(static_cast<double>(value));
    }
    bool number_float(double value, const std::string&) override { return Add(value); }
    bool string(std::string& value) override { return Add(std::move(value)); }
    bool binary(binary_t&) override { return false; }

    bool start_array(std::size_t) override { return Open(false); }
    bool start_object(std::size_t) override { return Open(true); }
    bool key(std::string& name) override {
        // The entry waits with a null value until `Add` fills it with the value that follows the
        // key.
        open_.back().entries.push_back({std::move(name), {}});
        return true;
    }
    // The items are moved out while the argument is built, before `Close` pops their container.
    bool end_array() override { return Close(Json::Array(std::move(open_.back().items))); }
    bool end_object() override { return Close(Json::Object(std::move(open_.back().entries))); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        // `position` counts the byte at which parsing failed, so `before` ends just ahead of it.
        const std::string_view before = text_.substr(0, position > 0 ? position - 1 : 0);
        const std::size_t column = before.size() - (before.rfind('\n') + 1) + 1;
        // Throwing here means that `Parse` need not look at the result of `sax_parse`.
        throw Error(Format("malformed JSON at line {0}, column {1}", std::ranges::count(before, '\n') + 1, column));
    }

private:
    struct Container {
        bool isObject;
        std::vector<Json> items;
        std::vector<Json::Entry> entries;
    };

    bool Open(bool isObject) {
        // The 201st open container is refused. For parsed values this also bounds the recursion in
        // `ToLibrary`.
        if (open_.size() >= Json::kMaxDepth) throw Error("JSON is nested too deeply");
        open_.push_back({isObject});
        return true;
    }

    bool Close(Json container) {
        // The container must leave the stack first, so that `Add` puts it into its parent, or into
        // `result` if it was the outermost.
        open_.pop_back();
        return Add(std::move(container));
    }

    bool Add(Json value) {
        if (open_.empty()) {
            result = std::move(value);
        } else if (open_.back().isObject) {
            open_.back().entries.back().value = std::move(value);
        } else {
            open_.back().items.push_back(std::move(value));
        }
        return true;
    }

    std::string_view text_;
    std::vector<Container> open_;
};

nlohmann::ordered_json ToLibrary(const Json& json) {
    switch (json.GetKind()) {
        case Json::Kind::Null: return nullptr;
        case Json::Kind::Bool: return json.AsBool();
        case Json::Kind::Integer: return json.AsInteger();
        case Json::Kind::Number: return json.AsNumber();
        case Json::Kind::Text: return json.AsText();
        case Json::Kind::Array: {
            nlohmann::ordered_json::array_t items;
            for (const Json& item : json.Items()) items.push_back(ToLibrary(item));
            return items;
        }
        case Json::Kind::Object: break;
    }
    nlohmann::ordered_json::object_t entries;
    entries.reserve(json.Entries().size());
    // Appending skips the library's own search for an equal key. Keys are already unique here,
    // since `Object` and `Set` see to that.
    for (const auto& [key, value] : json.Entries()) entries.emplace_back(key, ToLibrary(value));
    return entries;
}

}  // namespace

// Widening 0.1f directly would give 0.10000000149011612; going through its text gives the double
// nearest to 0.1. The widened value serves if the text does not parse.
Json::Json(float value) : Json(ParseDouble(ToText(value)).value_or(value)) {}

Json Json::Array() {
    return Array(std::vector<Json>());
}

Json Json::Object() {
    return Object(std::vector<Entry>());
}

Json Json::Array(std::vector<Json> items) {
    Json json;
    json.kind_ = Kind::Array;
    json.items_ = std::move(items);
    return json;
}

Json Json::Object(std::vector<Entry> entries) {
    Json json;
    json.kind_ = Kind::Object;
    json.entries_.reserve(entries.size());
    StringMap<std::size_t> places;
    for (Entry& entry : entries) {
        // `places` maps each key to its index in `entries_`. For a:1, b:2, a:3 the third entry
        // finds index 0 and overwrites it, which leaves a:3, b:2. The map copies the key, so the
        // entry can still be moved whole.
        const auto [place, isNew] = places.try_emplace(entry.key, json.entries_.size());
        if (isNew) json.entries_.emplace_back();
        json.entries_[place->second] = std::move(entry);
    }
    return json;
}

Json Json::Parse(std::string_view text) {
    Builder builder(text);
    nlohmann::json::sax_parse(text, &builder);
    return std::move(builder.result);
}

std::string Json::Dump(int indent) const {
    // -1 selects the one-line form. `replace` writes U+FFFD for invalid UTF-8, where the default
    // handler would throw.
    return ToLibrary(*this).dump(indent > 0 ? indent : -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Json::Expect(Kind kind) const {
    if (kind_ != kind) throw Error(Format("expected {0}, got {1}", NameOf(kind), NameOf(kind_)));
}

bool Json::AsBool() const {
    Expect(Kind::Bool);
    // Booleans are stored in `integer_` as 0 or 1.
    return integer_ != 0;
}

std::int64_t Json::AsInteger() const {
    // A `Number` is refused even when it is whole, such as 3.0.
    Expect(Kind::Integer);
    return integer_;
}

double Json::AsNumber() const {
    // Integers beyond 2^53 in size may be rounded.
    if (IsInteger()) return static_cast<double>(integer_);
    Expect(Kind::Number);
    return number_;
}

const std::string& Json::AsText() const {
    Expect(Kind::Text);
    return text_;
}

const std::vector<Json>& Json::Items() const {
    Expect(Kind::Array);
    return items_;
}

const std::vector<Json::Entry>& Json::Entries() const {
    Expect(Kind::Object);
    return entries_;
}

const Json* Json::Find(std::string_view key) const {
    // Other kinds have no entries, so they need no check. The search is linear, and the pointer it
    // yields may dangle once `Set` adds a key.
    const auto found = std::ranges::find(entries_, key, &Entry::key);
    return found == entries_.end() ? nullptr : &found->value;
}

const Json& Json::operator[](std::string_view key) const {
    // One shared null that lives on, so the reference stays valid and chained lookups can pass
    // through missing keys.
    static const Json kNull;
    const Json* found = Find(key);
    return found ? *found : kNull;
}

void Json::Append(Json item) {
    Expect(Kind::Array);
    items_.push_back(std::move(item));
}

void Json::Set(std::string_view key, Json value) {
    // A null value is not turned into an object; it must be made with `Object` first.
    Expect(Kind::Object);
    const auto found = std::ranges::find(entries_, key, &Entry::key);
    if (found == entries_.end()) {
        entries_.push_back({std::string(key), std::move(value)});
    } else {
        // Replacing in place keeps the key's position.
        found->value = std::move(value);
    }
}

// Declared noexcept, which it is: clang 14 crashes working out for itself whether this recursive default can throw.
bool Json::operator==(const Json& other) const noexcept = default;

}  // namespace Vessa
