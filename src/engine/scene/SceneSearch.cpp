// Finding objects and components: the searches of SceneObject and Scenes.

#include "engine/reflect/TypeInfo.h"
#include "engine/scene/Scenes.h"

namespace Vessa {
namespace {

/// The first object, depth first from `object` itself, for which `test` holds.
template <class Test>
SceneObject* Search(SceneObject& object, bool includeInactive, const Test& test) {
    // The starting object is tested before its children and whatever its own activity, so a
    // component on an inactive object is still found from that object itself.
    if (test(object)) return &object;
    for (const Ref<Transform>& child : object.GetTransform().Children()) {
        // An inactive child cuts off its whole branch. The child's own flag is asked, not its
        // state in the hierarchy, so below an inactive starting object the children that are
        // active themselves are still searched.
        if (!includeInactive && !child->Owner().IsActiveSelf()) continue;
        if (SceneObject* found = Search(child->Owner(), includeInactive, test)) return found;
    }
    return nullptr;
}

template <class Test>
SceneObject* Search(const std::list<Ref<SceneObject>>& roots, bool includeInactive, const Test& test) {
    for (const Ref<SceneObject>& root : roots) {
        // The search of one object does not ask whether its starting object is active, so inactive
        // roots have to be dropped here.
        if (!includeInactive && !root->IsActiveInHierarchy()) continue;
        if (SceneObject* found = Search(*root, includeInactive, test)) return found;
    }
    return nullptr;
}

/// A test for `Search` that never ends it, and gathers the components of one type on the way.
auto Gather(const TypeInfo& type, std::vector<Ref<Component>>& found) {
    // The lambda holds `type` and `found` by reference, so it must be used while the caller's
    // vector lives. As it answers false each time, `Search` walks to the end and its null result
    // can be ignored.
    return [&](const SceneObject& object) {
        for (const Ref<Component>& component : object.Components()) {
            if (component->GetType().IsA(type)) found.push_back(component);
        }
        return false;
    };
}

auto Has(const TypeInfo& type) {
    return [&](const SceneObject& object) { return static_cast<bool>(object.GetComponent(type)); };
}

/// Whether the names from some ancestor down to `transform` spell `path`.
bool EndsPath(const Transform& transform, std::string_view path) {
    // The path is matched from its end. For "Venue/Door" the slash is at 5: the name must be
    // "Door", then the parent is tested against "Venue". Without a slash, `npos + 1` wraps to 0
    // and the whole path is the name.
    const std::size_t slash = path.rfind('/');
    if (transform.Name() != path.substr(slash + 1)) return false;
    if (slash == path.npos) return true;
    const Ref<Transform> parent = transform.Parent();
    // "/Venue" has its slash at 0, so it matches only an object without a parent. With a slash
    // further on, a missing parent means that the path asks for more ancestors than there are.
    return slash == 0 ? !parent : parent && EndsPath(*parent, path.substr(0, slash));
}

}  // namespace

Ref<SceneObject> SceneObject::Find(std::string_view path) {
    return Search(Scenes::RootList(), false,
                  [&](SceneObject& object) { return EndsPath(object.GetTransform(), path); });
}

Ref<SceneObject> SceneObject::FindWithTag(std::string_view tag) {
    return Search(Scenes::RootList(), false, [&](SceneObject& object) { return object.CompareTag(tag); });
}

std::vector<Ref<SceneObject>> SceneObject::FindAllWithTag(std::string_view tag) {
    std::vector<Ref<SceneObject>> found;
    Search(Scenes::RootList(), false, [&](SceneObject& object) {
        if (object.CompareTag(tag)) found.emplace_back(object);
        return false;
    });
    return found;
}

Ref<Component> SceneObject::GetComponent(const TypeInfo& type) const {
    for (const Ref<Component>& component : components_) {
        if (component->GetType().IsA(type)) return component;
    }
    return nullptr;
}

std::vector<Ref<Component>> SceneObject::GetComponents(const TypeInfo& type) const {
    std::vector<Ref<Component>> found;
    Gather(type, found)(*this);
    return found;
}

Ref<Component> SceneObject::GetComponentInChildren(const TypeInfo& type, bool includeInactive) const {
    // `Owner()` gives this object back as non-const, which `Search` asks for and `*this` can't
    // offer in a const method.
    const SceneObject* holder = Search(transform_->Owner(), includeInactive, Has(type));
    return holder ? holder->GetComponent(type) : nullptr;
}

std::vector<Ref<Component>> SceneObject::GetComponentsInChildren(const TypeInfo& type, bool includeInactive) const {
    std::vector<Ref<Component>> found;
    Search(transform_->Owner(), includeInactive, Gather(type, found));
    return found;
}

Ref<Component> SceneObject::GetComponentInParent(const TypeInfo& type, bool includeInactive) const {
    for (const Transform* at = transform_; at; at = at->parent_) {
        // Skips an inactive ancestor but climbs on, since one further up can still be active.
        if (at != transform_ && !includeInactive && !at->Owner().activeInHierarchy_) continue;
        if (Ref<Component> found = at->Owner().GetComponent(type)) return found;
    }
    return nullptr;
}

std::vector<Ref<Component>> SceneObject::GetComponentsInParent(const TypeInfo& type, bool includeInactive) const {
    std::vector<Ref<Component>> found;
    for (const Transform* at = transform_; at; at = at->parent_) {
        if (at == transform_ || includeInactive || at->Owner().activeInHierarchy_) Gather(type, found)(at->Owner());
    }
    return found;
}

Ref<Component> Scenes::FindComponent(const TypeInfo& type) {
    // `Search` returns the object that passed the test, not the component, so the component is
    // looked up once more.
    const SceneObject* holder = Search(RootList(), false, Has(type));
    return holder ? holder->GetComponent(type) : nullptr;
}

std::vector<Ref<Component>> Scenes::FindComponents(const TypeInfo& type, bool includeInactive) {
    std::vector<Ref<Component>> found;
    Search(RootList(), includeInactive, Gather(type, found));
    return found;
}

}  // namespace Vessa
