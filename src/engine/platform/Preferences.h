#pragma once

#include <string>
#include <string_view>

namespace Vessa {

template <class T>
class Type;

/// Small values that outlive the run. A change reaches the file within a second, and at shutdown. A value of another
/// kind than the one asked for reads as the fallback. Main thread only.
class Preferences {
public:
    /// Takes the values of that file in place of the present ones; a missing or damaged file holds none. Until the
    /// host has called this, values last for the run only.
    static void Open(std::string path);
    /// Writes the changes now. A failure is logged.
    static void Save();

    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    static void Describe(Type<Preferences>& type);
};

}  // namespace Vessa
