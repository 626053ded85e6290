#pragma once

#include "bridge/host/TestHost.h"
#include "bridge/host/VessaToNative.h"
#include "bridge/session/PlayerManager.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "support/Scenery.h"
#include "world/WorldTest.h"

/// A floor to walk on, and scripts and a host that note what they are told.
class VenueTest : public WorldTest {
protected:
    /// Screen points of the controls.
    static constexpr Vector2 kStick{100, 100}, kButton{1230, 670}, kMiddle{640, 360};

    VenueTest() {
        VessaToNative::Initialize();
        NoteCalls();
    }

    /// The joystick, a button, and the touch pad behind both.
    static Ref<SceneObject> AddControls() {
        return Spawn(R"({"name": "UIRoot", "components": [{"type": "Vessa.Canvas"}], "children": [
            {"name": "touchPad", "components": [{"type": "Vessa.RectTransform", "anchor": "Stretch"},
                {"type": "Vessa.Image", "color": [0, 0, 0, 0]}, {"type": "Vessa.TouchPad"}]},
            {"name": "Stick", "tag": "JoyStick", "components": [
                {"type": "Vessa.RectTransform", "anchor": "BottomLeft", "sizeDelta": [200, 200]},
                {"type": "Vessa.Image"}, {"type": "Vessa.Joystick"}]},
            {"name": "Button", "components": [{"type": "Vessa.RectTransform", "anchor": "TopRight"},
                {"type": "Vessa.Image"}]}]})");
    }

    /// With the parameters of the avatar and the walkers, and the states of a door. No transition uses the triggers up.
    static Ref<Animator> AddAnimator(SceneObject& object) {
        const auto controller = New<AnimatorController>();
        controller->parameters = {{"idle2run"}};
        for (const char* trigger : kTriggers)
            controller->parameters.push_back({trigger, AnimatorParameter::Kind::Trigger});
        controller->layers = {{.states = {{"rest"}, {"door_open"}, {"door_close"}}}};
        const auto animator = object.AddComponent<Animator>();
        animator->SetController(controller);
        return animator;
    }
    static int GaitOf(Animator& animator) { return animator.GetInteger("idle2run"); }
    static Texts TakeTriggers(Animator& animator) {
        Texts fired;
        for (const char* trigger : kTriggers) {
            if (animator.GetBool(trigger)) fired.emplace_back(trigger);
            animator.ResetTrigger(trigger);
        }
        return fired;
    }

    static void Tap(Vector2 position) {
        Input::PressTouch(position);
        RunFrames(2);
        Input::ReleaseTouch();
        RunFrames(2);
    }

    static PlayerManager& Session() { return PlayerManager::Instance(); }

    Ref<BoxCollider> floor = AddFloor();
    /// Each by its name, and its argument after a blank.
    Texts hostRequests;

private:
    static constexpr const char* kTriggers[] = {"attack01", "attack02", "attack03", "skill", "dash", "hop"};

    TestHost host_{[this](std::string_view method, std::string_view argument) {
        hostRequests.push_back(argument.empty() ? std::string(method) : Format("{0} {1}", method, argument));
    }};
};
