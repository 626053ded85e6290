/*
 * All draws share one generator, so each moves the sequence on for every caller, and a seed
 * repeats results only if the draws come in the same order.
 */
#include "engine/math/Random.h"

#include <random>

namespace Vessa {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device()()};
    return generator;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    Generator().seed(seed);
}

float Random::Value() {
    // Keeps 24 bits, as many as a float holds exactly, so the result cannot round up to 1.
    return static_cast<float>(Generator()() >> 40) * 0x1p-24f;
}

float Random::Range(float min, float max) {
    return Math::LerpUnclamped(min, max, Value());
}

int Random::Range(int min, int max) {
    // The distance between two ints can overflow an int. A negative span counts down: from 3 to 0
    // draws 3, 2 or 1.
    const std::int64_t span = std::int64_t{max} - min;
    if (span == 0) return min;
    const auto step = static_cast<std::int64_t>(Generator()() % static_cast<std::uint64_t>(std::abs(span)));
    return static_cast<int>(span > 0 ? min + step : min - step);
}

Vector2 Random::InsideUnitCircle() {
    const float angle = Range(0.0f, 2 * Math::kPi);
    // Without the square root, points would crowd the centre.
    return Vector2{std::cos(angle), std::sin(angle)} * std::sqrt(Value());
}

Vector3 Random::InsideUnitSphere() {
    while (true) {
        const Vector3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        // Corners of the cube are drawn again, which keeps the density even.
        if (point.SqrMagnitude() <= 1) return point;
    }
}

}  // namespace Vessa
