/*
 * Turns each frame's touches, mouse movement and Return key into events for UI objects, and keeps
 * the one selected object. Start hooks SendEvents into the frame loop, which feeds one Pointer per
 * finger from the shared State. Controls change the selection through Select, which tells the old
 * object and then the new one.
 */
#include "engine/ui/events/EventSystem.h"

#include <map>

#include "engine/base/Immortal.h"
#include "engine/frame/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/reflect/Type.h"
#include "engine/ui/events/Pointer.h"
#include "engine/ui/events/UiRaycast.h"

namespace Vessa {
namespace {

// The mouse shares its Pointer with a touch whose finger id is 0.
constexpr int kMouseFinger = 0;

struct State {
    std::map<int, Pointer> pointers;
    Vector2 mousePosition;
    Ref<SceneObject> selected;
    bool started = false;

    Pointer& PointerOf(int id) { return pointers.try_emplace(id, id).first->second; }
};

void FollowTouch(const Touch& touch, Pointer& pointer) {
    // Cancels a press that an earlier touch with this id may have left behind. The move comes
    // before Press so that the press lands where the finger is.
    if (touch.phase == TouchPhase::Began) pointer.Release(true);
    pointer.MoveTo(touch.position);
    if (touch.phase == TouchPhase::Began) pointer.Press();
    if (!touch.IsOver()) return;
    pointer.Release(touch.phase == TouchPhase::Canceled);
    pointer.Leave();
}

/// A mouse that rests casts no rays.
void FollowMouse(State& state) {
    // The position is stored even while touches hold the mouse back, so that movement is not taken
    // for a new one later.
    const bool moved = std::exchange(state.mousePosition, Input::MousePosition()) != Input::MousePosition();
    const Vector2 notches = Input::MouseScrollDelta();
    if (Input::TouchCount() > 0 || (!moved && notches == Vector2::zero)) return;
    Pointer& mouse = state.PointerOf(kMouseFinger);
    mouse.MoveTo(state.mousePosition);
    if (notches != Vector2::zero) mouse.Scroll(notches);
}

void SendEvents() {
    State& state = Immortal<State>();
    for (const Touch& touch : std::vector(Input::Touches())) FollowTouch(touch, state.PointerOf(touch.fingerId));
    FollowMouse(state);
    // Read after the pointers, so a press in this frame that moves the selection also decides who
    // gets the submit.
    if (const Ref<SceneObject> selected = state.selected; selected && Input::GetKeyDown(KeyCode::Return)) {
        selected->Notify<ISubmitHandler>([](ISubmitHandler& handler) { handler.OnSubmit(); });
    }
}

}  // namespace

Ref<SceneObject> EventSystem::Raycast(Vector2 screenPoint) {
    const std::vector<UiHit> hits = RaycastUi(screenPoint, 1);
    return hits.empty() ? nullptr : hits.front().object;
}

std::vector<Ref<SceneObject>> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<Ref<SceneObject>> objects;
    for (const UiHit& hit : RaycastUi(screenPoint, SIZE_MAX)) objects.push_back(hit.object);
    return objects;
}

Ref<SceneObject> EventSystem::Selected() {
    const Ref<SceneObject>& selected = Immortal<State>().selected;
    return selected ? selected : nullptr;
}

void EventSystem::Select(const Ref<SceneObject>& object) {
    Ref<SceneObject>& selected = Immortal<State>().selected;
    if (selected == object) return;
    // The new object is stored first, so a handler of OnDeselect already sees it and may itself
    // call Select.
    if (const Ref<SceneObject> before = std::exchange(selected, object)) {
        before->Notify<ISelectHandler>([](ISelectHandler& handler) { handler.OnDeselect(); });
    }
    // If the handler of the old object selected a third one, that inner call has already told
    // `object` it was deselected, so it gets no OnSelect here.
    if (object && selected == object)
        object->Notify<ISelectHandler>([](ISelectHandler& handler) { handler.OnSelect(); });
}

void EventSystem::Start() {
    // A second registration would send every event twice.
    if (!std::exchange(Immortal<State>().started, true)) FrameLoop::AddSystem(Stage::Events, SendEvents);
}

void EventSystem::Describe(Type<EventSystem>& type) {
    // These members are static, so no object is needed to use them.
    type.Field("dragThreshold", &dragThreshold)
        .Property("selected", &Selected, &Select)
        .Function("Raycast", &Raycast)
        .Function("RaycastAll", &RaycastAll)
        .Function("IsOverUi", &IsOverUi);
}

}  // namespace Vessa
