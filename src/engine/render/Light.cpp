/*
 * Keeps the list of enabled lights and describes the light's fields to scripts and storage. A
 * light joins at the end when it is enabled and leaves when it is disabled.
 */
#include "engine/render/Light.h"

#include "engine/base/Immortal.h"
#include "engine/reflect/Type.h"
#include "engine/render/Texture.h"

namespace Vessa {
namespace {

struct Lights {
    std::vector<Ref<Light>> enabled;
};

}  // namespace

// A reference to the live list, which changes as soon as a light is enabled or disabled, so do
// neither while iterating.
const std::vector<Ref<Light>>& Light::All() {
    return Immortal<Lights>().enabled;
}

void Light::OnEnable() {
    Immortal<Lights>().enabled.emplace_back(this);
}

void Light::OnDisable() {
    std::erase(Immortal<Lights>().enabled, this);
}

void Light::Describe(Type<Light>& type) {
    constexpr Access kSet = Script | Stored;
    type.Field("lightType", &Light::lightType, kSet)
        .Field("color", &Light::color, kSet)
        .Field("intensity", &Light::intensity, kSet)
        .Field("range", &Light::range, kSet)
        .Field("spotAngle", &Light::spotAngle, kSet)
        .Field("cookie", &Light::cookie, kSet)
        .Field("shadows", &Light::shadows, kSet)
        .Field("shadowStrength", &Light::shadowStrength, kSet)
        .Field("cullingMask", &Light::cullingMask, kSet);
}

}  // namespace Vessa
