#pragma once

#include "engine/Vocabulary.h"

namespace Vessa {
class Button;
class Light;
class MeshRenderer;
}  // namespace Vessa

/// The base of the components that switch lights and meshes together, with a button whose colour shows the state.
class LightSwitch : public Component {
public:
    bool startState = false;
    /// May be empty.
    Ref<Button> button;
    Color disabledColor;
    Color enabledColor;
    std::vector<Ref<Light>> lights;
    std::vector<Ref<MeshRenderer>> meshes;

    void ChangeLights(bool state);
    void ChangeMeshes(bool state);

    static void Describe(Type<LightSwitch>& type);

protected:
    void ShowOnButton(bool state);
};

/// Switches a group of lights, meshes and objects. The scene's buttons call it.
class SourceLightManager : public LightSwitch {
public:
    std::vector<Ref<SceneObject>> controllers;

    bool State() const { return state; }
    void ChangeLightState() { state = !state; }
    /// The button shows `State`; everything else follows `curState`.
    void Change(bool curState);

    static void Describe(Type<SourceLightManager>& type);

private:
    bool state = false;
};
