/*
 * Turns raw touches into taps, long taps and swipes. The first use of either event builds one
 * shared Recognizer, which adds itself to the Events stage. In each frame it feeds the touches
 * into a state per finger, and Raise sends what comes out to the listeners. Ages are taken in
 * unscaled time, so the time scale does not affect them.
 */
#include "engine/gestures/Gestures.h"

#include <map>

#include "engine/base/Immortal.h"
#include "engine/frame/FrameLoop.h"
#include "engine/frame/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/touch/TouchControls.h"

namespace Vessa {
namespace {

// Null when there is no main camera or the ray hits nothing.
Ref<SceneObject> PickObject(Vector2 position) {
    const Ref<Camera> camera = Camera::Main();
    const auto hit = camera ? Physics::Raycast(camera->ScreenPointToRay(position)) : std::nullopt;
    return hit ? &hit->collider->Owner() : nullptr;
}

class Recognizer {
public:
    Recognizer() {
        // The system keeps a bare pointer to this object, which must therefore outlive the last
        // frame.
        FrameLoop::AddSystem(Stage::Events, [this] { Update(); });
    }

    Event<Gesture> onGesture;
    Event<Gesture> onSimpleTap;

private:
    struct Moment {
        Vector2 position;
        double time = 0;

        // Unscaled time moves once a frame, so an age grows in steps of whole frames.
        float Age() const { return static_cast<float>(Time::PreciseUnscaledNow() - time); }
    };

    struct Finger {
        // Undecided may turn into Holding or Swiping, and Holding into Swiping; no state leads
        // back.
        enum class State { Undecided, Holding, Swiping };

        Moment press;
        Ref<SceneObject> uiElement;
        State state = State::Undecided;
    };

    void Update() {
        for (const Touch& touch : Input::Touches()) {
            if (touch.phase == TouchPhase::Began) Begin(touch);
            // Looked up after Begin, so a touch that starts and ends in one frame still counts.
            // Fingers on a joystick, or already down before the recognizer existed, have no entry
            // and are skipped.
            const auto finger = fingers_.find(touch.fingerId);
            if (finger == fingers_.end()) continue;
            // A canceled touch raises nothing more, so a SwipeStart may stay without its SwipeEnd.
            if (touch.phase != TouchPhase::Canceled) Follow(finger->second, touch);
            if (touch.IsOver()) fingers_.erase(finger);
        }
    }

    void Begin(const Touch& touch) {
        const Ref<SceneObject> uiElement = EventSystem::Raycast(touch.position);
        if (uiElement && uiElement->GetComponentInParent<Joystick>()) return;
        fingers_[touch.fingerId] = {{touch.position, Time::PreciseUnscaledNow()}, uiElement};
    }

    void Follow(Finger& finger, const Touch& touch) {
        using enum Finger::State;
        // Measured from the press: 15 pixels away is still a tap, 16 is a swipe, and coming back
        // does not undo it. A held finger can still begin to swipe.
        if (finger.state != Swiping && Distance(touch.position, finger.press.position) > Gestures::kTapTolerance) {
            finger.state = Swiping;
            Raise(GestureType::SwipeStart, finger, touch);
        }
        if (finger.state == Undecided && finger.press.Age() >= Gestures::kLongTapTime) {
            finger.state = Holding;
            Raise(GestureType::LongTapStart, finger, touch);
        }
        // A long tap has no gesture for its end, and its release must not count as a tap.
        if (!touch.IsOver() || finger.state == Holding) return;
        Raise(finger.state == Swiping ? GestureType::SwipeEnd : CountTap(touch.position), finger, touch);
    }

    GestureType CountTap(Vector2 position) {
        // The earlier tap is used up here, so three quick taps give SimpleTap, DoubleTap,
        // SimpleTap. The time between taps runs from release to release.
        const auto last = std::exchange(lastTap_, std::nullopt);
        if (last && last->Age() < Gestures::kDoubleTapTime &&
            Distance(position, last->position) <= Gestures::kDoubleTapTolerance) {
            return GestureType::DoubleTap;
        }
        lastTap_ = {position, Time::PreciseUnscaledNow()};
        return GestureType::SimpleTap;
    }

    void Raise(GestureType type, const Finger& finger, const Touch& touch) {
        const Gesture gesture{type, touch.position, finger.press.Age(), PickObject(touch.position), finger.uiElement};
        // Guarded apart from the next call, so an exception from one event does not keep the other
        // from being raised.
        Guarded([&] { onGesture.Raise(gesture); });
        if (type == GestureType::SimpleTap) Guarded([&] { onSimpleTap.Raise(gesture); });
    }

    std::map<int, Finger> fingers_;
    std::optional<Moment> lastTap_;
};

}  // namespace

Event<Gesture>& Gestures::OnGesture() {
    return Immortal<Recognizer>().onGesture;
}

Event<Gesture>& Gestures::OnSimpleTap() {
    return Immortal<Recognizer>().onSimpleTap;
}

}  // namespace Vessa
