/*
 * Plays clips by name on an object's hierarchy and mixes the enabled ones by weight. Each clip has
 * a state with its own time, weight and fade rate, which starting, fading and stopping set up.
 * `Advance` then moves the enabled states, blends them into one pose, stops those that have ended,
 * applies the pose and delivers the events last. States are found by name, and `AddClip` keeps the
 * names unique. The stage is joined when a clip starts and left once none is enabled.
 */
#include "engine/animation/Animation.h"

#include <algorithm>

#include "engine/animation/Pose.h"
#include "engine/frame/Time.h"
#include "engine/reflect/Type.h"
#include "engine/scene/SceneObject.h"

namespace Vessa {

// The clip must not be null. Name, length and loop are taken once, so a later change to the clip
// does not reach a state that exists.
AnimationState::AnimationState(const Ref<AnimationClip>& clip)
    : clip(clip), name(clip->Name()), length(clip->Length()), loop(clip->loop) {}

bool AnimationState::Advance(float seconds, std::vector<ClipEvent>& due) {
    const float from = time;
    time += seconds * speed;
    if (!clip || !std::isfinite(time)) return false;
    // The stretch ends at the time before wrapping: at 1.9 of a 2 second loop, a step of 0.2 asks
    // for 1.9 to 2.1, which finds events at 2 and at 0.05. Only then is the time brought back to
    // 0.1.
    clip->CollectEvents({from, time, loop, std::exchange(fresh_, false)}, due);
    weight = Math::Clamp01(weight + seconds * fadeRate_);

    const bool ended = !loop && (speed < 0 ? time <= 0 : time >= length);
    // A looping clip's time is kept within one pass, where a float stays exact enough.
    if (loop && length > 0) time = Math::Repeat(time, length);
    // A state that fades in may still weigh 0, so weight ends only one that fades out.
    return !ended && (fadeRate_ >= 0 || weight > 0);
}

void AnimationState::Stop() {
    enabled_ = false;
    time = weight = fadeRate_ = 0;
}

void AnimationState::Describe(Type<AnimationState>& type) {
    type.Field("clip", &AnimationState::clip)
        .Field("name", &AnimationState::name)
        .Field("length", &AnimationState::length)
        .Field("time", &AnimationState::time)
        .Field("speed", &AnimationState::speed)
        .Field("weight", &AnimationState::weight)
        .Field("loop", &AnimationState::loop)
        .Property("enabled", &AnimationState::IsEnabled)
        .Property("normalizedTime", &AnimationState::NormalizedTime, &AnimationState::SetNormalizedTime);
}

Animation::Animation() = default;
Animation::~Animation() = default;

Ref<AnimationClip> Animation::Clip() const {
    return defaultClip_ || states_.empty() ? defaultClip_ : states_.front()->clip;
}

void Animation::SetClip(const Ref<AnimationClip>& clip) {
    defaultClip_ = clip;
    AddClip(clip);
}

std::vector<Ref<AnimationClip>> Animation::Clips() const {
    std::vector<Ref<AnimationClip>> clips;
    for (const Ref<AnimationState>& state : states_) clips.push_back(state->clip);
    return clips;
}

// Also drops the default clip, so `SetClip` has to come after this call.
void Animation::SetClips(const std::vector<Ref<AnimationClip>>& clips) {
    states_.clear();
    defaultClip_ = nullptr;
    for (const Ref<AnimationClip>& clip : clips) AddClip(clip);
}

// The same clip again keeps its state and progress; another clip of that name gets a new, stopped
// state.
void Animation::AddClip(const Ref<AnimationClip>& clip) {
    if (!clip) return;
    const auto known = std::ranges::find(states_, clip->Name(), [](const auto& state) { return state->name; });
    if (known == states_.end()) {
        states_.push_back(New<AnimationState>(clip));
    } else if ((*known)->clip != clip) {
        *known = New<AnimationState>(clip);
    }
}

Ref<AnimationState> Animation::GetState(std::string_view name) const {
    const auto found = std::ranges::find_if(states_, [&](const auto& state) { return state->name == name; });
    return found == states_.end() ? nullptr : *found;
}

bool Animation::Play(std::string_view name) {
    return CrossFade(name, 0);
}

bool Animation::CrossFade(std::string_view name, float seconds) {
    const Ref<AnimationState> next = GetState(name.empty() && Clip() ? Clip()->Name() : name);
    if (!next) {
        Log::Warning(Format("The animation of '{0}' has no clip '{1}'", Name(), name));
        return false;
    }
    const bool fades = seconds > 0;
    for (const Ref<AnimationState>& state : states_) {
        if (state == next || !state->enabled_) continue;
        if (fades) {
            // The rate is for a full weight: over 0.5 seconds it is -2, so a state at 0.4 is gone
            // after 0.2 seconds.
            state->fadeRate_ = -1 / seconds;
        } else {
            state->Stop();
        }
    }
    if (!std::exchange(next->enabled_, true)) {
        next->fresh_ = true;
        // Backwards from 0 would end in the first step, so it starts at the far end. Any other
        // time set beforehand stands.
        if (next->speed < 0 && next->time == 0) next->time = next->length;
    }
    next->fadeRate_ = fades ? 1 / seconds : 0;
    if (!fades) next->weight = 1;
    JoinStage();
    return true;
}

void Animation::Stop(std::string_view name) {
    for (const Ref<AnimationState>& state : states_) {
        if (name.empty() || state->name == name) state->Stop();
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    return std::ranges::any_of(states_, [&](const Ref<AnimationState>& state) {
        return state->enabled_ && (name.empty() || state->name == name);
    });
}

void Animation::Sample() {
    Blend();
    pose_->Apply(false);
}

void Animation::Blend() {
    // `Sample` and `Advance` use `pose_` right after this method and count on it being made here.
    if (!pose_) pose_ = std::make_unique<Pose>(GetTransform());
    for (const Ref<AnimationState>& state : states_) {
        if (state->enabled_) pose_->Add(state->clip, state->time, state->weight);
    }
    pose_->EndLayer();
}

// States that were left enabled when only the component was disabled go on from where they were;
// otherwise the default clip may start.
void Animation::OnEnable() {
    if (IsPlaying()) {
        JoinStage();
    } else if (playAutomatically && Clip()) {
        Play();
    }
}

void Animation::OnDisable() {
    PosePlayer::OnDisable();
    if (!Owner().IsActiveInHierarchy()) Stop();
}

void Animation::Advance() {
    std::vector<ClipEvent> due;
    std::vector<Ref<AnimationState>> ended;
    for (const Ref<AnimationState>& state : states_) {
        if (state->enabled_ && !state->Advance(Time::Delta(), due)) ended.push_back(state);
    }
    // A clip that has just ended still gives its last pose.
    Blend();
    // Stopping zeroes time and weight, so it must follow the blend. It must also precede the
    // events, or it would undo a handler that plays the clip again.
    for (const Ref<AnimationState>& state : ended) state->Stop();
    if (!IsPlaying()) LeaveStage();
    pose_->Apply(false);
    Deliver(due);
}

void Animation::Describe(Type<Animation>& type) {
    type.Property("clips", &Animation::Clips, &Animation::SetClips, Stored | Script)
        .Property("clip", &Animation::Clip, &Animation::SetClip, Stored | Script)
        .Field("playAutomatically", &Animation::playAutomatically, Stored | Script)
        .Method("AddClip", &Animation::AddClip)
        .Method("GetState", &Animation::GetState)
        .Method("Play", &Animation::Play, Script | Message)
        .Defaults("")
        .Method("CrossFade", &Animation::CrossFade, Script | Message)
        .Defaults(kDefaultFade)
        .Method("Stop", &Animation::Stop, Script | Message)
        .Defaults("")
        .Method("IsPlaying", &Animation::IsPlaying)
        .Defaults("")
        .Method("Sample", &Animation::Sample);
}

}  // namespace Vessa
