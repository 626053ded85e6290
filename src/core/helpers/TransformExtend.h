#pragma once

#include "core/helpers/AnimatorStateInfo.h"

namespace Vessa {
class Animation;
class AnimationState;
class CharacterController;
}  // namespace Vessa

/// Helpers over transforms and their objects. Those that take plain numbers spare scripts a vector for each call.
class TransformExtend {
public:
    /// Undoes the transform's rotation and scale, but not its translation.
    static Vector3 WorldToLocalPosition(Transform& tf, Vector3 worldPosition);

    template <class T>
    static Ref<T> GetOrAddComponent(SceneObject& object) {
        return object.GetOrAddComponent<T>();
    }
    template <class T>
    static Ref<T> GetOrAddComponent(Transform& transform) {
        return GetOrAddComponent<T>(transform.Owner());
    }
    static void SetActive(Transform& transform, bool active) { transform.Owner().SetActive(active); }

    static void SetPosition(Transform& transform, float x, float y, float z) { transform.SetPosition({x, y, z}); }
    static void SetLocalPosition(Transform& transform, float x, float y, float z) {
        transform.SetLocalPosition({x, y, z});
    }
    static void GetPosition(Transform& transform, float& x, float& y, float& z);
    static void SetForward(Transform& transform, float x, float y, float z) { transform.SetForward({x, y, z}); }
    static void SetRotationNoGC(Transform& transform, float x, float y, float z, float w) {
        transform.SetRotation({x, y, z, w});
    }
    static void TranslateSelfSpace(Transform& transform, Vector3 dir) { transform.Translate(dir, Space::Self); }

    // These first put a transform that has strayed 0.1 or more from the ground plane back on it.
    static void TranslateWorldSpace(Transform& transform, Vector3 dir);
    /// Does nothing while the controller is off.
    static void MoveNoGC(CharacterController& controller, float x, float y, float z);

    static LUMONOGC::AnimatorStateInfo GetCurrentAnimatorStateInfoNoGC(Animator& animator, int layerIndex);
    /// Empty for an empty or unknown name.
    static Ref<AnimationState> GetAnimState(Animation& animation, std::string_view name);

    static void Describe(Type<TransformExtend>& type);
};
