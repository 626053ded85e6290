#pragma once

#include "engine/Vocabulary.h"

namespace Vessa {
class Light;
class Renderer;
}  // namespace Vessa

/// The base of the decorations that take lights and glow materials through a list of colours. A glow material is one
/// with a "_TintColor"; its alpha is its own, and only its red, green and blue follow the list.
class ColorCycle : public Component {
public:
    std::vector<Ref<Light>> colorLights;
    /// The objects whose renderers carry the glow materials.
    std::vector<Ref<SceneObject>> glowObjects;
    std::vector<Color> colors;
    /// Seconds that a change takes.
    float timeChangeColor = 0;

    static void Describe(Type<ColorCycle>& type);

protected:
    /// Takes the renderers' own materials. An override calls it.
    void OnCreate() override;

    /// Blends to the next colour. Raises an `Error` when there are none.
    Sequence ChangeColor();
    /// Sets each glow material's alpha to that share of what it had at creation.
    void SetGlowAlpha(float share);

private:
    struct Glow {
        Ref<Renderer> renderer;
        float startAlpha = 1;
    };

    /// The lights', then the glow materials'.
    std::vector<Color> PresentColors() const;
    void Blend(const std::vector<Color>& from, Color target, float progress);

    std::vector<Glow> glows_;
    int colorIndex = 0;
};

/// Calls `step` once a frame for that many seconds, the first time at once, with the share of them that has passed.
Sequence OverTime(float seconds, std::function<void(float)> step);
