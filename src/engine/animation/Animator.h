#pragma once

#include <memory>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/PosePlayer.h"

namespace Vessa {

class AnimatorMachine;

struct AnimatorStateInfo {
    /// Of "<layer>.<state>".
    int fullPathHash = 0;
    int shortNameHash = 0;
    /// Clip lengths played; it goes on past 1.
    float normalizedTime = 0;
    /// Seconds that one pass takes at the state's speed.
    float length = 0;
    float speed = 0;
    /// The animator's speed.
    float speedMultiplier = 0;
    int tagHash = 0;
    bool loop = false;

    /// By its short name or its full path.
    bool IsName(std::string_view name) const;

    static void Describe(Type<AnimatorStateInfo>& type);
};

/// Plays a controller on its object's hierarchy, after `OnFrame` and before `OnLateFrame`. Clip events go to the
/// object by `SendMessage`. Disabling pauses it; deactivating its object takes it back to the start.
///
/// Without a controller every call does nothing. An unknown parameter or state is logged as a warning; an unknown
/// layer reads as an empty one.
class Animator : public PosePlayer {
public:
    Animator();
    ~Animator() override;

    float speed = 1;
    /// Runs on real time, whatever the time scale.
    bool unscaledTime = false;

    const Ref<AnimatorController>& Controller() const { return controller_; }
    void SetController(const Ref<AnimatorController>& controller);

    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    /// Stays set until a transition uses it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    int GetInteger(std::string_view name);
    float GetFloat(std::string_view name);
    bool GetBool(std::string_view name);

    /// Enters a state at once; layer -1 is the first that has it. Without a time, a state that is playing plays on.
    void Play(std::string_view state, int layer = -1, std::optional<float> normalizedTime = {});
    void CrossFade(std::string_view state, float seconds, int layer = -1);
    /// Moves on by `seconds` and poses the hierarchy now.
    void Update(float seconds);
    /// Back to the start, with the animated objects looked up anew.
    void Rebind();

    /// During a cross-fade, the state that is being left.
    AnimatorStateInfo CurrentStateInfo(int layer = 0);
    Ref<AnimationClip> CurrentClip(int layer = 0);
    bool IsInTransition(int layer = 0);

    static void Describe(Type<Animator>& type);

protected:
    void OnEnable() override { JoinStage(); }
    void OnDisable() override;
    void Advance() override;

private:
    /// Made on first use; null without a controller.
    const std::shared_ptr<AnimatorMachine>& Machine();
    void Enter(std::string_view state, int layer, float fadeSeconds, std::optional<float> normalizedTime);
    double* FindParameter(std::string_view name);
    void SetParameter(std::string_view name, double value);
    double GetParameter(std::string_view name);

    Ref<AnimatorController> controller_;
    /// Shared with a running update: posing can run callbacks that replace it.
    std::shared_ptr<AnimatorMachine> machine_;
};

}  // namespace Vessa
