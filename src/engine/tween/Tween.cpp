/*
 * Runs tweens through time: delay, loops, direction, callbacks and death. Advance uses up the
 * delay and passes the rest to MoveTo, which updates the state, has ShowElapsed turn total time
 * into a pass and a time within it, and then notifies. A sequence is itself a tween whose Show
 * moves its members by the same MoveTo, so nested tweens leave stopping and killing to it. Any
 * callback may kill or restart the tween, so state is settled before callbacks run and checked
 * again after them.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/reflect/Type.h"
#include "engine/tween/Tweens.h"

namespace Vessa {
namespace {

/// Negative spans and NaN count as none.
double Span(float seconds) {
    // NaN fails the comparison and gives 0. Infinity becomes the largest float, so that only
    // endless looping makes a full duration infinite.
    return seconds > 0 ? std::min(seconds, std::numeric_limits<float>::max()) : 0;
}

}  // namespace

Tween::Tween(const Shared* owner, float duration) : duration_(Span(duration)), owner_(owner) {}

Tween& Tween::SetTarget(const Shared& target) {
    if (!IsAlive()) return *this;
    // Keeps a reference to the tween while it is taken out and filed again.
    const Ref<Tween> held = this;
    Tweens::Unfile(*this);
    Tweens::File(*this, &target);
    return *this;
}

Tween& Tween::SetId(std::string id) {
    id_ = std::move(id);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = Span(seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means forever, and 0 counts as one pass.
    loops_ = loops < 0 ? kForever : std::max(loops, 1);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::SetIndependent(bool independent) {
    independent_ = independent;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    // Eased prefers a curve that has keys, so the old one must go for the ease to count.
    curve_ = {};
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    ease_ = Ease::Linear;
    curve_ = std::move(curve);
    return *this;
}

Tween& Tween::OnStart(Action action) {
    onStart_ = std::move(action);
    return *this;
}

Tween& Tween::OnPlay(Action action) {
    onPlay_ = std::move(action);
    return *this;
}

Tween& Tween::OnUpdate(Action action) {
    onUpdate_ = std::move(action);
    return *this;
}

Tween& Tween::OnComplete(Action action) {
    onComplete_ = std::move(action);
    return *this;
}

void Tween::Play() {
    // A tween of zero length is complete with elapsed_ still 0; testing complete_ as well lets it
    // play backwards from there.
    const bool atEnd = backwards_ ? elapsed_ <= 0 && !complete_ : complete_;
    if (playing_ || atEnd || !IsAlive()) return;
    playing_ = playDue_ = true;
    Tweens::Schedule(*this);
}

void Tween::PlayForward() {
    backwards_ = false;
    Play();
}

void Tween::PlayBackwards() {
    if (nested_) return;
    backwards_ = true;
    Play();
}

// The delay will run again, but started_ is kept, so onStart_ is not called a second time. A tween
// that was never initialized has shown nothing that needs resetting.
void Tween::Rewind() {
    if (nested_) return;
    playing_ = backwards_ = false;
    delayed_ = elapsed_ = 0;
    complete_ = false;
    if (initialized_) ShowElapsed(false);
}

void Tween::Restart() {
    Rewind();
    Play();
}

// Jumps to the end without calling the callbacks, though a tween with autoKill_ still dies there.
// An endless tween has no end to jump to and is left alone.
void Tween::Complete() {
    if (nested_ || complete_ || std::isinf(FullDuration())) return;
    backwards_ = false;
    delayed_ = delay_;
    MoveTo(FullDuration(), false);
}

// Repeated calls do nothing. The held reference keeps the tween alive until OnKilled has returned.
void Tween::Kill() {
    if (!IsAlive()) return;
    const Ref<Tween> held = this;
    playing_ = false;
    Tweens::Unfile(*this);
    Retire();
    OnKilled();
}

double Tween::FullDuration() const {
    // Tested before the loops, so an endless tween of zero length completes at once instead of
    // lasting forever.
    if (duration_ == 0) return 0;
    return loops_ == kForever ? std::numeric_limits<double>::infinity() : duration_ * loops_;
}

float Tween::Eased(float progress) const {
    // Progress is stretched over the curve's keys: if the last is at time 2, progress 0.25 is
    // evaluated at 0.5.
    if (!curve_.keys.empty()) return curve_.Evaluate(progress * curve_.keys.back().time);
    const float rest = 1 - progress;
    switch (ease_) {
        case Ease::OutQuad: return 1 - rest * rest;
        case Ease::InCubic: return progress * progress * progress;
        case Ease::OutCubic: return 1 - rest * rest * rest;
        default: return progress;
    }
}

void Tween::Advance(double seconds) {
    if (backwards_) return MoveTo(elapsed_ - seconds, true);
    if (delayed_ < delay_) {
        delayed_ += seconds;
        if (delayed_ < delay_) return;
        // Time beyond the delay is not lost: with a delay of 1 and 0.75 already waited, a step of
        // 0.5 moves the tween by 0.25. Playing backwards ignores the delay.
        seconds = delayed_ - delay_;
    }
    MoveTo(elapsed_ + seconds, true);
}

void Tween::MoveTo(double elapsed, bool notify) {
    if (notify && !std::exchange(started_, true) && !Notify(onStart_)) return;
    if (notify && std::exchange(playDue_, false) && !Notify(onPlay_)) return;

    const bool wasComplete = complete_;
    elapsed_ = std::clamp(elapsed, 0.0, FullDuration());
    complete_ = !backwards_ && elapsed >= FullDuration();
    // Cleared before the callbacks, because Play does nothing on a tween that is still playing and
    // a restart from onComplete_ would be lost. Nested tweens keep the flag, as their sequence
    // skips members without it.
    if (!nested_ && (complete_ || (backwards_ && elapsed_ == 0))) playing_ = false;
    ShowElapsed(notify);

    if (notify && !Notify(onUpdate_)) return;
    if (notify && complete_ && !wasComplete && !Notify(onComplete_)) return;
    // A callback may have restarted it.
    if (complete_ && autoKill_ && !nested_) Kill();
}

void Tween::ShowElapsed(bool notify) {
    // With a duration of 2, an elapsed time of 5 is pass 2 at time 1.
    double pass = duration_ > 0 ? std::floor(elapsed_ / duration_) : 0;
    double time = pass > 0 ? elapsed_ - pass * duration_ : elapsed_;
    // At the exact end, the division would give the start of a pass that does not exist. Three
    // loops of 2 seconds end at 6, which becomes pass 2 at time 2, not pass 3 at time 0.
    if (complete_ || (duration_ > 0 && elapsed_ == FullDuration())) {
        pass = std::max(loops_, 1) - 1;
        time = duration_;
    }
    // Odd passes run back, so a yoyo with an even number of loops ends where it began.
    if (loopType_ == LoopType::Yoyo && std::fmod(pass, 2) == 1) time = duration_ - time;

    const bool shown = !IsOrphan() && Guarded([&] {
        // Initialization waits for the first showing, and thus until a delay has passed.
        if (!std::exchange(initialized_, true)) Initialize();
        Show(time, pass, notify);
    });
    if (!shown) Kill();
}

// Returns whether the tween is still alive; on false, the caller must stop at once. Whether the
// callback itself succeeded is not passed on.
bool Tween::Notify(const Action& callback) {
    if (IsOrphan()) Kill();
    if (callback && IsAlive()) Guarded(callback);
    return IsAlive();
}

void Tween::Describe(Type<Tween>& type) {
    type.Property("id", &Tween::Id)
        .Method("Play", &Tween::Play)
        .Method("PlayForward", &Tween::PlayForward)
        .Method("PlayBackwards", &Tween::PlayBackwards)
        .Method("Pause", &Tween::Pause)
        .Method("Rewind", &Tween::Rewind)
        .Method("Restart", &Tween::Restart)
        .Method("Complete", &Tween::Complete)
        .Method("Kill", &Tween::Kill)
        .Method("IsPlaying", &Tween::IsPlaying)
        .Method("IsComplete", &Tween::IsComplete);
}

// Time adds to the member's own delay: one with delay 0.5 inserted at 1 starts at 1.5. Its length
// is read only here, so delay, loops and duration must be set before.
TweenSequence& TweenSequence::Insert(float time, Tween& member) {
    if (member.nested_ || &member == this) throw Error("The tween is already part of a sequence");
    member.nested_ = true;
    member.playing_ = member.playDue_ = true;
    member.delay_ += Span(time);
    duration_ = std::max(duration_, member.delay_ + member.FullDuration());
    members_.emplace_back(member);
    return *this;
}

void TweenSequence::Show(double time, double /*pass*/, bool notify) {
    // Goes by index and holds a reference, since a member's callback can kill the sequence and
    // empty members_ during the loop.
    for (std::size_t i = 0; i < members_.size(); ++i) {
        const Ref<Tween> member = members_[i];
        if (!member || !member->playing_) continue;
        // The sum that gave the duration may have been rounded down.
        const double elapsed = time >= duration_ ? member->FullDuration() : time - member->delay_;
        // A member that has not begun is left untouched. One that has begun still gets a negative
        // time when the sequence runs back past its start, which MoveTo clamps to 0 so that its
        // first state is shown.
        const bool waits = elapsed < 0 && member->elapsed_ == 0 && !member->complete_;
        const bool hasEnded = elapsed >= member->FullDuration() && member->complete_;
        if (!waits && !hasEnded) member->MoveTo(elapsed, notify);
    }
}

void TweenSequence::OnKilled() {
    // The list is emptied before any member is killed, so nothing that runs meanwhile finds half
    // of it.
    for (const Ref<Tween>& member : std::exchange(members_, {})) {
        if (member) member->Kill();
    }
}

void TweenSequence::Describe(Type<TweenSequence>& type) {
    type.Exposed();
}

}  // namespace Vessa
