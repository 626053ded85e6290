/*
 * Trims, compares, splits, parses and converts text without regard to the locale. The number
 * parsers share one template that trims first and accepts only a complete match. Conversions
 * between encodings pass through UTF-32, where malformed input is replaced, so the unchecked
 * utf8cpp calls receive only valid data. The trimming functions return views into their argument,
 * which must outlive them.
 */
#include "engine/base/Text.h"

#include <algorithm>
#include <charconv>

#include <utf8cpp/utf8.h>
#include <zlib.h>

namespace Vessa {
namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
constexpr char32_t kReplacement = 0xFFFD;

// Bytes of multi-byte UTF-8 characters are 0x80 or above, so they pass through unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trim(text);
    // `from_chars` takes a minus but no plus, so one plus is dropped. "+5" gives 5, while "+-5"
    // keeps its plus and fails instead of becoming -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text and values out of range set `error`; a leftover, as in "12px", shows in `end`.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool IsSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

}  // namespace

std::string_view TrimStart(std::string_view text) {
    // For text that is all white space the search gives `npos`, and `substr` would throw; the
    // minimum turns that into an empty view.
    return text.substr(std::min(text.find_first_not_of(kWhiteSpace), text.size()));
}

std::string_view TrimEnd(std::string_view text) {
    // When nothing but white space is found, `npos + 1` wraps to 0 and the result is empty.
    return text.substr(0, text.find_last_not_of(kWhiteSpace) + 1);
}

std::string_view Trim(std::string_view text) {
    return TrimEnd(TrimStart(text));
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Lower);
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Upper);
    return result;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, Lower, Lower);
}

bool HasPart(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would match forever, so the text is then returned as it is. Replacements are
    // not searched again: "aaa" with "aa" replaced by "b" gives "ba".
    for (std::size_t at; !from.empty() && (at = text.find(from)) != text.npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t at; (at = text.find(separator)) != text.npos; text.remove_prefix(at + 1)) {
        pieces.emplace_back(text.substr(0, at));
    }
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> SplitLines(std::string_view text) {
    // "\r\n" must go first, or the second replacement would make two line ends of it.
    std::vector<std::string> lines = Split(ReplaceAll(ReplaceAll(text, "\r\n", "\n"), "\r", "\n"), '\n');
    // `Split` returns at least one piece, so `back` is valid. "a\n" gives one line, "a\n\n" gives
    // two, and empty text gives none.
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    std::string text;
    for (const std::string& piece : pieces) {
        // Compares addresses, not contents, so a later piece equal to the first still gets its
        // separator.
        if (&piece != pieces.data()) text += separator;
        text += piece;
    }
    return text;
}

std::optional<int> ParseInt(std::string_view text) {
    return ParseNumber<int>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return ParseNumber<std::int64_t>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseNumber<double>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseNumber<float>(text);
}

std::optional<bool> ParseBool(std::string_view text) {
    if (EqualsIgnoreCase(Trim(text), "true")) return true;
    if (EqualsIgnoreCase(Trim(text), "false")) return false;
    return std::nullopt;
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string points;
    while (!text.empty()) {
        const auto invalid = utf8::find_invalid(text.begin(), text.end());
        // Everything before `invalid` is well formed, as the unchecked decoder requires.
        utf8::unchecked::utf8to32(text.begin(), invalid, std::back_inserter(points));
        if (invalid == text.end()) break;
        points += kReplacement;
        // Skips a single byte and tries again, so one broken sequence may yield several
        // replacement characters.
        text = {invalid + 1, text.end()};
    }
    return points;
}

std::u16string ToUtf16(std::string_view text) {
    // The detour through UTF-32 swaps malformed bytes for U+FFFD before the unchecked conversion.
    const std::string valid = ToUtf8(ToUtf32(text));
    std::u16string units;
    utf8::unchecked::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
    return units;
}

std::string ToUtf8(std::u32string_view text) {
    std::string bytes;
    for (const char32_t point : text) {
        // Surrogates and values above 0x10FFFF have no valid UTF-8 form.
        utf8::unchecked::append(IsSurrogate(point) || point > 0x10FFFF ? kReplacement : point,
                                std::back_inserter(bytes));
    }
    return bytes;
}

std::string ToUtf8(std::u16string_view text) {
    std::u32string points;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t point = text[i];
        const bool isPair = (point & 0xFC00) == 0xD800 && i + 1 < text.size() && (text[i + 1] & 0xFC00) == 0xDC00;
        // Each half carries ten bits: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
        // `++i` consumes the second half. A surrogate without its partner is passed on and
        // replaced in `ToUtf8`.
        if (isPair) point = 0x10000 + ((point & 0x3FF) << 10) + (text[++i] & 0x3FF);
        points += point;
    }
    return ToUtf8(points);
}

int Utf16Length(std::string_view text) {
    // Counts code units, so a character above U+FFFF counts as two.
    return static_cast<int>(ToUtf16(text).size());
}

std::int32_t NameHash(std::string_view name) {
    // Sums with the top bit set come out negative.
    return static_cast<std::int32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(name.data()), name.size()));
}

}  // namespace Vessa
