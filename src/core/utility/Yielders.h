#pragma once

#include "engine/Vocabulary.h"

/// Shared waits for sequences: `co_await Yielders::GetWaitForSeconds(2)`. Main thread only.
class Yielders {
public:
    /// While off, nothing is cached.
    static inline bool Enabled = true;
    /// Counts the requests.
    static inline std::int64_t _internalCounter = 0;

    static Wait EndOfFrame();
    static Wait FixedUpdate();
    /// Durations within 0.00001 of one that was asked for before share its wait.
    static Wait GetWaitForSeconds(float seconds);
    static void ClearWaitForSeconds();
};
