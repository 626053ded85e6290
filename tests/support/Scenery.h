#pragma once

#include "engine/physics/CharacterController.h"
#include "support/TestSupport.h"

inline Ref<BoxCollider> AddBox(Vector3 center, Vector3 size, Vector3 angles = {}, int layer = 0) {
    const auto object = SceneObject::Create("Box");
    object->SetLayer(layer);
    object->GetTransform().SetPosition(center);
    object->GetTransform().SetEulerAngles(angles);
    const auto box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

/// Its top is level with `center`.
inline Ref<BoxCollider> AddFloor(Vector3 center = {}) {
    return AddBox(center + Vector3::down / 2, {200, 1, 200});
}

inline constexpr float kBodyRadius = 0.3f;
/// How far above the ground, and how much further from walls, a controller stays.
inline constexpr float kSkin = 0.02f;

/// Of a person's size, with its object's origin at its feet.
inline Ref<CharacterController> AddCharacter(Vector3 feet = {}) {
    const auto controller = SceneObject::Create("Character")->AddComponent<CharacterController>();
    controller->GetTransform().SetPosition(feet + Vector3::up * kSkin);
    controller->SetCenter({0, 0.9f, 0});
    controller->SetHeight(1.8f);
    controller->SetRadius(kBodyRadius);
    return controller;
}

inline Vector3 PositionOf(const Ref<Component>& component) {
    return component->GetTransform().Position();
}
