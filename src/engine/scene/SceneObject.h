#pragma once

#include <list>

#include "engine/base/Log.h"
#include "engine/scene/Transform.h"

namespace Vessa {

/// A named node of the scene, with a transform and components. It lives until it is destroyed, with its parent or by a
/// scene load, whether or not a handle is kept.
class SceneObject : public Object {
public:
    /// Use `Create`.
    SceneObject() = default;
    SceneObject(const SceneObject&) = delete;

    /// A new active object: a root, or a child that sits at its parent's origin and is on its parent's layer.
    static Ref<SceneObject> Create(std::string name = "SceneObject", const Ref<Transform>& parent = nullptr);

    /// The first active object of that name, or at the end of a path such as "Venue/Door". A leading "/" makes the
    /// first name a root's.
    static Ref<SceneObject> Find(std::string_view path);
    static Ref<SceneObject> FindWithTag(std::string_view tag);
    static std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag);

    Transform& GetTransform() const { return *transform_; }

    bool IsActiveSelf() const { return activeSelf_; }
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    /// Part of a template or a scene asset: never active, never found, only copied.
    bool IsTemplate() const;

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    /// From 0 to 31. Those who watch the transform hear of it.
    void SetLayer(int layer);

    /// On an active object the component has had `OnCreate` and `OnEnable` when this returns. Adding a kind of
    /// transform replaces the plain one.
    Ref<Component> AddComponent(const TypeInfo& type);
    template <class T>
    Ref<T> AddComponent() {
        Ref<T> component = New<T>();
        Attach(component);
        return component;
    }
    Ref<Component> GetOrAddComponent(const TypeInfo& type);
    template <class T>
    Ref<T> GetOrAddComponent() {
        const Ref<T> found = GetComponent<T>();
        return found ? found : AddComponent<T>();
    }

    /// The transform comes first. Copy the list before a walk that may change it.
    const std::vector<Ref<Component>>& Components() const { return components_; }
    Ref<Component> GetComponent(const TypeInfo& type) const;
    std::vector<Ref<Component>> GetComponents(const TypeInfo& type) const;
    /// These look at the object itself, active or not, and then at its descendants (depth first) or its ancestors.
    Ref<Component> GetComponentInChildren(const TypeInfo& type, bool includeInactive = false) const;
    Ref<Component> GetComponentInParent(const TypeInfo& type, bool includeInactive = false) const;
    std::vector<Ref<Component>> GetComponentsInChildren(const TypeInfo& type, bool includeInactive = false) const;
    std::vector<Ref<Component>> GetComponentsInParent(const TypeInfo& type, bool includeInactive = false) const;

    template <class T>
    Ref<T> GetComponent() const {
        return Narrow<T>(GetComponent(TypeOf<T>()));
    }
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        return Narrow<T>(GetComponentInChildren(TypeOf<T>(), includeInactive));
    }
    template <class T>
    Ref<T> GetComponentInParent(bool includeInactive = false) const {
        return Narrow<T>(GetComponentInParent(TypeOf<T>(), includeInactive));
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        return Narrow<T>(GetComponents(TypeOf<T>()));
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return Narrow<T>(GetComponentsInChildren(TypeOf<T>(), includeInactive));
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInParent(bool includeInactive = false) const {
        return Narrow<T>(GetComponentsInParent(TypeOf<T>(), includeInactive));
    }

    /// Calls `action(Interface&)` for each active and enabled component that implements `Interface`, each call guarded
    /// like a callback. This is how rooms deliver contacts and pointer events. True when there was one.
    template <class Interface, class Call>
    bool Notify(Call action) const {
        bool any = false;
        for (const Ref<Component>& component : std::vector(components_)) {
            auto* listener = dynamic_cast<Interface*>(component.Get());
            if (!listener || !component->IsActiveAndEnabled()) continue;
            any = true;
            Guarded([&] { action(*listener); });
        }
        return any;
    }

    /// Calls the `Message` method of that name on each component that has one, with as many of the arguments as it
    /// takes. A failure is logged. False when the object is inactive or no component has the method.
    bool SendMessage(std::string_view method, std::span<const Value> arguments = {});
    /// The same into the active object of that name; logs an error when nothing receives it.
    static bool SendMessageTo(std::string_view objectName, std::string_view method, const Value& argument);

    /// Scene loads spare this object's whole hierarchy, for as long as its present root is a root.
    void KeepAcrossLoads();

    static void Describe(Type<SceneObject>& type);

protected:
    void TearDown() override;

private:
    friend class Component;
    friend class Transform;
    friend class Scenes;
    friend class ObjectTemplate;
    friend class HierarchyBuilder;

    template <class T>
    static Ref<T> Narrow(const Ref<Component>& component) {
        return Ref<T>::FromAnchor(component.GetAnchor());
    }
    template <class T>
    static std::vector<Ref<T>> Narrow(const std::vector<Ref<Component>>& components) {
        std::vector<Ref<T>> narrowed;
        narrowed.reserve(components.size());
        for (const Ref<Component>& component : components) narrowed.push_back(Narrow<T>(component));
        return narrowed;
    }

    /// Gives a new object its transform and its place, and leaves it asleep until `Wake`.
    void Begin(std::string name, const Ref<Transform>& parent);
    void Wake();
    void Attach(const Ref<Component>& component);
    void ReplaceTransform(const Ref<Transform>& replacement);
    void Detach(Component& component);
    void Link(Transform* parent);
    void Unlink();
    void MoveUnder(Transform* parent);
    void UpdateActivity();
    void SpreadActivity(std::vector<Ref<Component>>& affected);
    static void Synchronize(const std::vector<Ref<Component>>& components);
    void NotifyLoaded();
    void Broadcast(void (Component::*callback)(), bool withDescendants);
    void CollectCreated(std::vector<Ref<Component>>& components, bool withDescendants) const;

    Transform* transform_ = nullptr;
    std::vector<Ref<Component>> components_;
    std::optional<std::list<Ref<SceneObject>>::iterator> rootEntry_;
    /// Keeps the object alive until it is destroyed.
    Ref<SceneObject> self_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool asleep_ = true;
    bool kept_ = false;
};

inline Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}
template <class T>
Ref<T> Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::GetComponentInParent(bool includeInactive) const {
    return owner_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace Vessa
