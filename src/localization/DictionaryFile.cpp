/*
 * Walks the XML of numbered entries and resolves backslash escapes in text. `Read` parses the
 * whole document first and then hands the entries to the caller one by one. `Unescape` works apart
 * from it, on UTF-16 and through a single shrinking view: `TakeUnit`, `TakeHex` and `TakeEscape`
 * each cut off the front what they have consumed.
 */
#include "localization/DictionaryFile.h"

#include <cctype>
#include <charconv>

#include "engine/base/Text.h"

namespace DictionaryFile {
namespace {

// Paired by position, so both must keep the same length and order: "e" at index 5 stands for the
// character 0x1B at index 5.
constexpr std::u16string_view kEscapeLetters = u"ntrabefv";
constexpr std::u16string_view kEscapedCharacters = u"\n\t\r\a\b\x1B\f\v";

[[noreturn]] void RejectEscape(const char* fault) {
    throw Error(Format("Malformed escape: {0}", fault));
}

char16_t TakeUnit(std::u16string_view& rest) {
    if (rest.empty()) RejectEscape("the text ends within it");
    const char16_t unit = rest.front();
    rest.remove_prefix(1);
    return unit;
}

char16_t TakeHex(std::u16string_view& rest, std::size_t count) {
    const std::string digits = ToUtf8(rest.substr(0, count));
    std::uint16_t code = 0;
    const char* end = std::from_chars(digits.data(), digits.data() + digits.size(), code, 16).ptr;
    // `from_chars` stops at the first character that is no hexadecimal digit, and a text that ends
    // early yields fewer digits, so one comparison catches both. "\x4G" stops after one digit of
    // two.
    if (end != digits.data() + count) RejectEscape("too few hexadecimal digits");
    rest.remove_prefix(count);
    return code;
}

bool IsOctal(char16_t unit) {
    return unit >= u'0' && unit <= u'7';
}

/// `rest` begins behind the backslash. A pair of "\u" escapes may spell one character, hence UTF-16.
char16_t TakeEscape(std::u16string_view& rest) {
    const char16_t first = TakeUnit(rest);
    if (first == u'x') return TakeHex(rest, 2);
    if (first == u'u') return TakeHex(rest, 4);
    if (first == u'c') {
        const char16_t letter = TakeUnit(rest);
        if (letter >= 128 || !std::isalpha(letter)) RejectEscape("no control letter");
        // The low five bits of an ASCII letter are its place in the alphabet in either case: "c"
        // (99) and "C" (67) both give 3.
        return letter % 32;
    }
    if (IsOctal(first)) {
        int code = first - u'0';
        // At most three digits are taken. "\101" runs through 1, 8 and 65, which is "A".
        for (int i = 1; i < 3 && !rest.empty() && IsOctal(rest.front()); ++i) code = code * 8 + TakeUnit(rest) - u'0';
        return static_cast<char16_t>(code);
    }
    if (const std::size_t known = kEscapeLetters.find(first); known != kEscapeLetters.npos) {
        return kEscapedCharacters[known];
    }
    // Punctuation stands for itself, so an escaped dot is a dot and an escaped backslash one
    // backslash. The bound of 128 keeps the argument within the range that `isalnum` accepts.
    if (first < 128 && (std::isalnum(first) || first == u'_')) RejectEscape("an unknown letter or digit");
    return first;
}

}  // namespace

void Read(std::string_view text, const std::function<void(int id, const XmlElement& entry)>& visit,
          std::initializer_list<std::string_view> required) {
    const XmlElement root = XmlElement::Parse(text);
    if (root.name != "Dictionaries") throw Error("The root element is not Dictionaries");
    for (const XmlElement& dictionary : root.children) {
        if (dictionary.name != "Dictionary") continue;
        // The value is dropped; the call is there to raise the `Error` for a missing attribute
        // before any entry of this dictionary is visited.
        for (const std::string_view attribute : required) dictionary.Attribute(attribute);
        for (const XmlElement& entry : dictionary.children) {
            if (entry.name != "String") continue;
            if (const std::optional<int> id = ParseInt(entry.Attribute("ID"))) visit(*id, entry);
        }
    }
}

std::string Unescape(std::string_view text) {
    if (text.find('\\') == text.npos) return std::string(text);
    const std::u16string units = ToUtf16(text);
    std::u16string plain;
    for (std::u16string_view rest = units; !rest.empty();) {
        const char16_t unit = TakeUnit(rest);
        plain += unit == u'\\' ? TakeEscape(rest) : unit;
    }
    return ToUtf8(plain);
}

}  // namespace DictionaryFile
