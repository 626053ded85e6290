#pragma once

#include "engine/Vocabulary.h"

/// Texts counted in UTF-16 units, for scripts, whose own functions count bytes.
class StringUtil {
public:
    /// Empty for a range that is not inside the text.
    static std::string Substring(std::string_view str, int start, int length);
    static int Len(std::string_view str);

    static void Describe(Type<StringUtil>& type);
};
