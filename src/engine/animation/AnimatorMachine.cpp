/*
 * Plays the states of an animator controller, with names turned into indices once, at
 * construction. Each layer keeps a short list of playbacks whose weights add up to 1, and the last
 * is the one being faded to. Advance moves the fade, then the playbacks, collects clip events and
 * lets the layer take at most one transition; ApplyPose hands each playback to the pose by its
 * weight. The parameter values are shared by all layers.
 */
#include "engine/animation/AnimatorMachine.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Text.h"

namespace Vessa {
namespace {

/// Cross-fades that interrupt each other leave at most this many states playing.
constexpr std::size_t kMaxPlaybacks = 4;

/// `items.size()` when there is none.
template <class Named>
std::size_t IndexOf(const std::vector<Named>& items, std::string_view name) {
    return std::ranges::find(items, name, &Named::name) - items.begin();
}

/// A looping state offers an exit time of up to 1 once in every pass.
bool HasReached(float exitTime, double before, double now, bool loops) {
    if (!loops || exitTime <= 0 || exitTime > 1) return now >= exitTime;
    // Each floor counts how often the exit time has been met, so only the step that crosses it is
    // due. With 0.75, a step from 1.7 to 1.8 compares floor(1.05) = 1 with floor(0.95) = 0 and is
    // due; from 1.8 to 1.9 it is 1 against 1.
    return std::floor(now - exitTime) > std::floor(before - exitTime);
}

}  // namespace

AnimatorMachine::AnimatorMachine(const AnimatorController& controller, Transform& root)
    : parameters_(controller.parameters), pose_(root) {
    for (const AnimatorLayer& layer : controller.layers) layers_.push_back(Resolve(layer));
    Reset();
}

AnimatorMachine::Layer AnimatorMachine::Resolve(const AnimatorLayer& layer) const {
    Layer resolved{.weight = layer.weight, .fromAnyState = Resolve(layer.fromAnyState, layer)};
    for (const AnimatorState& state : layer.states) {
        // A state without a clip, or with an empty one, lasts one second, so that Advance can
        // divide by the length.
        const float length = state.clip && state.clip->Length() > 0 ? state.clip->Length() : 1;
        const AnimatorStateInfo info{.fullPathHash = NameHash(layer.name + "." + state.name),
                                     .shortNameHash = NameHash(state.name),
                                     .length = state.speed != 0 ? length / std::abs(state.speed) : length,
                                     .speed = state.speed,
                                     .tagHash = NameHash(state.tag),
                                     .loop = state.clip && state.clip->loop};
        resolved.states.push_back({state.clip, length, info, Resolve(state.transitions, layer)});
    }
    return resolved;
}

std::vector<AnimatorMachine::Transition> AnimatorMachine::Resolve(const std::vector<AnimatorTransition>& transitions,
                                                                  const AnimatorLayer& layer) const {
    std::vector<Transition> resolved;
    for (const AnimatorTransition& source : transitions) {
        Transition transition{IndexOf(layer.states, source.to), {}, source.duration, source.exitTime};
        // With neither a condition nor an exit time the transition would be due at once; this
        // makes it wait for the end of a pass.
        if (source.when.empty() && !source.exitTime) transition.exitTime = 1;
        for (const AnimatorCondition& condition : source.when) {
            const std::size_t parameter = IndexOf(parameters_, condition.parameter);
            // Skipping it leaves fewer conditions than source.when has, so the check below drops
            // the whole transition instead of taking it on weaker terms.
            if (parameter == parameters_.size()) continue;
            transition.conditions.push_back({parameter, condition.test, condition.value});
            transition.usesTrigger |= parameters_[parameter].kind == AnimatorParameter::Kind::Trigger;
        }
        if (transition.to < layer.states.size() && transition.conditions.size() == source.when.size()) {
            resolved.push_back(std::move(transition));
        } else {
            Log::Warning(Format("The transition to '{0}' names a state or parameter that does not exist", source.to));
        }
    }
    return resolved;
}

void AnimatorMachine::Reset() {
    values_.clear();
    for (const AnimatorParameter& parameter : parameters_) values_.push_back(parameter.value);
    for (Layer& layer : layers_) {
        if (!layer.states.empty()) layer.Enter({}, 0);
    }
}

double* AnimatorMachine::FindParameter(std::string_view name) {
    const std::size_t index = IndexOf(parameters_, name);
    return index < values_.size() ? &values_[index] : nullptr;
}

// A negative layer tries the layers in order, and the first that has the state takes it. Without a
// time, a state that is already the target goes on from where it is instead of starting again.
bool AnimatorMachine::Enter(std::string_view state, int layer, float fadeSeconds, std::optional<float> normalizedTime) {
    if (normalizedTime && !std::isfinite(*normalizedTime)) normalizedTime.reset();
    for (Layer& candidate : layers_) {
        if (layer >= 0 && &candidate - layers_.data() != layer) continue;
        const auto found = std::ranges::find_if(candidate.states, [&](const State& s) { return s.info.IsName(state); });
        if (found == candidate.states.end()) continue;

        const std::size_t index = found - candidate.states.begin();
        if (normalizedTime || candidate.playing.back().state != index) {
            candidate.Enter({index, normalizedTime.value_or(0)}, fadeSeconds);
        } else if (!(fadeSeconds > 0)) {
            candidate.Enter(candidate.playing.back(), 0);
        }
        return true;
    }
    return false;
}

// The playback comes by value because callers pass playing.back(), which clear() would destroy
// before it is added again.
void AnimatorMachine::Layer::Enter(Playback playback, float fadeSeconds) {
    const bool fades = fadeSeconds > 0;
    if (!fades) playing.clear();
    if (playing.size() == kMaxPlaybacks) {
        // The oldest playback makes room and leaves its weight to the next, so the sum stays 1:
        // 0.1, 0.2, 0.3, 0.4 become 0.3, 0.3, 0.4, and the new one joins with 0.
        playing[1].weight += playing[0].weight;
        playing.erase(playing.begin());
    }
    playback.weight = fades ? 0 : 1;
    playing.push_back(playback);
    fadeRate = fades ? 1 / fadeSeconds : 0;
}

void AnimatorMachine::Layer::Fade(float seconds) {
    if (playing.size() == 1) return;
    const float before = playing.back().weight;
    const float after = before + std::abs(seconds) * fadeRate;
    if (!(after < 1)) return Enter(playing.back(), 0);
    // The others shrink by one factor and keep their proportions. When the target goes from 0.4 to
    // 0.7 the factor is 0.3 / 0.6, and 0.3, 0.3, 0.4 become 0.15, 0.15, 0.7.
    for (Playback& playback : playing) playback.weight *= (1 - after) / (1 - before);
    playing.back().weight = after;
}

void AnimatorMachine::Advance(float seconds, std::vector<ClipEvent>& due) {
    for (Layer& layer : layers_) {
        if (layer.playing.empty()) continue;
        layer.Fade(seconds);
        const double before = layer.playing.back().passes;
        for (Playback& playback : layer.playing) {
            const State& state = layer.states[playback.state];
            const double from = state.ClipTime(playback.passes);
            // Passes count upwards even at a negative speed; ClipTime turns the direction. With
            // length 2 and speed -0.5, one second adds 0.25 passes and leads from 2 to 1.5 in the
            // clip.
            playback.passes += static_cast<double>(seconds) * std::abs(state.info.speed) / state.length;
            const bool fresh = std::exchange(playback.fresh, false);
            if (state.clip)
                state.clip->CollectEvents({from, state.ClipTime(playback.passes), state.info.loop, fresh}, due);
        }
        TakeDueTransition(layer, before);
    }
}

// During a cross-fade the target's transitions are the ones looked at, so a fade can be
// interrupted. The any-state list goes first, and within a list the first due transition wins.
void AnimatorMachine::TakeDueTransition(Layer& layer, double before) {
    const Playback current = layer.playing.back();
    const State& state = layer.states[current.state];
    const auto isDue = [&](const Transition& transition) {
        return (!transition.exitTime || HasReached(*transition.exitTime, before, current.passes, state.info.loop)) &&
               std::ranges::all_of(transition.conditions, [&](const Condition& condition) { return Holds(condition); });
    };
    const auto take = [&](const Transition& transition) {
        // A trigger stays set until a transition that tests it is taken. Layers run in order, so a
        // trigger used up here is already 0 for the layers after this one.
        for (const Condition& condition : transition.conditions) {
            if (parameters_[condition.parameter].kind == AnimatorParameter::Kind::Trigger)
                values_[condition.parameter] = 0;
        }
        layer.Enter({transition.to}, transition.duration);
    };

    for (const Transition& transition : layer.fromAnyState) {
        // A condition that stays true would restart its own state in every frame.
        if ((transition.to != current.state || transition.usesTrigger) && isDue(transition)) return take(transition);
    }
    for (const Transition& transition : state.transitions) {
        if (isDue(transition)) return take(transition);
    }
}

bool AnimatorMachine::Holds(const Condition& condition) const {
    const double value = values_[condition.parameter];
    switch (condition.test) {
        using enum AnimatorCondition::Test;
        case Set: return value != 0;
        case NotSet: return value == 0;
        case Equals: return value == condition.value;
        case NotEquals: return value != condition.value;
        case Greater: return value > condition.value;
        case Less: return value < condition.value;
    }
    return false;
}

void AnimatorMachine::ApplyPose() {
    for (const Layer& layer : layers_) {
        for (const Playback& playback : layer.playing) {
            const State& state = layer.states[playback.state];
            // A looping state keeps only the fraction of its pass, 2.25 giving 0.25; any other
            // hands on a time past its end unchanged.
            const double passes = playback.passes - (state.info.loop ? std::floor(playback.passes) : 0);
            pose_.Add(state.clip, static_cast<float>(state.ClipTime(passes)), playback.weight);
        }
        pose_.EndLayer(layer.weight);
    }
    pose_.Apply(true);
}

const AnimatorMachine::Layer* AnimatorMachine::FindLayer(int layer) const {
    const bool exists = layer >= 0 && layer < std::ssize(layers_) && !layers_[layer].playing.empty();
    return exists ? &layers_[layer] : nullptr;
}

AnimatorStateInfo AnimatorMachine::CurrentStateInfo(int layer) const {
    const Layer* found = FindLayer(layer);
    if (!found) return {};
    // During a fade Current is the playback before the last, so callers see the state being left
    // until the fade ends.
    AnimatorStateInfo info = found->states[found->Current().state].info;
    info.normalizedTime = static_cast<float>(found->Current().passes);
    return info;
}

Ref<AnimationClip> AnimatorMachine::CurrentClip(int layer) const {
    const Layer* found = FindLayer(layer);
    return found ? found->states[found->Current().state].clip : nullptr;
}

bool AnimatorMachine::IsInTransition(int layer) const {
    const Layer* found = FindLayer(layer);
    return found && found->playing.size() > 1;
}

}  // namespace Vessa
