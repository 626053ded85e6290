#pragma once

#include "engine/Vocabulary.h"
#include "engine/render/RenderSettings.h"

namespace Vessa {
class Camera;
}

/// Replaces the sky, the ambient light and two quality settings while it is enabled.
class AmbientSetting : public Component {
public:
    struct Setting {
        Ref<Material> skybox;
        Ref<Light> sun;
        AmbientMode ambientMode = AmbientMode::Skybox;
        Color ambientSkyColor;
        int antiAliasing = 0;
        int skinWeights = 4;

        static Setting Current();
        void Apply() const;

        static void Describe(Type<Setting>& type);
    };

    Setting newSetting;
    /// Passed on to `camera`, if there is one.
    bool finalPostAlpha = false;
    Ref<Camera> camera;
    // Scenes state these, to no effect.
    bool allowMSAA = false;
    bool hdr = false;

    static void Describe(Type<AmbientSetting>& type);

private:
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

    Setting old;
};
