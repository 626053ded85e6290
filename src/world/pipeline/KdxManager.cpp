/*
 * Hands out one manager, made when none is known, whose frame callback updates the render
 * features' state and then the camera stack.
 */
#include "world/pipeline/KdxManager.h"

#include "engine/reflect/Type.h"

KdxManager& KdxManager::GetInstance() {
    if (!current) {
        const auto object = SceneObject::Create("Kdx");
        object->KeepAcrossLoads();
        current = object->AddComponent<KdxManager>();
    }
    return *current;
}

void KdxManager::OnFrame() {
    rendererManager.Update();
    baseCamera.Update();
}

void KdxManager::Describe(Type<KdxManager>& type) {
    type.Field("refreshCamera", &KdxManager::refreshCamera, Stored);
}
