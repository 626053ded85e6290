#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Vessa {

/// A JSON value. Objects keep their keys in order; integers are exact to 64 bits.
class Json {
public:
    enum class Kind { Null, Bool, Integer, Number, Text, Array, Object };
    struct Entry;

    static constexpr int kMaxDepth = 200;

    // The constructors are defined below `Entry`, which they need whole.
    Json();
    Json(std::nullptr_t);
    Json(bool value);
    template <std::integral T>
    Json(T value);
    Json(double value);
    /// Written with the digits of the float, so that 0.1f stays 0.1.
    Json(float value);
    Json(std::string value);
    Json(std::string_view value);
    Json(const char* value);

    // Overloads rather than default arguments, which would need `Entry` whole here.
    static Json Array();
    static Json Array(std::vector<Json> items);
    static Json Object();
    /// Of entries with the same key, the last value stands in the first place.
    static Json Object(std::vector<Entry> entries);

    /// Raises an `Error` for malformed text, or nesting beyond `kMaxDepth`. The error never quotes the text.
    static Json Parse(std::string_view text);
    /// On one line, or indented when `indent` is above 0. Numbers that are not finite are written as null.
    std::string Dump(int indent = 0) const;

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsInteger() const { return kind_ == Kind::Integer; }
    /// Integers too.
    bool IsNumber() const { return kind_ == Kind::Number || kind_ == Kind::Integer; }
    bool IsText() const { return kind_ == Kind::Text; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }

    // Each raises an `Error` for a value of another kind.
    bool AsBool() const;
    std::int64_t AsInteger() const;
    double AsNumber() const;
    const std::string& AsText() const;
    const std::vector<Json>& Items() const;
    const std::vector<Entry>& Entries() const;

    /// Null when this is no object or lacks the key.
    const Json* Find(std::string_view key) const;
    /// A JSON null where `Find` finds nothing.
    const Json& operator[](std::string_view key) const;

    void Append(Json item);
    void Set(std::string_view key, Json value);

    bool operator==(const Json& other) const noexcept;

private:
    void Expect(Kind kind) const;

    Kind kind_ = Kind::Null;
    std::int64_t integer_ = 0;
    double number_ = 0;
    std::string text_;
    std::vector<Json> items_;
    std::vector<Entry> entries_;
};

struct Json::Entry {
    std::string key;
    Json value;

    bool operator==(const Entry&) const = default;
};

inline Json::Json() = default;
inline Json::Json(std::nullptr_t) {}
inline Json::Json(bool value) : kind_(Kind::Bool), integer_(value) {}
template <std::integral T>
inline Json::Json(T value) : kind_(Kind::Integer), integer_(static_cast<std::int64_t>(value)) {}
inline Json::Json(double value) : kind_(Kind::Number), number_(value) {}
inline Json::Json(std::string value) : kind_(Kind::Text), text_(std::move(value)) {}
inline Json::Json(std::string_view value) : Json(std::string(value)) {}
inline Json::Json(const char* value) : Json(std::string(value)) {}

}  // namespace Vessa
