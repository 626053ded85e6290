/*
 * Keeps the material list's owner alive across loads and puts listed materials on renderers by
 * index.
 */
#include "world/materials/MaterialManager.h"

#include "engine/reflect/Type.h"
#include "engine/render/Renderer.h"
#include "world/pipeline/KdxManager.h"

void MaterialManager::Init() {
    MonoSingleton::Init();
    Owner().KeepAcrossLoads();
    // The flag is static and outlives any one object, so it is set to a known state here.
    KdxManager::IsOpenBlur = false;
}

void MaterialManager::SetMaterial(int id, SceneObject& target) {
    // With three materials, 0 to 2 are valid.
    target.GetComponent<Renderer>()->SetSharedMaterial(At(MaterialPrefabs, id));
}

void MaterialManager::Describe(Type<MaterialManager>& type) {
    DescribeSingleton(type)
        .Field("MaterialPrefabs", &MaterialManager::MaterialPrefabs, Script | Stored)
        .Method("SetMaterial", &MaterialManager::SetMaterial)
        .Method("ClearCache", &MaterialManager::ClearCache);
}
