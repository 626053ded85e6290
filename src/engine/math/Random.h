#pragma once

#include <cstdint>

#include "engine/math/Vector.h"

namespace Vessa {

/// The engine's one source of chance. Unseeded, it differs from run to run. Main thread only.
class Random {
public:
    static void Seed(std::uint64_t seed);

    /// From 0 up to 1.
    static float Value();
    static float Range(float min, float max);
    /// `max` itself is never drawn, unless it equals `min`.
    static int Range(int min, int max);
    static Vector2 InsideUnitCircle();
    static Vector3 InsideUnitSphere();
};

}  // namespace Vessa
