#pragma once

#include "world/materials/ColorCycle.h"

namespace Vessa {
class Texture;
}

/// A lamp that flickers now and then by toggling objects, changes colour as it does, and swaps its lights' cookies.
/// Each pair of limits is the range of a random time, in seconds.
class LightController : public ColorCycle {
public:
    enum class LightState { UntilFlicker, Flicker };

    std::vector<Ref<Texture>> cookies;
    std::vector<Ref<Light>> cookieLight;
    float minChangeCookie = 0, maxChangeCookie = 0;

    std::vector<Ref<SceneObject>> objs;
    float minUntilFlicker = 0, maxUntilFlicker = 0;
    /// Between two toggles.
    float minFlickerFrequency = 0, maxFlickerFrequency = 0;
    /// Of a whole flicker.
    float minFlickering = 0, maxFlickering = 0;

    // Each draws its timer anew.
    void CookieTimer();
    void TimeUntilFlicker();
    void FlickerFrequency();
    void FlickeringTimer();

    static void Describe(Type<LightController>& type);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void StepCookies();
    void StepWait();
    void StepFlicker();

    LightState lightState = LightState::UntilFlicker;
    std::vector<bool> startStatsOfLight;
    float untilFlickerTimer = 0;
    float frequencyTimer = 0;
    float flickeringTimer = 0;
    float cookieTimer = 0;
};
