/*
 * Compares numbers and colours within an inclusive tolerance: with 0.5, the numbers 1 and 1.5 are
 * similar. NaN is similar to nothing.
 */
#pragma once

#include <cmath>

#include "engine/Vocabulary.h"

class ColorEx {
public:
    static bool Similar(float a, float b, float tolerance) { return std::abs(a - b) <= tolerance; }
    /// In each of the four channels.
    static bool Similar(Color a, Color b, float tolerance) {
        return Similar(a.r, b.r, tolerance) && Similar(a.g, b.g, tolerance) && Similar(a.b, b.b, tolerance) &&
               Similar(a.a, b.a, tolerance);
    }
};
