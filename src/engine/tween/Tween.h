#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/reflect/Callback.h"

namespace Vessa {

enum class Ease { Linear, OutQuad, InCubic, OutCubic };
enum class LoopType { Restart, Yoyo, Incremental };
/// A point of the frame, for components that store one. Tweens move in the animation stage whatever it says.
enum class UpdateType { Normal, Late, Fixed, Manual };

/// A change over time; `Tweens` makes them. A new one plays from the next animation stage on, eases `OutQuad`, and is
/// killed when it completes. It lives until it is killed or its owner or target is gone, whether or not a handle is
/// kept; from then on its handles read as empty.
class Tween : public Shared {
public:
    static constexpr int kForever = -1;

    /// What the by-target commands of `Tweens` find it under; at first its owner.
    Tween& SetTarget(const Shared& target);
    Tween& SetId(std::string id);
    /// Waited once, before the first pass.
    Tween& SetDelay(float seconds);
    /// The number of passes; 0 counts as 1, and any negative number as `kForever`.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetAutoKill(bool autoKill);
    /// Runs on real time, whatever the time scale.
    Tween& SetIndependent(bool independent);
    Tween& SetEase(Ease ease);
    /// The curve is stretched so that its last key falls on the end of a pass.
    Tween& SetEase(AnimationCurve curve);

    // An exception in a callback is logged and ends only that call.
    /// Once, when it first moves.
    Tween& OnStart(Action action);
    /// Whenever it begins to move after standing still.
    Tween& OnPlay(Action action);
    Tween& OnUpdate(Action action);
    Tween& OnComplete(Action action);

    /// In its present direction; nothing when it is at that end.
    void Play();
    void PlayForward();
    void PlayBackwards();
    void Pause() { playing_ = false; }
    /// Back to before the delay, and paused.
    void Rewind();
    void Restart();
    /// Jumps to the end without any callback. An endless tween has none, and goes on.
    void Complete();
    /// Leaves the value where it is.
    void Kill();

    const std::string& Id() const { return id_; }
    bool IsPlaying() const { return playing_; }
    bool IsComplete() const { return complete_; }
    /// It has read its start value, which it does when it first moves.
    bool IsInitialized() const { return initialized_; }
    /// Of all passes, without the delay.
    double FullDuration() const;

    static void Describe(Type<Tween>& type);

protected:
    Tween(const Shared* owner, float duration);

    virtual void Initialize() {}
    /// Shows the state `time` seconds into pass number `pass`; a yoyo's way back has been mirrored already.
    virtual void Show(double time, double pass, bool notify) = 0;
    virtual void OnKilled() {}

    float Eased(float progress) const;

    double duration_;
    LoopType loopType_ = LoopType::Restart;

private:
    friend class Tweens;
    friend class TweenSequence;

    bool IsOrphan() const { return owner_.HasExpired() || target_.HasExpired(); }
    void Advance(double seconds);
    void MoveTo(double elapsed, bool notify);
    void ShowElapsed(bool notify);
    /// False when the callback has killed the tween.
    bool Notify(const Action& callback);

    Weak<Shared> owner_;
    Weak<Shared> target_;
    const Anchor* targetKey_ = nullptr;
    std::string id_;
    AnimationCurve curve_;
    Action onStart_, onPlay_, onUpdate_, onComplete_;
    double delay_ = 0;
    double delayed_ = 0;
    double elapsed_ = 0;
    int loops_ = 1;
    Ease ease_ = Ease::OutQuad;
    bool autoKill_ = true;
    bool independent_ = false;
    bool playing_ = false;
    bool backwards_ = false;
    bool complete_ = false;
    bool initialized_ = false;
    bool started_ = false;
    bool playDue_ = false;
    bool scheduled_ = false;
    bool nested_ = false;
};

/// Tweens on one clock. It lasts until the last of them ends, and they are killed with it.
class TweenSequence final : public Tween {
public:
    /// Use `Tweens::NewSequence`.
    TweenSequence() : Tween(nullptr, 0) {}

    /// The member begins `time` seconds in, plus its own delay. From now on the sequence alone moves it: it can still
    /// be paused, resumed and killed, and ignores the other commands.
    TweenSequence& Insert(float time, Tween& member);

    static void Describe(Type<TweenSequence>& type);

private:
    void Show(double time, double pass, bool notify) override;
    void OnKilled() override;

    std::vector<Ref<Tween>> members_;
};

}  // namespace Vessa
