#pragma once

#include "engine/reflect/Event.h"
#include "engine/scene/SceneObject.h"

namespace Vessa {

class SceneAsset;

enum class LoadSceneMode { Single, Additive };

/// Every scene object that is not part of a template.
class Scenes {
public:
    /// With the scene's name, after its objects have had `OnCreate` and `OnEnable` and before their `OnStart`.
    static inline Event<std::string> OnLoaded;
    /// With the active scene's name, when a `Single` load has destroyed its objects and not yet woken the new ones.
    static inline Event<std::string> OnUnloaded;

    /// Copies the asset's objects into the world, at once. `Single` first destroys every object that is not kept across
    /// loads, and makes this the active scene.
    static void Load(SceneAsset& scene, LoadSceneMode mode = LoadSceneMode::Single);
    static const std::string& ActiveName();

    /// In order of creation.
    static std::vector<Ref<SceneObject>> Roots();

    /// Components of that type on active objects, in hierarchy order. Each call walks the scene.
    static Ref<Component> FindComponent(const TypeInfo& type);
    static std::vector<Ref<Component>> FindComponents(const TypeInfo& type, bool includeInactive = false);
    template <class T>
    static Ref<T> FindComponent() {
        return SceneObject::Narrow<T>(FindComponent(TypeOf<T>()));
    }
    template <class T>
    static std::vector<Ref<T>> FindComponents(bool includeInactive = false) {
        return SceneObject::Narrow<T>(FindComponents(TypeOf<T>(), includeInactive));
    }

    // What the host and the frame loop tell all components.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyQuit();
    static void DestroyAll();

    static void Describe(Type<Scenes>& type);

private:
    friend class SceneObject;

    static std::list<Ref<SceneObject>>& RootList();
    static void NotifyAll(const std::function<void(Component&)>& callback);
};

}  // namespace Vessa
