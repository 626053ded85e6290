#pragma once

#include "engine/Vocabulary.h"

/// Profiling marks that the scripts may leave in their code. They measure nothing in a shipped build.
class TestHelper {
public:
    static void Describe(Type<TestHelper>& type);
};
