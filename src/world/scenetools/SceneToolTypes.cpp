/*
 * Makes the scene tools known to the scripts in one call: first the classes, then the effect
 * names. What a class offers is set in its own `Describe`, so a new method needs no change here,
 * but a new class does.
 */
#include "world/scenetools/SceneToolTypes.h"

#include "engine/reflect/Type.h"
#include "world/scenetools/AmbientSetting.h"
#include "world/scenetools/MeshSavers.h"
#include "world/scenetools/PhysicsTool.h"
#include "world/scenetools/RenderCameraTool.h"
#include "world/scenetools/RenderSetting.h"
#include "world/scenetools/SceneData.h"

void RegisterSceneToolTypes() {
    Register<Engine::RenderSetting, Engine::CameraExt, Engine::StaticRootBatching, RuntimeMeshCombine,
             SkinMeshSharing>();
    Register<AmbientSetting, AmbientSetting::Setting, RenderCameraTool, PhysicsTool, SceneData>();
    using Effect = Engine::RenderSetting::EffectType;
    // The names are paired with the values by hand. An enumerator added to `EffectType` needs its
    // pair here too, or scripts cannot reach it by name through this table.
    RegisterEnum<Effect>({{"AmbientOcclusion", Effect::AmbientOcclusion},
                          {"AutoExposure", Effect::AutoExposure},
                          {"Bloom", Effect::Bloom},
                          {"ChromaticAberration", Effect::ChromaticAberration},
                          {"ColorGrading", Effect::ColorGrading},
                          {"DepthOfField", Effect::DepthOfField},
                          {"FastApproximateAntialiasing", Effect::FastApproximateAntialiasing},
                          {"Grain", Effect::Grain},
                          {"LensDistortion", Effect::LensDistortion},
                          {"MotionBlur", Effect::MotionBlur},
                          {"ScreenSpaceReflections", Effect::ScreenSpaceReflections},
                          {"Vignette", Effect::Vignette}});
}
