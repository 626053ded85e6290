#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Vessa {

class Light;
class Material;

/// Where the light that comes from all around takes its colours: the sky material's three, the three of the settings,
/// or their sky colour alone.
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3 };

/// The look of the world as a whole.
struct Environment {
    Ref<Material> skybox;
    Ref<Light> sun;

    AmbientMode ambientMode = AmbientMode::Trilight;
    Color ambientSkyColor = {0.56f, 0.62f, 0.72f};
    Color ambientEquatorColor = {0.48f, 0.5f, 0.54f};
    Color ambientGroundColor = {0.36f, 0.34f, 0.32f};
    float ambientIntensity = 1;

    bool fog = false;
    Color fogColor = {0.78f, 0.85f, 0.93f};
    float fogStartDistance = 30;
    float fogEndDistance = 200;

    // What post-processing does.
    float exposure = 1;
    float contrast = 1.05f;
    float saturation = 1.1f;
    float vignette = 0.2f;

    static void Describe(Type<Environment>& type);
};

class RenderSettings {
public:
    static Environment& Current();

    static void Describe(Type<RenderSettings>& type);
};

/// Lets a scene store its environment, which is the current one while this is enabled.
class SceneEnvironment : public Component {
public:
    Environment environment;

    static void Describe(Type<SceneEnvironment>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
};

class QualitySettings {
public:
    /// Samples a pixel on the screen; 0 or 1 is off.
    static inline int antiAliasing = 0;
    /// How many of a vertex's bones count, strongest first; all four outside 1 to 4.
    static inline int skinWeights = 4;
    /// How far from the camera shadows are drawn.
    static inline float shadowDistance = 40;
    static inline int shadowResolution = 2048;

    static void Describe(Type<QualitySettings>& type);
};

}  // namespace Vessa
