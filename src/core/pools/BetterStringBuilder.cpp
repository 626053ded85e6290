/*
 * Builds text in one growing string, text_, and turns ranges of it into shared, cached strings.
 * Numbers go through a stack buffer straight into text_, and an insertion is an append followed by
 * a rotation. Ranges are checked before text_ or a destination is changed, so a refused range
 * leaves both as they were. ToString looks in the caches that the buffer type allows and makes a
 * new string only when none has the text.
 */
#include "core/pools/BetterStringBuilder.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/base/Error.h"
#include "engine/base/Immortal.h"
#include "engine/base/Text.h"

namespace CustomDataStruct {
namespace {

using Self = BetterStringBuilder;

constexpr std::size_t kDefaultLocalRoom = 32;
/// Further places of a fraction are written as zeros.
constexpr int kMaxExactPlaces = 18;

void CheckRange(std::size_t start, std::size_t length, std::size_t size) {
    // The order avoids wrapping in size - start. In a text of 5, 2 characters at 3 pass and 3
    // raise; 0 characters at 5 pass, which lets Insert work at the end.
    if (start > size || length > size - start) {
        throw Vessa::Error(Vessa::Format("{0} characters at {1} lie outside a text of {2}", length, start, size));
    }
}

template <class Number, class... Style>
void AppendDigits(std::string& text, Number number, Style... style) {
    // Sized for the longest output: 18 + 0 + 2 = 20 for a signed 64-bit integer, whose minimum
    // takes 19 digits and a sign.
    char digits[std::numeric_limits<Number>::digits10 + std::numeric_limits<Number>::max_exponent10 + 2];
    text.append(digits, std::to_chars(std::begin(digits), std::end(digits), number, style...).ptr);
}

void ShiftLetters(std::string& text, char from, char to) {
    for (char& letter : text) {
        if (letter >= from && letter <= from + ('z' - 'a')) letter = static_cast<char>(letter - from + to);
    }
}

}  // namespace

BetterStringBuilder::BetterStringBuilder(std::size_t stringCapacity, std::size_t localBufferCapacity,
                                         BetterStringBuilderBufferType bufferType)
    : mBufferType(bufferType) {
    text_.reserve(stringCapacity);
    // None equals GlobalOnly, so a builder with the default type reserves no local cache.
    if (bufferType != BetterStringBuilderBufferType::GlobalOnly) {
        mLocalBuffer.reserve(localBufferCapacity > 0 ? localBufferCapacity : kDefaultLocalRoom);
    }
}

std::string_view BetterStringBuilder::Range(std::size_t start, std::size_t length) const {
    CheckRange(start, length, Length());
    return View().substr(start, length);
}

char& BetterStringBuilder::operator[](std::size_t index) {
    CheckRange(index, 1, Length());
    return text_[index];
}

void BetterStringBuilder::SetCapacity(std::size_t capacity) {
    CheckRange(0, Length(), capacity);
    // Needed because reserve alone never lowers the capacity.
    text_.shrink_to_fit();
    text_.reserve(capacity);
}

std::size_t BetterStringBuilder::EnsureCapacity(std::size_t capacity) {
    text_.reserve(capacity);
    return Capacity();
}

void BetterStringBuilder::AppendSigned(std::int64_t value) {
    AppendDigits(text_, value);
}

void BetterStringBuilder::AppendUnsigned(std::uint64_t value) {
    AppendDigits(text_, value);
}

Self& BetterStringBuilder::Append(double value, int precision) {
    // The sign is written here because the digits below come from the absolute value. It also
    // serves negative infinity, while NaN compares false and gets none.
    if (value < 0) text_ += '-';
    if (!std::isfinite(value)) return Append(std::isnan(value) ? "NaN" : "Infinity");

    // With 18 places, unit + fraction stays below 2 * 10^18 and fits 64 bits; a 19th place could
    // overflow them.
    const int places = std::clamp(precision, 0, kMaxExactPlaces);
    const long double unit = std::pow(10.0L, places);
    double whole = 0;
    long double fraction = std::round(std::modf(std::fabs(value), &whole) * unit);
    // Rounding can carry: 2.996 at two places gives 99.6, rounded to 100, which becomes whole 3
    // and fraction 0, hence 3.00.
    if (fraction >= unit) {
        whole += 1;
        fraction = 0;
    }
    AppendDigits(text_, whole, std::chars_format::fixed, 0);
    if (places == 0) return Append(".0");

    // Adding the unit keeps the leading zeros, and its digit makes room for the point.
    const std::size_t point = Length();
    // For 3.07 at two places, 100 + 7 appends 107 after the 3, and the 1 then becomes the point.
    AppendUnsigned(static_cast<std::uint64_t>(unit + fraction));
    text_[point] = '.';
    // Never negative, as places is at least 1 here. A precision of 20 adds two zeros.
    return Append('0', precision - places);
}

Self& BetterStringBuilder::Append(std::string_view text, int repeatCount) {
    if (repeatCount < 0) throw Vessa::Error("a repeat count cannot be negative");
    for (int copy = 0; copy < repeatCount; ++copy) text_ += text;
    return *this;
}

Self& BetterStringBuilder::Append(std::string_view text, std::size_t startIndex, std::size_t count) {
    CheckRange(startIndex, count, text.size());
    return Append(text.substr(startIndex, count));
}

int BetterStringBuilder::CopyUpToPlace(std::string_view& format, int placeCount) {
    for (; !format.empty(); format.remove_prefix(1)) {
        // Knows single digits only. With one argument, {0} is a place, while {7} fails the test
        // below and is copied one character at a time.
        const int place = format.size() >= 3 && format[0] == '{' && format[2] == '}' ? format[1] - '0' : -1;
        if (place >= 0 && place < placeCount) {
            format.remove_prefix(3);
            return place;
        }
        text_ += format.front();
    }
    return -1;
}

Self& BetterStringBuilder::MoveTail(std::size_t tail, std::size_t index) {
    // Inserting XY at 1 in abc first appends, giving abcXY; rotating from 1 with tail 3 gives
    // aXYbc.
    std::rotate(text_.data() + index, text_.data() + tail, text_.data() + Length());
    return *this;
}

Self& BetterStringBuilder::Remove(std::size_t start, std::size_t length) {
    CheckRange(start, length, Length());
    text_.erase(start, length);
    return *this;
}

Self& BetterStringBuilder::Replace(std::string_view oldValue, std::string_view newValue, std::size_t start,
                                   std::size_t length) {
    // Only the range is searched, so a match that crosses its edge stays.
    text_.replace(start, length, Vessa::ReplaceAll(Range(start, length), oldValue, newValue));
    return *this;
}

Self& BetterStringBuilder::Replace(char oldChar, char newChar, std::size_t start, std::size_t length) {
    CheckRange(start, length, Length());
    std::replace(text_.data() + start, text_.data() + start + length, oldChar, newChar);
    return *this;
}

Self& BetterStringBuilder::ToLower() {
    ShiftLetters(text_, 'A', 'a');
    return *this;
}

Self& BetterStringBuilder::ToUpper() {
    ShiftLetters(text_, 'a', 'A');
    return *this;
}

void BetterStringBuilder::CopyTo(std::size_t sourceIndex, std::span<char> destination, std::size_t destinationIndex,
                                 std::size_t count) const {
    CheckRange(destinationIndex, count, destination.size());
    Range(sourceIndex, count).copy(destination.data() + destinationIndex, count);
}

bool BetterStringBuilder::Equals(std::string_view str, int startIndex, int length) const {
    // The whole builder must match: bc equals abcd at 1 with length 2. The sign test comes before
    // the cast, which would turn a negative start into a huge one.
    return startIndex >= 0 && startIndex < std::ssize(str) && length == std::ssize(text_) &&
           str.substr(static_cast<std::size_t>(startIndex)).starts_with(text_);
}

bool BetterStringBuilder::PartEquals(std::string_view str, int selfPartStartIndex, int slefPartLength) const {
    if (str.empty()) return text_.empty();
    return selfPartStartIndex >= 0 && selfPartStartIndex < std::ssize(text_) && slefPartLength == std::ssize(str) &&
           View().substr(static_cast<std::size_t>(selfPartStartIndex)).starts_with(str);
}

BetterStringBuilder::SharedText BetterStringBuilder::ToString(std::size_t startIndex, std::size_t length) {
    static const SharedText none = std::make_shared<const std::string>();
    // Comes before the range check, so an empty builder accepts any range.
    if (text_.empty()) return none;

    const std::string_view wanted = Range(startIndex, length);
    Cache* const caches[] = {mBufferType == BetterStringBuilderBufferType::GlobalOnly ? nullptr : &mLocalBuffer,
                             mBufferType == BetterStringBuilderBufferType::LocalOnly ? nullptr : &GlobalBuffer()};
    for (const Cache* cache : caches) {
        if (!cache) continue;
        if (const auto found = cache->find(wanted); found != cache->end()) return found->second;
    }
    SharedText text = std::make_shared<const std::string>(wanted);
    for (Cache* cache : caches) {
        // The key must view the stored string, which lives as long as its entry; wanted views
        // text_, which later edits change. A full cache evicts nothing, and the new text is
        // returned uncached.
        if (cache && cache->size() < POOL_SIZE_LIMIT) cache->emplace(*text, text);
    }
    return text;
}

BetterStringBuilder::Cache& BetterStringBuilder::GlobalBuffer() {
    struct SharedCache : Cache {};
    return Vessa::Immortal<SharedCache>();
}

void BetterStringBuilder::Cleanup() {
    // Texts already handed out live on through their shared pointers.
    GlobalBuffer() = Cache();
}

}  // namespace CustomDataStruct
