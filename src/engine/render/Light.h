#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

namespace Vessa {

class Texture;

enum class LightType { Spot, Directional, Point };
enum class LightShadows { None, Hard, Soft };

/// Shines along its object's z axis. One directional light is the main one, and only that casts shadows: the sun of
/// `RenderSettings`, or else the brightest.
class Light : public Component {
public:
    LightType lightType = LightType::Point;
    Color color = Color::white;
    float intensity = 1;
    float range = 10;
    /// The whole cone, in degrees.
    float spotAngle = 30;
    /// A picture that a spot light shines through.
    Ref<Texture> cookie;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1;
    int cullingMask = Layers::kEverything;

    /// The enabled ones.
    static const std::vector<Ref<Light>>& All();

    static void Describe(Type<Light>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vessa
