#pragma once

#include <optional>

#include "engine/animation/AnimationClip.h"

namespace Vessa {

struct AnimatorParameter {
    enum class Kind { Integer, Float, Bool, Trigger };

    std::string name;
    Kind kind = Kind::Integer;
    /// At the start; a boolean or a trigger is 0 or 1.
    double value = 0;

    static void Describe(Type<AnimatorParameter>& type);
};

struct AnimatorCondition {
    enum class Test { Set, NotSet, Equals, NotEquals, Greater, Less };

    std::string parameter;
    Test test = Test::Set;
    double value = 0;

    static void Describe(Type<AnimatorCondition>& type);
};

struct AnimatorTransition {
    std::string to;
    /// All must hold.
    std::vector<AnimatorCondition> when;
    /// Of the cross-fade, in seconds.
    float duration = 0;
    /// How much of the state must have played, in clip lengths. Without conditions it defaults to 1.
    std::optional<float> exitTime;

    static void Describe(Type<AnimatorTransition>& type);
};

struct AnimatorState {
    std::string name;
    std::string tag;
    /// A state without one lasts a second and moves nothing.
    Ref<AnimationClip> clip;
    float speed = 1;
    /// The first that is due is taken.
    std::vector<AnimatorTransition> transitions;

    static void Describe(Type<AnimatorState>& type);
};

/// A state machine. It begins in its first state, and overrides the layers before it by its weight.
struct AnimatorLayer {
    std::string name = "Base Layer";
    float weight = 1;
    std::vector<AnimatorState> states;
    /// Tried before the current state's own.
    std::vector<AnimatorTransition> fromAnyState;

    static void Describe(Type<AnimatorLayer>& type);
};

/// What an `Animator` plays. docs/animation.md has the JSON form.
class AnimatorController : public Object {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    /// The states' clips in the states' order, each once.
    std::vector<Ref<AnimationClip>> Clips() const;

    static void Describe(Type<AnimatorController>& type);
};

}  // namespace Vessa
