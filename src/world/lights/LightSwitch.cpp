/*
 * Applies one on/off state to lists of lights and meshes and colours a button to match.
 * SourceLightManager adds scene objects and a remembered state, which IntensityTempo consults
 * before it relights anything.
 */
#include "world/lights/LightSwitch.h"

#include "engine/reflect/Type.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/controls/Button.h"

void LightSwitch::ChangeLights(bool state) {
    for (const Ref<Light>& light : lights) light->SetEnabled(state);
}

void LightSwitch::ChangeMeshes(bool state) {
    for (const Ref<MeshRenderer>& mesh : meshes) mesh->SetEnabled(state);
}

void LightSwitch::ShowOnButton(bool state) {
    if (!button) return;
    // Both colours are set so that the state also shows while the button is highlighted;
    // ShowCurrentState then puts them on display.
    button->colors.normal = button->colors.highlighted = state ? enabledColor : disabledColor;
    button->ShowCurrentState();
}

void LightSwitch::Describe(Type<LightSwitch>& type) {
    // The lights are registered by the derived types, under "lights" in one and "lightSources" in
    // the other.
    type.Field("startState", &LightSwitch::startState, Stored)
        .Field("button", &LightSwitch::button, Stored)
        .Field("disabledColor", &LightSwitch::disabledColor, Stored)
        .Field("enabledColor", &LightSwitch::enabledColor, Stored)
        .Field("meshes", &LightSwitch::meshes, Stored)
        .Method("ChangeLights", &LightSwitch::ChangeLights, Message)
        .Method("ChangeMeshes", &LightSwitch::ChangeMeshes, Message);
}

void SourceLightManager::Change(bool curState) {
    // Change doesn't store curState, so ChangeLightState has to come first for the button to
    // match. In the other order the button keeps the old colour until the next Change.
    ShowOnButton(state);
    for (const Ref<SceneObject>& controller : controllers) controller->SetActive(curState);
    ChangeLights(curState);
    ChangeMeshes(curState);
}

void SourceLightManager::Describe(Type<SourceLightManager>& type) {
    type.Field("state", &SourceLightManager::state, Stored)
        .Field("controllers", &SourceLightManager::controllers, Stored)
        .Field("lights", &SourceLightManager::lights, Stored)
        .Method("ChangeLightState", &SourceLightManager::ChangeLightState, Message)
        .Method("Change", &SourceLightManager::Change, Message);
}
