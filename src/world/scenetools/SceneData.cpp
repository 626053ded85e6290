/*
 * The id and name arrive through `init`, while the start hook works alone, through a fresh
 * `RenderSetting` that can be dropped at once because its switches are shared by all instances.
 */
#include "world/scenetools/SceneData.h"

#include "engine/reflect/Type.h"
#include "world/scenetools/RenderSetting.h"

void SceneData::init(int sceneId, std::optional<std::string> name) {
    openSceneId = sceneId;
    p_name = std::move(name);
}

void SceneData::OnStart() {
    Engine::RenderSetting::GetInstance()->SetEnablePP(true);
}

void SceneData::Describe(Type<SceneData>& type) {
    type.Field("openSceneId", &SceneData::openSceneId, Script | Stored)
        .Field("p_name", &SceneData::p_name, Script | Stored)
        .Field("heroObject", &SceneData::heroObject, Script | Stored)
        .Method("init", &SceneData::init);
}
