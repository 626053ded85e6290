/*
 * Keeps one persistent scene object for each name in a function-local map that lasts for the whole
 * run.
 */
#include "core/singleton/GameObjectSingle.h"

#include "engine/base/StringMap.h"

Ref<SceneObject> GameObjectSingle::GetGameObject(const std::string& key) {
    static StringMap<Ref<SceneObject>> Objects;
    // A reference into the map, so the assignment below also replaces the entry of a destroyed
    // object.
    Ref<SceneObject>& object = Objects[key];
    if (!object) {
        object = SceneObject::Create(key);
        object->KeepAcrossLoads();
    }
    return object;
}
