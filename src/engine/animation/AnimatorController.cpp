/*
 * Describes the records that make up a state machine, from the controller's parameters and layers
 * down to states, transitions and conditions, and gathers the clips they use. These are plain
 * data: progress and current parameter values are kept by the animator's machine.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

#include "engine/reflect/Type.h"

namespace Vessa {

void AnimatorParameter::Describe(Type<AnimatorParameter>& type) {
    type.Field("name", &AnimatorParameter::name, Stored)
        .Field("kind", &AnimatorParameter::kind, Stored)
        .Field("value", &AnimatorParameter::value, Stored);
}

void AnimatorCondition::Describe(Type<AnimatorCondition>& type) {
    type.Field("parameter", &AnimatorCondition::parameter, Stored)
        .Field("test", &AnimatorCondition::test, Stored)
        .Field("value", &AnimatorCondition::value, Stored);
}

// `exitTime` is optional, so a transition that leaves it out differs from one that says 0.
void AnimatorTransition::Describe(Type<AnimatorTransition>& type) {
    type.Field("to", &AnimatorTransition::to, Stored)
        .Field("when", &AnimatorTransition::when, Stored)
        .Field("duration", &AnimatorTransition::duration, Stored)
        .Field("exitTime", &AnimatorTransition::exitTime, Stored);
}

void AnimatorState::Describe(Type<AnimatorState>& type) {
    type.Field("name", &AnimatorState::name, Stored)
        .Field("tag", &AnimatorState::tag, Stored)
        .Field("clip", &AnimatorState::clip, Stored)
        .Field("speed", &AnimatorState::speed, Stored)
        .Field("transitions", &AnimatorState::transitions, Stored);
}

void AnimatorLayer::Describe(Type<AnimatorLayer>& type) {
    type.Field("name", &AnimatorLayer::name, Stored)
        .Field("weight", &AnimatorLayer::weight, Stored)
        .Field("states", &AnimatorLayer::states, Stored)
        .Field("fromAnyState", &AnimatorLayer::fromAnyState, Stored);
}

std::vector<Ref<AnimationClip>> AnimatorController::Clips() const {
    std::vector<Ref<AnimationClip>> clips;
    for (const AnimatorLayer& layer : layers) {
        for (const AnimatorState& state : layer.states) {
            // Clips are compared themselves, not by name. States with walk, no clip, run and walk
            // again give walk and run.
            if (state.clip && std::ranges::count(clips, state.clip) == 0) clips.push_back(state.clip);
        }
    }
    return clips;
}

// `animationClips` is worked out from the layers at each read, so it has no setter and is not
// stored.
void AnimatorController::Describe(Type<AnimatorController>& type) {
    type.Field("parameters", &AnimatorController::parameters, Stored)
        .Field("layers", &AnimatorController::layers, Stored)
        .Property("animationClips", &AnimatorController::Clips);
}

}  // namespace Vessa
