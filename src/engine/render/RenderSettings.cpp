/*
 * Holds the one current environment and lets scenes and scripts change it. `ForEachSetting` lists
 * the settings once, and both the stored `Environment` and the global `RenderSettings` are
 * described from that list, so their names cannot drift apart. An enabled `SceneEnvironment`
 * copies its values into the current ones and is remembered as their source, which decides whether
 * disabling it resets them.
 */
#include "engine/render/RenderSettings.h"

#include "engine/base/Immortal.h"
#include "engine/reflect/Type.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace Vessa {
namespace {

// Kept together so that one assignment replaces both the values and their source.
struct Surroundings {
    Environment current;
    /// The component that supplied it.
    Weak<SceneEnvironment> source;
};

/// Calls `visit.template operator()<member>(name)` for each member of an environment.
template <class Visit>
void ForEachSetting(Visit visit) {
    // The member is a template argument that cannot be deduced, hence the explicit call of the
    // operator. A setting added to `Environment` needs a line here to be stored and seen by
    // scripts; its string is also its name in files.
    visit.template operator()<&Environment::skybox>("skybox");
    visit.template operator()<&Environment::sun>("sun");
    visit.template operator()<&Environment::ambientMode>("ambientMode");
    visit.template operator()<&Environment::ambientSkyColor>("ambientSkyColor");
    visit.template operator()<&Environment::ambientEquatorColor>("ambientEquatorColor");
    visit.template operator()<&Environment::ambientGroundColor>("ambientGroundColor");
    visit.template operator()<&Environment::ambientIntensity>("ambientIntensity");
    visit.template operator()<&Environment::fog>("fog");
    visit.template operator()<&Environment::fogColor>("fogColor");
    visit.template operator()<&Environment::fogStartDistance>("fogStartDistance");
    visit.template operator()<&Environment::fogEndDistance>("fogEndDistance");
    visit.template operator()<&Environment::exposure>("exposure");
    visit.template operator()<&Environment::contrast>("contrast");
    visit.template operator()<&Environment::saturation>("saturation");
    visit.template operator()<&Environment::vignette>("vignette");
}

}  // namespace

void Environment::Describe(Type<Environment>& type) {
    ForEachSetting([&]<auto kMember>(std::string_view name) { type.Field(name, kMember, Stored); });
}

Environment& RenderSettings::Current() {
    // The reference stays valid, because a change of environment assigns to this object and never
    // replaces it. `RenderSettings::Describe` depends on that.
    return Immortal<Surroundings>().current;
}

void RenderSettings::Describe(Type<RenderSettings>& type) {
    // Registers the addresses of the current values themselves, where `Environment::Describe`
    // registers members of any instance.
    ForEachSetting([&]<auto kMember>(std::string_view name) { type.Field(name, &(Current().*kMember)); });
}

void SceneEnvironment::OnEnable() {
    // A copy: later changes to the component's environment have no effect until it is enabled
    // again, and changes to the current one do not reach the component. With several enabled, the
    // last one counts.
    Immortal<Surroundings>() = {environment, this};
}

void SceneEnvironment::OnDisable() {
    // If A and then B are enabled, disabling A changes nothing, since B is the source. Disabling B
    // then brings back the defaults, not the values of A.
    if (Immortal<Surroundings>().source.Lock() == this) Immortal<Surroundings>() = {};
}

void SceneEnvironment::Describe(Type<SceneEnvironment>& type) {
    type.Field("environment", &SceneEnvironment::environment, Stored);
}

void QualitySettings::Describe(Type<QualitySettings>& type) {
    // The members are static, so these are plain addresses and no instance is needed.
    type.Field("antiAliasing", &QualitySettings::antiAliasing)
        .Field("skinWeights", &QualitySettings::skinWeights)
        .Field("shadowDistance", &QualitySettings::shadowDistance)
        .Field("shadowResolution", &QualitySettings::shadowResolution);
}

}  // namespace Vessa
