#pragma once

#include "engine/Vocabulary.h"

namespace Vessa {
class Animation;
class Animator;
}  // namespace Vessa

/// Short cuts for scripts: component look-ups, and geometry in plain numbers.
class LuaHelper {
public:
    static float Distance(Transform& a, Transform& b);
    /// On the ground plane.
    static float XZDistance(Transform& a, Transform& b);
    /// Whether `b` is above or below a rectangle on the ground plane, edges included. The rectangle turns with `a`, and
    /// its centre lies `x` to the right of `a` and `z` ahead.
    static bool IsInRectArea(Transform& a, Transform& b, float length, float width, float x, float z);

    /// Of every clip.
    static void SetAnimationSpeed(Animation& animation, float speed);
    /// The layer has played a state that does not loop to its end, or is in a transition.
    static bool IsFinishClip(Animator& animator, int layerIndex);

    /// The names from the root down, joined by "/".
    static std::string GetHierachyPath(Transform& transform) { return transform.Path(); }

    static void Describe(Type<LuaHelper>& type);
};
