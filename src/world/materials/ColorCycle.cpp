/*
 * Fades lights and glow materials together from whatever colours they show now to the next one in
 * the list. A change first takes a snapshot of the present colours, then blends from it frame by
 * frame, and moves the index on only when it has finished.
 */
#include "world/materials/ColorCycle.h"

#include "engine/reflect/Type.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

namespace {

const PropertyId kTintColor = "_TintColor";

}  // namespace

Sequence OverTime(float seconds, std::function<void(float)> step) {
    for (float passed = 0; passed < seconds;) {
        // Time is added before the step, so the first share is already above 0; the clamp keeps
        // the last one at 1.
        passed += Time::Delta();
        step(Math::Clamp01(passed / seconds));
        co_await NextFrame();
    }
}

void ColorCycle::OnCreate() {
    for (const Ref<SceneObject>& object : glowObjects) {
        const auto renderer = object->GetComponent<Renderer>();
        // The alpha is noted before any blend can touch it. Objects added to the list later are
        // not followed.
        glows_.push_back({renderer, renderer->OwnMaterial()->GetColor(kTintColor).a});
    }
}

Sequence ColorCycle::ChangeColor() {
    const Color target = At(colors, colorIndex);
    const std::vector<Color> from = PresentColors();
    co_await OverTime(timeChangeColor, [&](float progress) { Blend(from, target, progress); });
    // With a duration of 0 the loop above never steps, and this call alone sets the colour.
    Blend(from, target, 1);
    colorIndex = colorIndex + 1 < std::ssize(colors) ? colorIndex + 1 : 0;
}

std::vector<Color> ColorCycle::PresentColors() const {
    std::vector<Color> present;
    for (const Ref<Light>& light : colorLights) present.push_back(light->color);
    for (const Glow& glow : glows_) present.push_back(glow.renderer->OwnMaterial()->GetColor(kTintColor));
    return present;
}

void ColorCycle::Blend(const std::vector<Color>& from, Color target, float progress) {
    int index = 0;
    // The index runs through the lights and then the glows, which must stay the order of
    // `PresentColors`.
    const auto next = [&] { return progress < 1 ? Math::Lerp(At(from, index++), target, progress) : target; };
    for (const Ref<Light>& light : colorLights) light->color = next();
    for (const Glow& glow : glows_)
        glow.renderer->OwnMaterial()->SetColor(kTintColor, next().WithAlpha(glow.startAlpha));
}

void ColorCycle::SetGlowAlpha(float share) {
    for (const Glow& glow : glows_) {
        const Ref<Material> material = glow.renderer->OwnMaterial();
        // Scaled from the alpha at creation, so calls do not compound: 0.8 with a share of 0.5
        // gives 0.4 each time.
        material->SetColor(kTintColor, material->GetColor(kTintColor).WithAlpha(glow.startAlpha * share));
    }
}

void ColorCycle::Describe(Type<ColorCycle>& type) {
    type.Field("colors", &ColorCycle::colors, Stored).Field("timeChangeColor", &ColorCycle::timeChangeColor, Stored);
}
