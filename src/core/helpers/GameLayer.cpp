/*
 * Names the engine's layers, moves objects between layers and shows the layer numbers to scripts.
 */
#include "core/helpers/GameLayer.h"

#include "engine/reflect/Type.h"
#include "engine/scene/Layers.h"

void GameLayer::NameLayers() {
    // The position in this list decides the layer: counting starts at `Sprite`, which is 8, so
    // `BulletHit` gets 19 and `drawNFT` gets 25. An entry inserted in the middle would shift all
    // later names away from their constants.
    constexpr const char* kFromSpriteOn[] = {
        "Sprite",         "Tree",           "Ground",    "Obstacle", "ObstacleMid",      "ObstacleLow",
        "Player",         "PostProcessing", "ModelShow", "Shadow",   "Monster",          "BulletHit",
        "ObstacleDriver", "ParkingLayer",   "Fence",     "Bubble",   "SceneBoxCollider", "drawNFT"};
    for (int layer = Sprite; const char* name : kFromSpriteOn) Layers::SetName(layer++, name);
}

// Walks down the whole tree below the object when the children are included; otherwise only the
// object itself changes.
void GameLayer::SetLayer(const Ref<SceneObject>& object, int layer, bool isChangeChildren) {
    if (!object) return;
    object->SetLayer(layer);
    if (!isChangeChildren) return;
    for (const Ref<Transform>& child : object->GetTransform().Children()) SetLayer(child->Owner(), layer, true);
}

void GameLayer::Describe(Type<GameLayer>& type) {
    type.Field("Default", &Default)
        .Field("TransparentFx", &TransparentFx)
        .Field("IgnoreRaycast", &IgnoreRaycast)
        .Field("Water", &Water)
        .Field("UI", &UI)
        .Field("Sprite", &Sprite)
        .Field("Tree", &Tree)
        .Field("Ground", &Ground)
        .Field("Obstacle", &Obstacle)
        .Field("ObstacleMid", &ObstacleMid)
        .Field("ObstacleLow", &ObstacleLow)
        .Field("Player", &Player)
        .Field("PostProcessing", &PostProcessing)
        .Field("ModelShow", &ModelShow)
        .Field("Shadow", &Shadow)
        .Field("Monster", &Monster)
        .Field("BulletHit", &BulletHit)
        .Function("SetLayer", &SetLayer);
}
