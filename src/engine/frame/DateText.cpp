/*
 * Turns text into a DateTime and back. Parsing cuts the text at the first blank or "T", reads each
 * half as a list of numbers and then checks the result against the calendar. A half that cannot be
 * read comes back empty, so it fails the same count of three as one with missing pieces.
 */
#include "engine/frame/DateText.h"

#include <chrono>

#include "engine/base/Format.h"
#include "engine/base/Text.h"

namespace Vessa {
namespace {

constexpr int kLastYear = 9999;

/// Empty unless every piece is a number from 0 to `kLastYear`.
std::vector<int> Numbers(std::string_view text, char separator) {
    std::vector<int> numbers;
    for (const std::string& piece : Split(text, separator)) {
        // Text that is no number becomes -1 and is refused by the range test below.
        const int number = ParseInt(piece).value_or(-1);
        if (number < 0 || number > kLastYear) return {};
        numbers.push_back(number);
    }
    return numbers;
}

// Negative numbers never get here from Numbers, so upper bounds are enough for the clock.
// 2023/2/29 passes the plain limits and fails in ok().
bool Exists(const DateTime& time) {
    using namespace std::chrono;
    // The calendar's types keep only a byte of a month or a day.
    return time.year > 0 && time.month <= 12 && time.day <= 31 && (year(time.year) / time.month / time.day).ok() &&
           time.hour < 24 && time.minute < 60 && time.second < 60;
}

}  // namespace

std::optional<DateTime> ParseDateTime(std::string_view text) {
    text = Trim(text);
    const std::size_t gap = text.find_first_of(" T");
    const std::vector<int> date = Numbers(ReplaceAll(text.substr(0, gap), "-", "/"), '/');
    // A date alone means midnight: "0:0" gives two numbers and the next line adds the seconds.
    std::vector<int> clock = Numbers(gap == text.npos ? "0:0" : text.substr(gap + 1), ':');
    if (clock.size() == 2) clock.push_back(0);
    if (date.size() != 3 || clock.size() != 3) return std::nullopt;
    const DateTime time{date[0], date[1], date[2], clock[0], clock[1], clock[2]};
    return Exists(time) ? std::optional(time) : std::nullopt;
}

std::string FormatDateTime(const DateTime& time) {
    return Format("{0:D4}/{1:D2}/{2:D2} {3:D2}:{4:D2}:{5:D2}", time.year, time.month, time.day, time.hour, time.minute,
                  time.second);
}

}  // namespace Vessa
