#include "core/helpers/TransformExtend.h"

#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflect/Type.h"

namespace {

constexpr float kGroundTolerance = 0.1f;

void CheckPosition(Transform& transform) {
    const Vector3 position = transform.Position();
    if (std::abs(position.y) >= kGroundTolerance) transform.SetPosition({position.x, 0, position.z});
}

}  // namespace

Vector3 TransformExtend::WorldToLocalPosition(Transform& tf, Vector3 worldPosition) {
    return tf.WorldToLocal().MultiplyVector(worldPosition);
}

void TransformExtend::GetPosition(Transform& transform, float& x, float& y, float& z) {
    const Vector3 position = transform.Position();
    std::tie(x, y, z) = std::tie(position.x, position.y, position.z);
}

void TransformExtend::TranslateWorldSpace(Transform& transform, Vector3 dir) {
    CheckPosition(transform);
    transform.Translate(dir, Space::World);
}

void TransformExtend::MoveNoGC(CharacterController& controller, float x, float y, float z) {
    if (!controller.IsActiveAndEnabled()) return;
    CheckPosition(controller.GetTransform());
    controller.Move({x, y, z});
}

LUMONOGC::AnimatorStateInfo TransformExtend::GetCurrentAnimatorStateInfoNoGC(Animator& animator, int layerIndex) {
    return {animator.CurrentStateInfo(layerIndex)};
}

Ref<AnimationState> TransformExtend::GetAnimState(Animation& animation, std::string_view name) {
    return name.empty() ? nullptr : animation.GetState(name);
}

void TransformExtend::Describe(Type<TransformExtend>& type) {
    type.Function("WorldToLocalPosition", &WorldToLocalPosition)
        .Function("WorldToLocalPosition",
                  [](Transform& tf, float x, float y, float z) {
                      return WorldToLocalPosition(tf, {x, y, z});
                  })
        .Function("GetOrAddComponent",
                  [](SceneObject& object, const TypeInfo& kind) { return object.GetOrAddComponent(kind); })
        .Function("GetOrAddComponent",
                  [](Transform& tf, const TypeInfo& kind) { return tf.Owner().GetOrAddComponent(kind); })
        .Function("GetComponent", [](SceneObject& object, const TypeInfo& kind) { return object.GetComponent(kind); })
        .Function("SetActive", &SetActive)
        .Function("SetPosition", &SetPosition)
        .Function("SetLocalPosition", &SetLocalPosition)
        .Function("GetPosition", &GetPosition)
        .Function("SetForward", &SetForward)
        .Function("SetRotationNoGC", &SetRotationNoGC)
        .Function("TranslateSelfSpace", &TranslateSelfSpace)
        .Function("TranslateWorldSpace", &TranslateWorldSpace)
        .Function("MoveNoGC", &MoveNoGC)
        .Function("GetCurrentAnimatorStateInfoNoGC", &GetCurrentAnimatorStateInfoNoGC)
        .Function("GetAnimState", &GetAnimState);
}
