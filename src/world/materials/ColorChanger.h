#pragma once

#include "world/materials/ColorCycle.h"

/// Changes to the next colour after each rest.
class TimedColorCycle : public ColorCycle {
public:
    /// Seconds from the end of one change to the start of the next.
    float changeColorInterval = 0;

    static void Describe(Type<TimedColorCycle>& type);

private:
    void OnFixedStep() override;

    float timer = 0;
    Ref<SequenceRun> change_;
};

/// For lights.
class ColorChanger : public TimedColorCycle {
public:
    static void Describe(Type<ColorChanger>& type);
};

/// For glow materials.
class MaterialChanger : public TimedColorCycle {
public:
    static void Describe(Type<MaterialChanger>& type);
};
