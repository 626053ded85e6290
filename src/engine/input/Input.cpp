/*
 * Turns fed input events into a state that holds still for a whole frame. Each feeding call queues
 * a change, and the first one also installs the frame step, which clears what lasted one frame,
 * applies queued changes in order and then lets the primary touch set the mouse position. A change
 * that would hide an earlier one stays at the front of the queue and holds back the rest until the
 * next frame. The getters only read this one shared state.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <deque>

#include "engine/base/Immortal.h"
#include "engine/frame/FrameLoop.h"
#include "engine/reflect/Type.h"

namespace Vessa {
namespace {

// An entry lives from the press until the frame after the release, so both edges can be seen for
// one frame each. A key without an entry is up.
struct KeyState {
    KeyCode key;
    bool wentDown = true;
    bool wentUp = false;
};

/// Changes the state; false when it has to wait for the next frame, so that no change hides an earlier one.
using Change = std::function<bool()>;

struct State {
    std::deque<Change> pending;
    bool isRunning = false;

    std::vector<Touch> touches;
    /// The finger that holds the primary button.
    std::optional<int> primaryFinger;
    Vector2 mousePosition;
    Vector2 scroll;
    std::vector<KeyState> keys;
    std::string typed;
};

State& Now() {
    return Immortal<State>();
}

Touch* FindTouch(int fingerId) {
    const auto found = std::ranges::find(Now().touches, fingerId, &Touch::fingerId);
    return found == Now().touches.end() ? nullptr : &*found;
}

// Null for any button but 0, so the other buttons always read as up.
const Touch* PrimaryTouch(int button) {
    return button == 0 && Now().primaryFinger ? FindTouch(*Now().primaryFinger) : nullptr;
}

KeyState* FindKey(KeyCode key) {
    const auto found = std::ranges::find(Now().keys, key, &KeyState::key);
    return found == Now().keys.end() ? nullptr : &*found;
}

// Erasing comes first, since the loop then overwrites the phase that marks a touch as over. The
// primary finger is dropped only when its touch has gone, and no other finger that is still down
// takes its place.
void ForgetLastFrame(State& state) {
    std::erase_if(state.touches, [](const Touch& touch) { return touch.IsOver(); });
    for (Touch& touch : state.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    if (!PrimaryTouch(0)) state.primaryFinger.reset();
    std::erase_if(state.keys, [](const KeyState& key) { return key.wentUp; });
    for (KeyState& key : state.keys) key.wentDown = false;
    state.scroll = {};
    state.typed.clear();
}

void BeginFrame() {
    State& state = Now();
    ForgetLastFrame(state);
    while (!state.pending.empty() && state.pending.front()()) state.pending.pop_front();
    if (const Touch* primary = PrimaryTouch(0)) state.mousePosition = primary->position;
}

// A change that returns false is run again from its start in the next frame, so it must return
// false before it has altered anything.
void Queue(Change change) {
    if (!std::exchange(Now().isRunning, true)) FrameLoop::AddSystem(Stage::Input, BeginFrame);
    Now().pending.push_back(std::move(change));
}

void EndTouch(int fingerId, TouchPhase phase) {
    // Only a touch that has neither begun nor moved in this frame can end in it. A press and a
    // release queued together give Began in frame 1, Ended in frame 2 and no entry in frame 3. For
    // an unknown finger the change is dropped.
    Queue([=] {
        Touch* touch = FindTouch(fingerId);
        if (!touch || touch->IsOver()) return true;
        if (touch->phase != TouchPhase::Stationary) return false;
        touch->phase = phase;
        return true;
    });
}

}  // namespace

const std::vector<Touch>& Input::Touches() {
    return Now().touches;
}

Touch Input::GetTouch(int index) {
    return At(Now().touches, index);
}

Vector2 Input::MousePosition() {
    return Now().mousePosition;
}

bool Input::GetMouseButton(int button) {
    const Touch* touch = PrimaryTouch(button);
    return touch && !touch->IsOver();
}

bool Input::GetMouseButtonDown(int button) {
    const Touch* touch = PrimaryTouch(button);
    return touch && touch->phase == TouchPhase::Began;
}

bool Input::GetMouseButtonUp(int button) {
    const Touch* touch = PrimaryTouch(button);
    return touch && touch->IsOver();
}

Vector2 Input::MouseScrollDelta() {
    return Now().scroll;
}

bool Input::GetKey(KeyCode key) {
    const KeyState* state = FindKey(key);
    return state && !state->wentUp;
}

bool Input::GetKeyDown(KeyCode key) {
    const KeyState* state = FindKey(key);
    return state && state->wentDown;
}

bool Input::GetKeyUp(KeyCode key) {
    const KeyState* state = FindKey(key);
    return state && state->wentUp;
}

const std::string& Input::TypedText() {
    return Now().typed;
}

void Input::PressTouch(Vector2 position, int fingerId) {
    Queue([=] {
        // A second press of a finger that is down is dropped. If its last touch is just over, the
        // press waits until that entry is erased, so an id is listed once at most.
        if (const Touch* touch = FindTouch(fingerId)) return !touch->IsOver();
        // Only a touch that starts while none is listed becomes the primary one.
        if (Now().touches.empty()) Now().primaryFinger = fingerId;
        Now().touches.push_back({fingerId, TouchPhase::Began, position});
        return true;
    });
}

void Input::MoveTouch(Vector2 position, int fingerId) {
    Queue([=] {
        Touch* touch = FindTouch(fingerId);
        if (!touch) {
            Now().mousePosition = position;
            return true;
        }
        if (touch->phase == TouchPhase::Began || touch->IsOver()) return false;
        // Compared before the exchange below stores the new position. Several moves in a frame add
        // up: x from 10 to 12 to 15 leaves a delta of 5.
        if (position != touch->position) touch->phase = TouchPhase::Moved;
        touch->deltaPosition += position - std::exchange(touch->position, position);
        return true;
    });
}

void Input::ReleaseTouch(int fingerId) {
    EndTouch(fingerId, TouchPhase::Ended);
}

void Input::CancelTouch(int fingerId) {
    EndTouch(fingerId, TouchPhase::Canceled);
}

void Input::Scroll(Vector2 notches) {
    Queue([=] {
        Now().scroll += notches;
        return true;
    });
}

void Input::PressKey(KeyCode key) {
    if (key == KeyCode::None) return;
    Queue([=] {
        // Repeated presses of a held key are dropped, while a press after a release waits a frame
        // so that the release is seen.
        if (const KeyState* state = FindKey(key)) return !state->wentUp;
        Now().keys.push_back({key});
        return true;
    });
}

void Input::ReleaseKey(KeyCode key) {
    Queue([=] {
        KeyState* state = FindKey(key);
        if (state && state->wentDown) return false;
        if (state) state->wentUp = true;
        return true;
    });
}

void Input::TypeText(std::string text) {
    Queue([text = std::move(text)] {
        Now().typed += text;
        return true;
    });
}

void Touch::Describe(Type<Touch>& type) {
    type.Field("fingerId", &Touch::fingerId)
        .Field("phase", &Touch::phase)
        .Field("position", &Touch::position)
        .Field("deltaPosition", &Touch::deltaPosition);
}

void Input::Describe(Type<Input>& type) {
    type.Property("touchCount", &Input::TouchCount)
        .Property("touches", &Input::Touches)
        .Property("mousePosition", [] { return Vector3::From(MousePosition()); })
        .Property("mouseScrollDelta", &Input::MouseScrollDelta)
        .Property("inputString", &Input::TypedText)
        .Function("GetTouch", &Input::GetTouch)
        .Function("GetMouseButton", &Input::GetMouseButton)
        .Function("GetMouseButtonDown", &Input::GetMouseButtonDown)
        .Function("GetMouseButtonUp", &Input::GetMouseButtonUp)
        .Function("GetKey", &Input::GetKey)
        .Function("GetKeyDown", &Input::GetKeyDown)
        .Function("GetKeyUp", &Input::GetKeyUp);
}

}  // namespace Vessa
