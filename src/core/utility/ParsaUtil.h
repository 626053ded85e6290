#pragma once

#include <optional>

#include "engine/Vocabulary.h"
#include "engine/data/Json.h"
#include "engine/math/Geometry.h"

/// Typed reads of a JSON object's members. None raises an error: without an object or without the key they give the
/// default, and a value that does not convert is logged and gives the default too. Any thread.
class ParsaUtil {
public:
    /// A fraction is rounded, ties to even; a boolean is 1 or 0; null is 0; a text must hold an integer.
    static int GetInt(const Json& json, std::string_view key, int defaultValue = 0);
    /// By the value's text; what is no integer gives the default without a log line.
    static std::int64_t GetLong(const Json& json, std::string_view key, std::int64_t defaultValue = 0);
    static float GetFloat(const Json& json, std::string_view key, float defaultValue = 0);
    /// A number is true unless it is 0; null is false; a text must read true or false.
    static bool GetBool(const Json& json, std::string_view key, bool defaultValue = false);
    static std::string GetString(const Json& json, std::string_view key, std::string_view defaultValue = {});

    // These point into `json`, and are null for a value of another kind.
    static const Json* GetDictionary(const Json& json, std::string_view key);
    static const std::vector<Json>* GetList(const Json& json, std::string_view key);

    /// Nothing for an empty list, or one that holds anything but integers.
    static std::optional<std::vector<int>> GetIntList(const Json& json, std::string_view key);

    // The components before one that is missing or does not convert keep their values; the rest are 0.
    static Vector2 GetVector2(const Json& json, std::string_view key);
    static Vector3 GetVector3(const Json& json, std::string_view key);
    static Rect GetRect(const Json& json, std::string_view key);

    /// A text as it is, null as the empty text, and anything else as it is written.
    static std::string TextOf(const Json& value);

    static Json ToObject(Vector2 vector);
    static Json ToObject(Vector3 vector);
    static Json ToObject(Rect rect);
    static Json ToList(std::span<const Vector2> vectors);
    static Json ToList(std::span<const Vector3> vectors);
    static Json ToList(std::span<const float> numbers);
    static Json ToList(std::span<const int> numbers);
};
