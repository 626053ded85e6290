/*
 * Cuts and measures text in UTF-16 units and registers both functions by name.
 */
#include "core/utility/StringUtil.h"

#include "engine/base/Text.h"
#include "engine/reflect/Type.h"

std::string StringUtil::Substring(std::string_view str, int start, int length) {
    const std::u16string units = ToUtf16(str);
    // Subtracting `start` avoids the overflow that `start + length` could cause. For "hello", 3
    // and 2 give "lo", while 3 and 3 give an empty text.
    if (start < 0 || length < 0 || length > std::ssize(units) - start) return {};
    return ToUtf8(units.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)));
}

int StringUtil::Len(std::string_view str) {
    return Utf16Length(str);
}

void StringUtil::Describe(Type<StringUtil>& type) {
    // The wrapper turns an absent text into an empty one.
    type.Function("Substring", [](const std::optional<std::string>& str, int start,
                                  int length) { return str ? Substring(*str, start, length) : std::string(); })
        .Function("Len", &Len);
}
