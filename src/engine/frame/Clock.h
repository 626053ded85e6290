#pragma once

#include <cstdint>
#include <functional>

namespace Vessa {

/// A date and time of day in the device's time zone.
struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    /// Sunday is 0. Not read by `ToUnixSeconds`.
    int dayOfWeek = 4;

    static DateTime FromUnixSeconds(std::int64_t seconds);
    std::int64_t ToUnixSeconds() const;
};

/// Real time, which also moves inside a frame: for stopwatches, budgets and dates. A test can replace either source.
class Clock {
public:
    /// Seconds since the process started. It never goes back.
    static double Seconds();
    static std::int64_t UnixMilliseconds();
    /// With the fraction of a millisecond that the system's clock gives.
    static double PreciseUnixMilliseconds();
    static std::int64_t UnixSeconds() { return UnixMilliseconds() / 1000; }
    static DateTime LocalNow() { return DateTime::FromUnixSeconds(UnixSeconds()); }

    static void SetSecondsSource(std::function<double()> source);
    /// The source may give a fraction, which only `PreciseUnixMilliseconds` passes on.
    static void SetUnixMillisecondsSource(std::function<double()> source);
};

}  // namespace Vessa
