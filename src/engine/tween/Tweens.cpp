/*
 * Builds tweens, keeps them alive in one registry and moves them once per animation stage. The
 * property helpers end in Custom, which wraps a begin function in a ValueTween; that and
 * NewSequence both go through Launch, which files the tween under its target and plays it. The
 * registry holds two lists: byTarget owns the tweens and serves commands by target, while
 * scheduled is what AdvanceAll walks. Tweens can be killed in the middle of a walk, so the loops
 * work on copies or fixed counts and test each handle before use.
 */
#include "engine/tween/Tweens.h"

#include <unordered_map>

#include "engine/base/Immortal.h"
#include "engine/frame/FrameLoop.h"
#include "engine/frame/Time.h"
#include "engine/scene/SceneObject.h"

namespace Vessa {
namespace {

// Splits the work in two: begin_ runs once to capture the start value and returns the step, which
// then receives eased progress on each Show.
class ValueTween final : public Tween {
public:
    ValueTween(const Shared& owner, std::function<Tweens::Step()> begin, float duration)
        : Tween(&owner, duration), begin_(std::move(begin)) {}

private:
    void Initialize() override { step_ = begin_(); }

    void Show(double time, double pass, bool /*notify*/) override {
        // A duration of zero would divide by zero, so progress is then 0 until the tween is
        // complete and 1 afterwards.
        const double progress = duration_ > 0 ? time / duration_ : IsComplete();
        // An incremental tween adds the pass number after easing. With pass 2 and eased progress
        // 0.25 the step gets 2.25, so a Turn of 90 degrees stands 202.5 degrees from its start.
        const double carried = loopType_ == LoopType::Incremental ? pass : 0;
        step_(Eased(static_cast<float>(progress)) + static_cast<float>(carried));
    }

    std::function<Tweens::Step()> begin_;
    Tweens::Step step_;
};

struct Registry {
    static constexpr std::size_t kFirstSweep = 64;

    /// Keeps the tweens alive.
    std::unordered_map<const Anchor*, std::vector<Ref<Tween>>> byTarget;
    /// Only these cost anything per frame.
    std::vector<Ref<Tween>> scheduled;
    /// Paused tweens do not notice that their target is gone, so they are swept whenever the targets have doubled.
    std::size_t sweepAt = kFirstSweep;
    // Set by the first Launch, so that the frame system and the shutdown hook are added only once.
    bool running = false;
};

}  // namespace

Tween& Tweens::Custom(const Shared& owner, std::function<Step()> begin, float duration) {
    return Launch(New<ValueTween>(owner, std::move(begin), duration), &owner);
}

Tween& Tweens::Turn(const Shared& owner, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                    float duration) {
    const auto begin = [get = std::move(get), set = std::move(set), end]() -> Step {
        // Read here and not in Turn itself, so the start is the value at the first movement, after
        // any delay.
        const Vector3 start = get();
        Vector3 turn;
        // From 350 to 10 the difference is 20, so the angle runs from 350 up to 370 and ends
        // there, not on the literal 10.
        for (int axis = 0; axis < 3; ++axis) turn[axis] = Math::DeltaAngle(start[axis], end[axis]);
        return [=](float progress) { set(start + turn * progress); };
    };
    return Custom(owner, begin, duration);
}

Tween& Tweens::Move(Transform& transform, Vector3 end, float duration) {
    return Property(transform, &Transform::Position, &Transform::SetPosition, end, duration);
}

Tween& Tweens::LocalMove(Transform& transform, Vector3 end, float duration) {
    return Property(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, end, duration);
}

Tween& Tweens::Rotate(Transform& transform, Vector3 end, float duration) {
    return Turn(transform, std::bind_front(&Transform::EulerAngles, &transform),
                std::bind_front(&Transform::SetEulerAngles, &transform), end, duration);
}

Tween& Tweens::LocalRotate(Transform& transform, Vector3 end, float duration) {
    return Turn(transform, std::bind_front(&Transform::LocalEulerAngles, &transform),
                std::bind_front(&Transform::SetLocalEulerAngles, &transform), end, duration);
}

Tween& Tweens::Scale(Transform& transform, Vector3 end, float duration) {
    return Property(transform, &Transform::LocalScale, &Transform::SetLocalScale, end, duration);
}

TweenSequence& Tweens::NewSequence() {
    // Filed under the null key, where ForTarget cannot find it, since that looks up the address of
    // a real anchor. The registry's reference keeps it alive once this local one is gone.
    const auto sequence = New<TweenSequence>();
    Launch(sequence, nullptr);
    return *sequence;
}

void Tweens::ForTarget(const Shared& target, void (Tween::*command)()) {
    const auto found = Immortal<Registry>().byTarget.find(&target.GetAnchor());
    if (found == Immortal<Registry>().byTarget.end()) return;
    // Walks a copy, because a command that leads to Unfile edits this vector or erases its whole
    // entry. A command may also end a later tween in the copy, whose handle then tests as empty.
    for (const Ref<Tween>& tween : std::vector(found->second)) {
        if (tween) (*tween.*command)();
    }
}

Tween& Tweens::Launch(const Ref<Tween>& tween, const Shared* target) {
    Registry& registry = Immortal<Registry>();
    if (!std::exchange(registry.running, true)) {
        FrameLoop::AddSystem(Stage::Animation, &AdvanceAll);
        FrameLoop::AtShutdown([] { KillWhere([](const Tween&) { return true; }); });
    }
    // Counts targets, not tweens. If 100 targets remain after a sweep, the next comes at 200; if
    // 10 remain, at 64.
    if (registry.byTarget.size() >= registry.sweepAt) {
        KillWhere([](const Tween& other) { return other.IsOrphan(); });
        registry.sweepAt = std::max(Registry::kFirstSweep, registry.byTarget.size() * 2);
    }
    File(*tween, target);
    tween->Play();
    return *tween;
}

void Tweens::File(Tween& tween, const Shared* target) {
    tween.target_ = target;
    // The key is kept beside the weak target so that Unfile can still find the entry when the
    // target is gone.
    tween.targetKey_ = target ? &target->GetAnchor() : nullptr;
    Immortal<Registry>().byTarget[tween.targetKey_].emplace_back(tween);
}

void Tweens::Unfile(Tween& tween) {
    const auto entry = Immortal<Registry>().byTarget.find(tween.targetKey_);
    if (entry == Immortal<Registry>().byTarget.end()) return;  // Written in a template, and so never launched.
    std::erase(entry->second, &tween);
    // Empty entries must go, or the target count that triggers the sweep would only grow.
    if (entry->second.empty()) Immortal<Registry>().byTarget.erase(entry);
}

void Tweens::Schedule(Tween& tween) {
    // The flag keeps a tween from being listed twice, which would advance it twice in a frame.
    if (!std::exchange(tween.scheduled_, true)) Immortal<Registry>().scheduled.emplace_back(tween);
}

void Tweens::AdvanceAll() {
    std::vector<Ref<Tween>>& scheduled = Immortal<Registry>().scheduled;
    // A tween that a callback adds waits for the next frame.
    for (std::size_t i = 0, count = scheduled.size(); i < count; ++i) {
        // A copy, not a reference: a callback may schedule another tween and make the vector
        // reallocate.
        const Ref<Tween> tween = scheduled[i];
        if (tween && tween->IsOrphan()) tween->Kill();
        // The handle is tested again because the line above may just have killed the tween. Nested
        // tweens are left to their sequence.
        if (!tween || !tween->playing_ || tween->nested_) continue;
        const float seconds = tween->independent_ ? Time::UnscaledDelta() : Time::Delta();
        if (seconds > 0) tween->Advance(seconds);
    }
    // Removal waits until the walk is over, so the indexes above stay valid. Clearing scheduled_
    // on a dropped tween lets Schedule list it again later.
    std::erase_if(scheduled, [](const Ref<Tween>& tween) {
        if (tween) tween->scheduled_ = tween->playing_ && !tween->nested_;
        return !tween || !tween->scheduled_;
    });
}

void Tweens::KillWhere(bool (*doomed)(const Tween&)) {
    // Collected first, since killing during the walk could change the map under the iterators. One
    // kill can end others too, as a sequence takes its members with it, hence the test before each
    // Kill.
    std::vector<Ref<Tween>> found;
    for (const auto& [target, tweens] : Immortal<Registry>().byTarget) {
        for (const Ref<Tween>& tween : tweens) {
            if (doomed(*tween)) found.push_back(tween);
        }
    }
    for (const Ref<Tween>& tween : found) {
        if (tween) tween->Kill();
    }
}

}  // namespace Vessa
