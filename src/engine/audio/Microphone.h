#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace Vessa {

/// Records mono sound for as long as it lives. Main thread only.
class Microphone {
public:
    static constexpr int kSampleRate = 48000;

    /// Raises an `Error` when the device has none, or refuses it.
    static std::unique_ptr<Microphone> Open();
    /// Stands in for the device: `source` fills in the next samples, and is asked as unscaled game time passes.
    static void SetSource(std::function<void(std::span<std::int16_t>)> source);

    virtual ~Microphone() = default;

    /// Fills `samples` with the oldest unread sound; false, and nothing is taken, until there is that much.
    virtual bool Read(std::span<std::int16_t> samples) = 0;
};

}  // namespace Vessa
