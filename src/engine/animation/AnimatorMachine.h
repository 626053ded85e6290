#pragma once

#include "engine/animation/Animator.h"
#include "engine/animation/Pose.h"

namespace Vessa {

/// One animator's run of its controller: the parameters' values, and what each layer is playing.
class AnimatorMachine {
public:
    /// Takes a copy of the controller with the names resolved. A transition that names what does not exist is logged
    /// and left out.
    AnimatorMachine(const AnimatorController& controller, Transform& root);

    /// Every layer to its first state, every parameter to its first value.
    void Reset();
    /// Null for an unknown name.
    double* FindParameter(std::string_view name);
    /// False when no layer in question has the state.
    bool Enter(std::string_view state, int layer, float fadeSeconds, std::optional<float> normalizedTime);

    void Advance(float seconds, std::vector<ClipEvent>& due);
    void ApplyPose();
    void ApplyRestPose() { pose_.Apply(true); }

    AnimatorStateInfo CurrentStateInfo(int layer) const;
    Ref<AnimationClip> CurrentClip(int layer) const;
    bool IsInTransition(int layer) const;

private:
    struct Condition {
        std::size_t parameter;
        AnimatorCondition::Test test;
        double value;
    };
    struct Transition {
        std::size_t to;
        std::vector<Condition> conditions;
        float duration;
        std::optional<float> exitTime;
        bool usesTrigger = false;
    };
    struct State {
        Ref<AnimationClip> clip;
        /// Seconds in one pass at speed 1.
        float length;
        /// All but the time.
        AnimatorStateInfo info;
        std::vector<Transition> transitions;

        /// Where in the clip that many passes lead, without wrapping or stopping.
        double ClipTime(double passes) const { return (info.speed < 0 ? 1 - passes : passes) * length; }
    };
    struct Playback {
        std::size_t state = 0;
        double passes = 0;
        float weight = 1;
        bool fresh = true;
    };
    struct Layer {
        float weight;
        std::vector<State> states;
        std::vector<Transition> fromAnyState;
        /// The last is the state it is in or fading to; the others are fading out. Empty only without states.
        std::vector<Playback> playing;
        /// Weight a second.
        float fadeRate = 0;

        void Enter(Playback playback, float fadeSeconds);
        void Fade(float seconds);
        const Playback& Current() const { return playing[playing.size() - (playing.size() > 1 ? 2 : 1)]; }
    };

    Layer Resolve(const AnimatorLayer& layer) const;
    std::vector<Transition> Resolve(const std::vector<AnimatorTransition>& transitions,
                                    const AnimatorLayer& layer) const;
    /// Null for a layer that does not exist or has no states.
    const Layer* FindLayer(int layer) const;
    /// `before` is where the layer's last playback stood before this step.
    void TakeDueTransition(Layer& layer, double before);
    bool Holds(const Condition& condition) const;

    std::vector<AnimatorParameter> parameters_;
    std::vector<double> values_;
    std::vector<Layer> layers_;
    Pose pose_;
};

}  // namespace Vessa
