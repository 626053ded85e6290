/*
 * Converts between JSON and plain C++ values. For a typed read, the caller sets a local to the
 * default and ReadMember runs the conversion on the member; a conversion reports failure by
 * raising an Error, which is logged there and leaves the default in place. GetLong and GetString
 * go by the value's text instead, and GetDictionary and GetList only check its kind. In the other
 * direction ToList passes through ListOf, which uses ToObject for anything that is no number.
 */
#include "core/utility/ParsaUtil.h"

#include <cmath>

#include "engine/base/Text.h"

namespace {

/// Runs `read` on the member, if there is one, and logs its failure.
template <class Read>
void ReadMember(const Json& json, std::string_view key, Read read) {
    try {
        // A missing key is silent, and only an Error from `read` is logged. Another type of
        // exception would pass through to the caller, so conversions have to raise Error.
        if (const Json* value = json.Find(key)) read(*value);
    } catch (const Error& error) {
        Log::Error(Format("{0}: {1} stack:{2}", key, error.what(), error.Stack()));
    }
}

// Turns a failed parse into an Error; `expected` ends the sentence, as in "the text is not a
// number".
template <class T>
T Parsed(const std::optional<T>& value, std::string_view expected) {
    if (!value) throw Error(Format("the text is not {0}", expected));
    return *value;
}

double ToNumber(const Json& value) {
    if (value.IsNull()) return 0;
    if (value.IsBool()) return value.AsBool() ? 1 : 0;
    return value.IsText() ? Parsed(ParseDouble(value.AsText()), "a number") : value.AsNumber();
}

int ToInt(const Json& value) {
    // Texts take a stricter path than numbers: the text "2.5" is refused, while the number 2.5
    // rounds to 2 and 3.5 to 4.
    if (value.IsText()) return Parsed(ParseInt(value.AsText()), "a 32-bit integer");
    const double rounded = std::nearbyint(ToNumber(value));
    // Written as a negated range test because comparisons with NaN are false, so NaN is refused
    // too. Casting a value outside the range would be undefined behaviour.
    if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max())) {
        throw Error("the number does not fit 32 bits");
    }
    return static_cast<int>(rounded);
}

bool ToBool(const Json& value) {
    // The number is compared without rounding, so 0.5 is true here although GetInt would give 0
    // for it.
    return value.IsText() ? Parsed(ParseBool(value.AsText()), "true or false") : ToNumber(value) != 0;
}

// One ReadMember guards all the components, and each is stored as soon as it converts. For a
// Vector3, {"x": 1, "z": 3} stops at the missing "y" and leaves (1, 0, 0), with the error logged
// under the outer key.
void ReadComponents(const Json& json, std::string_view key,
                    std::initializer_list<std::pair<std::string_view, float*>> components) {
    ReadMember(json, key, [&](const Json& value) {
        for (const auto& [name, component] : components) {
            const Json* number = value.Find(name);
            if (!number) throw Error(Format("the key {0} is missing", name));
            *component = static_cast<float>(ToNumber(*number));
        }
    });
}

template <class T>
Json ListOf(std::span<const T> items) {
    Json list = Json::Array();
    for (const T& item : items) {
        // Has to be decided at compile time, since ToObject has no overload for plain numbers and
        // the other branch would not compile for them.
        if constexpr (std::is_arithmetic_v<T>) {
            list.Append(item);
        } else {
            list.Append(ParsaUtil::ToObject(item));
        }
    }
    return list;
}

}  // namespace

int ParsaUtil::GetInt(const Json& json, std::string_view key, int defaultValue) {
    int result = defaultValue;
    // `result` is assigned only once ToInt has returned, so an error leaves the default untouched.
    ReadMember(json, key, [&](const Json& value) { result = ToInt(value); });
    return result;
}

std::int64_t ParsaUtil::GetLong(const Json& json, std::string_view key, std::int64_t defaultValue) {
    // A missing key comes back as an empty text, which does not parse and so ends in the default.
    // A boolean becomes a word and gives the default too, where GetInt would give 1 or 0.
    return ParseInt64(GetString(json, key)).value_or(defaultValue);
}

float ParsaUtil::GetFloat(const Json& json, std::string_view key, float defaultValue) {
    float result = defaultValue;
    ReadMember(json, key, [&](const Json& value) { result = static_cast<float>(ToNumber(value)); });
    return result;
}

bool ParsaUtil::GetBool(const Json& json, std::string_view key, bool defaultValue) {
    bool result = defaultValue;
    ReadMember(json, key, [&](const Json& value) { result = ToBool(value); });
    return result;
}

std::string ParsaUtil::GetString(const Json& json, std::string_view key, std::string_view defaultValue) {
    const Json* value = json.Find(key);
    // The default stands in only for a missing key; a member that is null gives an empty text.
    return value ? TextOf(*value) : std::string(defaultValue);
}

const Json* ParsaUtil::GetDictionary(const Json& json, std::string_view key) {
    // Bound by reference because its address is returned; a copy would leave the caller with a
    // dangling pointer.
    const Json& value = json[key];
    return value.IsObject() ? &value : nullptr;
}

const std::vector<Json>* ParsaUtil::GetList(const Json& json, std::string_view key) {
    const Json& value = json[key];
    return value.IsArray() ? &value.Items() : nullptr;
}

std::optional<std::vector<int>> ParsaUtil::GetIntList(const Json& json, std::string_view key) {
    std::optional<std::vector<int>> result;
    ReadMember(json, key, [&](const Json& value) {
        if (!value.IsArray() || value.Items().empty()) return;
        // Collected apart and moved out only when each item has passed, so [1, 2, "x"] gives
        // nothing and a log line, not the first two numbers.
        std::vector<int> numbers;
        for (const Json& item : value.Items()) {
            if (!item.IsInteger()) throw Error("the list holds a value that is no integer");
            numbers.push_back(static_cast<int>(item.AsInteger()));
        }
        result = std::move(numbers);
    });
    return result;
}

Vector2 ParsaUtil::GetVector2(const Json& json, std::string_view key) {
    Vector2 vector;
    ReadComponents(json, key, {{"x", &vector.x}, {"y", &vector.y}});
    return vector;
}

Vector3 ParsaUtil::GetVector3(const Json& json, std::string_view key) {
    Vector3 vector;
    ReadComponents(json, key, {{"x", &vector.x}, {"y", &vector.y}, {"z", &vector.z}});
    return vector;
}

Rect ParsaUtil::GetRect(const Json& json, std::string_view key) {
    Rect rect;
    ReadComponents(json, key, {{"x", &rect.x}, {"y", &rect.y}, {"width", &rect.width}, {"height", &rect.height}});
    return rect;
}

std::string ParsaUtil::TextOf(const Json& value) {
    switch (value.GetKind()) {
        case Json::Kind::Null: return {};
        case Json::Kind::Bool: return ToText(value.AsBool());
        case Json::Kind::Number: return ToText(value.AsNumber());
        case Json::Kind::Text: return value.AsText();
        default: return value.Dump();
    }
}

// The keys are the ones GetVector2 reads, so a written vector can be read back. The same pairing
// holds for GetVector3 and GetRect, and both sides have to change together.
Json ParsaUtil::ToObject(Vector2 vector) {
    return Json::Object({{"x", vector.x}, {"y", vector.y}});
}

Json ParsaUtil::ToObject(Vector3 vector) {
    return Json::Object({{"x", vector.x}, {"y", vector.y}, {"z", vector.z}});
}

Json ParsaUtil::ToObject(Rect rect) {
    return Json::Object({{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}});
}

Json ParsaUtil::ToList(std::span<const Vector2> vectors) {
    return ListOf(vectors);
}

Json ParsaUtil::ToList(std::span<const Vector3> vectors) {
    return ListOf(vectors);
}

Json ParsaUtil::ToList(std::span<const float> numbers) {
    return ListOf(numbers);
}

Json ParsaUtil::ToList(std::span<const int> numbers) {
    return ListOf(numbers);
}
