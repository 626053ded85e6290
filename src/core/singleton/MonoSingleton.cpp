/*
 * Finds the component a singleton should adopt, and supplies the shared object that carries those
 * no scene provides.
 */
#include "core/singleton/MonoSingleton.h"

#include "core/singleton/GameObjectSingle.h"
#include "engine/scene/Scenes.h"

Ref<Component> SingletonComponent::FindExisting(const TypeInfo& type) {
    const Ref<Component> placed = Scenes::FindComponent(type);
    // The scene comes first, so a placed component wins over one on "Boot". Falling through
    // creates "Boot" if it is missing.
    return placed ? placed : BootObject().GetComponent(type);
}

SceneObject& SingletonComponent::BootObject() {
    return *GameObjectSingle::GetGameObject("Boot");
}
