#pragma once

#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace Vessa {

class Transform;

/// Makes tweens, and commands them by their target. Main thread only.
///
///     Tweens::Scale(GetTransform(), Vector3::zero, 0.5f).OnComplete({this, [this] { Rebirth(); }});
class Tweens {
public:
    /// Receives the eased progress: 0 at the start, 1 at the end of a pass.
    using Step = std::function<void(float progress)>;

    /// `begin` runs when the tween first moves. Neither it nor its step runs once `owner` is gone, so both may refer to
    /// it. A step that raises an exception kills the tween.
    static Tween& Custom(const Shared& owner, std::function<Step()> begin, float duration);

    /// From what `get` gives when the tween first moves, for numbers, vectors and colours.
    template <class T, class Getter, class Setter>
    static Tween& To(const Shared& owner, Getter get, Setter set, T end, float duration) {
        const auto begin = [=]() -> Step {
            return [=, start = T(get())](float progress) {
                set(progress == 1 ? end : Math::LerpUnclamped(start, end, progress));
            };
        };
        return Custom(owner, begin, duration);
    }
    /// The same for a pair of accessors: `Tweens::Property(source, &AudioSource::Volume, &AudioSource::SetVolume,
    /// ...)`.
    template <class Owner, class Getter, class Setter, class T>
    static Tween& Property(Owner& owner, Getter get, Setter set, T end, float duration) {
        return To(
            owner, [&owner, get] { return std::invoke(get, owner); },
            [&owner, set](const T& value) { std::invoke(set, owner, value); }, end, duration);
    }
    template <class T, class Setter>
    static Tween& FromTo(const Shared& owner, Setter set, T start, T end, float duration) {
        return To(
            owner, [start] { return start; }, set, end, duration);
    }
    /// Euler angles, each by the shorter way round.
    static Tween& Turn(const Shared& owner, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                       float duration);

    // The transform is the owner and the target.
    static Tween& Move(Transform& transform, Vector3 end, float duration);
    static Tween& LocalMove(Transform& transform, Vector3 end, float duration);
    static Tween& Rotate(Transform& transform, Vector3 end, float duration);
    static Tween& LocalRotate(Transform& transform, Vector3 end, float duration);
    static Tween& Scale(Transform& transform, Vector3 end, float duration);

    static TweenSequence& NewSequence();

    /// Gives every tween of `target` a command, oldest first: `Tweens::ForTarget(transform, &Tween::Kill)`.
    static void ForTarget(const Shared& target, void (Tween::*command)());

private:
    friend class Tween;

    static Tween& Launch(const Ref<Tween>& tween, const Shared* target);
    static void File(Tween& tween, const Shared* target);
    static void Unfile(Tween& tween);
    static void Schedule(Tween& tween);
    static void AdvanceAll();
    static void KillWhere(bool (*doomed)(const Tween&));
};

}  // namespace Vessa
