#pragma once

#include "engine/Vocabulary.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/UiComponent.h"

/// Plays the effect "ContentRoot/FX_ClickEffect" wherever the screen is touched.
class UIClickEffect : public UiComponent {
public:
    /// The last one that was created.
    static inline Ref<UIClickEffect> Instance;

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<Transform> effectGo;
    Ref<Camera> uiCamera;
    Ref<ParticleSystem> particle;
    bool firstClick = true;
};
