/*
 * Runs two independent timers' worth of effects each frame: cookie swaps, and a two-state machine
 * that waits, flickers and waits again. A change of state takes effect on the next frame, since
 * OnFrame picks one step per call. The active states saved in OnCreate are what a flicker returns
 * to at its end.
 */
#include "world/lights/LightController.h"

#include "engine/math/Random.h"
#include "engine/reflect/Type.h"
#include "engine/render/Light.h"
#include "engine/render/Texture.h"

namespace {

/// True once it has run out.
bool CountDown(float& timer) {
    // An expired timer goes on falling and keeps returning true until it is drawn again.
    timer -= Time::Delta();
    return timer <= 0;
}

}  // namespace

void LightController::OnCreate() {
    // Saved before a flicker can toggle anything. StepFlicker pairs the entries by index, so objs
    // must keep its order from here on.
    for (const Ref<SceneObject>& object : objs) startStatsOfLight.push_back(object->IsActiveSelf());
    ColorCycle::OnCreate();
}

void LightController::OnStart() {
    CookieTimer();
    TimeUntilFlicker();
}

void LightController::OnFrame() {
    StepCookies();
    lightState == LightState::UntilFlicker ? StepWait() : StepFlicker();
}

void LightController::CookieTimer() {
    cookieTimer = Random::Range(minChangeCookie, maxChangeCookie);
}

void LightController::TimeUntilFlicker() {
    untilFlickerTimer = Random::Range(minUntilFlicker, maxUntilFlicker);
}

void LightController::FlickerFrequency() {
    frequencyTimer = Random::Range(minFlickerFrequency, maxFlickerFrequency);
}

void LightController::FlickeringTimer() {
    flickeringTimer = Random::Range(minFlickering, maxFlickering);
}

void LightController::StepCookies() {
    if (!CountDown(cookieTimer) || cookies.empty()) return;
    // Each light draws its own cookie, so several may get the same one, or the one they already
    // had.
    for (const Ref<Light>& light : cookieLight)
        light->cookie = cookies[Random::Range(0, static_cast<int>(cookies.size()))];
    CookieTimer();
}

void LightController::StepWait() {
    if (!CountDown(untilFlickerTimer)) return;
    // Both timers are drawn before the state changes, because StepFlicker reads them on the next
    // frame.
    FlickerFrequency();
    FlickeringTimer();
    if (!colors.empty()) StartSequence(ChangeColor());
    lightState = LightState::Flicker;
}

void LightController::StepFlicker() {
    // Both timers are counted before either is tested, so they run at the same pace. With a
    // flicker of 1 s and toggles every 0.3 s, the objects flip at about 0.3, 0.6 and 0.9 s and are
    // restored at 1 s.
    const bool isOver = CountDown(flickeringTimer);
    const bool toggles = CountDown(frequencyTimer);
    if (isOver) {
        // Restoring the saved states, not toggling once more, gives the right result after an odd
        // or even number of flips.
        for (int i = 0; i < std::ssize(objs); ++i) objs[i]->SetActive(At(startStatsOfLight, i));
        TimeUntilFlicker();
        lightState = LightState::UntilFlicker;
    } else if (toggles) {
        for (const Ref<SceneObject>& object : objs) object->SetActive(!object->IsActiveSelf());
        FlickerFrequency();
    }
}

void LightController::Describe(Type<LightController>& type) {
    type.Field("cookies", &LightController::cookies, Stored)
        .Field("cookieLight", &LightController::cookieLight, Stored)
        .Field("minChangeCookie", &LightController::minChangeCookie, Stored)
        .Field("maxChangeCookie", &LightController::maxChangeCookie, Stored)
        .Field("objs", &LightController::objs, Stored)
        .Field("minUntilFlicker", &LightController::minUntilFlicker, Stored)
        .Field("maxUntilFlicker", &LightController::maxUntilFlicker, Stored)
        .Field("minFlickerFrequency", &LightController::minFlickerFrequency, Stored)
        .Field("maxFlickerFrequency", &LightController::maxFlickerFrequency, Stored)
        .Field("minFlickering", &LightController::minFlickering, Stored)
        .Field("maxFlickering", &LightController::maxFlickering, Stored)
        .Field("colorLights", &LightController::colorLights, Stored)
        .Field("GOMaterials", &LightController::glowObjects, Stored);
}
