#pragma once

#include "world/materials/ColorCycle.h"

/// A light that fades out and in with random pauses, and its glow materials with it.
class SmoothlyLight : public ColorCycle {
public:
    enum class StartState { Decrease, Increase };
    enum class ChangeColorMoment { On, Off };

    StartState startState = StartState::Decrease;
    Ref<Light> light;
    /// What its object keeps looking at, if anything.
    Ref<Transform> target;
    /// Seconds that a fade takes.
    float timeChangeIntensity = 0;
    float minIntensity = 0, maxIntensity = 0;
    float minTimeOff = 0, maxTimeOff = 0;
    float minTimeOn = 0, maxTimeOn = 0;
    /// The pause at whose start the colour changes.
    ChangeColorMoment changeColorMoment = ChangeColorMoment::On;

    /// Begins the cycle anew.
    void SetStartState();
    void SetOffTime();
    void SetOnTime();
    void ColorMoment(ChangeColorMoment moment);

    static void Describe(Type<SmoothlyLight>& type);

private:
    void OnEnable() override;
    void OnStart() override { SetStartState(); }
    void OnFrame() override;

    Sequence Cycle(bool rising);
    Sequence Fade(bool rising);

    float offTimer = 0;
    float onTimer = 0;
    Ref<SequenceRun> cycle_;
};
