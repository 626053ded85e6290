/*
 * Holds the one world of root objects and the active scene's name, and replaces, notifies or tears
 * down its contents. A load copies the new objects asleep, destroys the old ones, wakes the copies
 * and only then tells components and listeners. Callbacks may create or destroy objects, so the
 * walks here go over copied lists and test each handle again before use.
 */
#include "engine/scene/Scenes.h"

#include "engine/base/Immortal.h"
#include "engine/reflect/Type.h"
#include "engine/scene/HierarchyBuilder.h"

namespace Vessa {
namespace {

struct World {
    // A list, because each object may keep an iterator to its own entry, which stays valid while
    // other entries come and go.
    std::list<Ref<SceneObject>> roots;
    std::string activeName;
};

}  // namespace

std::list<Ref<SceneObject>>& Scenes::RootList() {
    return Immortal<World>().roots;
}

std::vector<Ref<SceneObject>> Scenes::Roots() {
    return {RootList().begin(), RootList().end()};
}

const std::string& Scenes::ActiveName() {
    return Immortal<World>().activeName;
}

void Scenes::Load(SceneAsset& scene, LoadSceneMode mode) {
    // Copied first: the asset may be released by the objects that go.
    const std::string name = scene.Name();
    // Taken before the copies are made, so the arriving objects can't be among those destroyed. If
    // the copying throws, nothing has been destroyed yet.
    const std::vector<Ref<SceneObject>> leaving =
        mode == LoadSceneMode::Single ? Roots() : std::vector<Ref<SceneObject>>();
    const std::vector<Ref<SceneObject>> arriving = HierarchyBuilder::CopyChildrenAsleep(scene);
    for (const Ref<SceneObject>& root : leaving) {
        // Destroying an earlier root may have destroyed this one as well, or it may no longer be a
        // root, so both are tested again at its turn.
        if (root && root->rootEntry_ && !root->kept_) DestroyImmediate(root);
    }
    if (mode == LoadSceneMode::Single) {
        // The new name is stored before the event is raised with the old one, so a listener that
        // asks `ActiveName` already gets the new scene.
        Guarded([&] { OnUnloaded.Raise(std::exchange(Immortal<World>().activeName, name)); });
    }
    HierarchyBuilder::WakeTogether(arriving);

    NotifyAll([](Component& component) { component.OnSceneLoaded(); });
    Guarded([&] { OnLoaded.Raise(name); });
}

void Scenes::NotifyAll(const std::function<void(Component&)>& callback) {
    for (const Ref<Component>& component : FindComponents(TypeOf<Component>())) {
        // An earlier callback may have destroyed this component. Those that have not been created
        // yet are passed over, but disabled ones on active objects are told.
        if (component && component->created_) Guarded([&] { callback(*component); });
    }
}

void Scenes::NotifyPause(bool paused) {
    NotifyAll([=](Component& component) { component.OnApplicationPause(paused); });
}

void Scenes::NotifyFocus(bool focused) {
    NotifyAll([=](Component& component) { component.OnApplicationFocus(focused); });
}

void Scenes::NotifyQuit() {
    NotifyAll([](Component& component) { component.OnApplicationQuit(); });
}

void Scenes::DestroyAll() {
    // The kept objects are the managers, which the others use as they go. A destruction may bring one back.
    constexpr int kMaxRounds = 8;
    for (int round = 0; round < kMaxRounds && !RootList().empty(); ++round) {
        const std::vector<Ref<SceneObject>> roots = Roots();
        for (const bool kept : {false, true}) {
            // Within each pass the newest root goes first. The handle is tested because an earlier
            // destruction may have taken this root along.
            for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
                if (*root && (*root)->kept_ == kept) DestroyImmediate(*root);
            }
        }
    }
}

void Scenes::Describe(Type<Scenes>& type) {
    type.Field("OnLoaded", &OnLoaded)
        .Property("activeName", &ActiveName)
        .Function("Load", &Load)
        .Defaults(LoadSceneMode::Single)
        .Function("GetRoots", &Roots)
        .Function("FindComponent", [](const TypeInfo& wanted) { return FindComponent(wanted); })
        .Function("FindComponents", [](const TypeInfo& wanted) { return FindComponents(wanted); });
}

}  // namespace Vessa
