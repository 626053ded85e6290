/*
 * Reads real time from the steady and system clocks and converts between Unix seconds and local
 * calendar fields. A read first looks in one shared pair of replaceable functions and falls back
 * to the real clock when its entry is empty. UnixSeconds and LocalNow both go through
 * UnixMilliseconds, so a replaced source reaches them too.
 */
#include "engine/frame/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/base/Immortal.h"

namespace Vessa {
namespace {

constexpr int kFirstCalendarYear = 1900;

const auto processStart = std::chrono::steady_clock::now();

struct Sources {
    std::function<double()> seconds;
    std::function<double()> unixMilliseconds;
};

}  // namespace

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    const std::time_t time = seconds;
    std::tm local{};
    // A time that the C library cannot convert yields the default DateTime, 1970/1/1 00:00:00.
    if (!localtime_r(&time, &local)) return {};
    return {local.tm_year + kFirstCalendarYear,
            local.tm_mon + 1,
            local.tm_mday,
            local.tm_hour,
            local.tm_min,
            local.tm_sec,
            local.tm_wday};
}

std::int64_t DateTime::ToUnixSeconds() const {
    // The -1 makes mktime work out daylight saving for that date itself. It also carries fields
    // that are out of range: month 13 becomes January of the next year.
    std::tm local{.tm_sec = second,
                  .tm_min = minute,
                  .tm_hour = hour,
                  .tm_mday = day,
                  .tm_mon = month - 1,
                  .tm_year = year - kFirstCalendarYear,
                  .tm_isdst = -1};
    return std::mktime(&local);
}

double Clock::Seconds() {
    if (const auto& source = Immortal<Sources>().seconds) return source();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
}

std::int64_t Clock::UnixMilliseconds() {
    if (const auto& source = Immortal<Sources>().unixMilliseconds)
        return static_cast<std::int64_t>(std::floor(source()));
    return std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
}

double Clock::PreciseUnixMilliseconds() {
    if (const auto& source = Immortal<Sources>().unixMilliseconds) return source();
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// An empty function brings the real clock back.
void Clock::SetSecondsSource(std::function<double()> source) {
    Immortal<Sources>().seconds = std::move(source);
}

void Clock::SetUnixMillisecondsSource(std::function<double()> source) {
    Immortal<Sources>().unixMilliseconds = std::move(source);
}

}  // namespace Vessa
