#pragma once

#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/PosePlayer.h"

namespace Vessa {

class Pose;

/// One clip of an `Animation`, and how far it has played.
class AnimationState : public Shared {
public:
    explicit AnimationState(const Ref<AnimationClip>& clip);

    const Ref<AnimationClip> clip;
    const std::string name;
    const float length;
    float time = 0;
    float speed = 1;
    float weight = 0;
    bool loop;

    bool IsEnabled() const { return enabled_; }
    float NormalizedTime() const { return length > 0 ? time / length : 0; }
    void SetNormalizedTime(float normalizedTime) { time = normalizedTime * length; }

    static void Describe(Type<AnimationState>& type);

private:
    friend class Animation;

    /// Gives false once it has ended or faded out.
    bool Advance(float seconds, std::vector<ClipEvent>& due);
    void Stop();

    /// Weight a second, while it fades in or out.
    float fadeRate_ = 0;
    /// It has not moved since it was started, so the events at its very start are still due.
    bool fresh_ = false;
    bool enabled_ = false;
};

/// The plain clip player: clips by name, without a state machine. A model's clips are in one on its root.
class Animation : public PosePlayer {
public:
    static constexpr float kDefaultFade = 0.3f;

    Animation();
    ~Animation() override;

    /// Plays the default clip whenever the component is enabled.
    bool playAutomatically = true;

    /// The default clip; else the first.
    Ref<AnimationClip> Clip() const;
    void SetClip(const Ref<AnimationClip>& clip);
    std::vector<Ref<AnimationClip>> Clips() const;
    void SetClips(const std::vector<Ref<AnimationClip>>& clips);
    /// Replaces a clip of the same name.
    void AddClip(const Ref<AnimationClip>& clip);

    const std::vector<Ref<AnimationState>>& States() const { return states_; }
    /// Empty for an unknown name.
    Ref<AnimationState> GetState(std::string_view name) const;

    // An empty name means the default clip. An unknown one is logged as a warning and gives false.
    /// Stops the other clips; one that is playing plays on.
    bool Play(std::string_view name = {});
    bool CrossFade(std::string_view name, float seconds = kDefaultFade);

    // An empty name means every clip.
    /// Also rewinds. The pose stays.
    void Stop(std::string_view name = {});
    bool IsPlaying(std::string_view name = {}) const;

    /// Poses the hierarchy by the enabled states now.
    void Sample();

    static void Describe(Type<Animation>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Advance() override;

private:
    void Blend();

    std::vector<Ref<AnimationState>> states_;
    Ref<AnimationClip> defaultClip_;
    std::unique_ptr<Pose> pose_;
};

}  // namespace Vessa
