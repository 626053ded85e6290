/*
 * Runs the life of a scene object: creation, its place in the hierarchy, activity, components,
 * messages and teardown. `Begin` gives it a transform and links it under a parent or into the root
 * list; `Wake` then lets it become active. A change of activity first spreads through the subtree,
 * collecting the affected components, and only then are their callbacks brought in line. Callbacks
 * may destroy objects or change lists, so the loops that make them mostly walk copied handles and
 * check each before use.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/reflect/Messages.h"
#include "engine/scene/ComponentSchedule.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scenes.h"

namespace Vessa {
namespace {

/// Searches from the back, where the newest are and where a teardown begins.
template <class T>
void EraseLast(std::vector<Ref<T>>& handles, const T& object) {
    const auto found = std::find_if(handles.rbegin(), handles.rend(),
                                    [&](const Ref<T>& handle) { return handle.GetAnchor() == &object.GetAnchor(); });
    // The base of a reverse iterator lies one element further on, hence the step before
    // converting. An object that is not in the list is ignored, so a repeated removal does no
    // harm.
    if (found != handles.rend()) handles.erase(std::next(found).base());
}

}  // namespace

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<Transform>& parent) {
    Ref<SceneObject> object = New<SceneObject>();
    object->Begin(std::move(name), parent);
    object->Wake();
    return object;
}

// The transform becomes the first component and must stay there: `ReplaceTransform` writes to the
// front and `TearDown` spares the front until last. The parent is checked before the object is
// linked anywhere.
void SceneObject::Begin(std::string name, const Ref<Transform>& parent) {
    SetName(std::move(name));
    const Ref<Transform> transform = New<Transform>();
    transform->owner_ = this;
    // Counts as started, so the schedule lists it without queueing it for an `OnStart`.
    transform->started_ = true;
    transform_ = transform.Get();
    components_.emplace_back(transform);
    if (parent) {
        transform->CheckNewParent(*parent);
        layer_ = parent->Owner().layer_;
    }
    self_ = this;
    Link(parent.Get());
}

void SceneObject::Wake() {
    asleep_ = false;
    UpdateActivity();
    if (transform_->parent_) transform_->parent_->Owner().Broadcast(&Component::OnChildrenChanged, false);
}

void SceneObject::Link(Transform* parent) {
    // Set before `IsTemplate` is asked, because that looks at the root of the hierarchy.
    transform_->parent_ = parent;
    if (parent) {
        parent->children_.emplace_back(transform_);
    } else if (!IsTemplate()) {
        // The place in the list is remembered, so `Unlink` can erase the entry without a search.
        rootEntry_ = Scenes::RootList().emplace(Scenes::RootList().end(), this);
    }
}

// Both links are cleared as they are used, so a second call finds nothing to do. `TearDown` counts
// on this for children.
void SceneObject::Unlink() {
    if (Transform* parent = std::exchange(transform_->parent_, nullptr)) EraseLast(parent->children_, *transform_);
    if (rootEntry_) Scenes::RootList().erase(*std::exchange(rootEntry_, std::nullopt));
}

// The flag is worked out before `Unlink`, while the old root can still be reached. Under a new
// parent it becomes false, since the flag of the root is the one that counts.
void SceneObject::MoveUnder(Transform* parent) {
    // An object that leaves a kept hierarchy to become a root is still kept.
    kept_ = !parent && transform_->Root().Owner().kept_;
    Unlink();
    Link(parent);
    transform_->MarkMoved();
}

bool SceneObject::IsTemplate() const {
    return dynamic_cast<const ObjectTemplate*>(&transform_->Root().Owner()) != nullptr;
}

void SceneObject::KeepAcrossLoads() {
    transform_->Root().Owner().kept_ = true;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount) ThrowOutOfRange(layer, Layers::kCount);
    if (std::exchange(layer_, layer) == layer) return;
    // A new layer is reported as a move to the components that watch the transform. Children keep
    // their own layer.
    for (const Ref<Component>& component : components_) {
        if (component->watchesTransform_) component->OnTransformMoved();
    }
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(activeSelf_, active) != active) UpdateActivity();
}

// The whole subtree has its new state before the first callback sees any of it.
void SceneObject::UpdateActivity() {
    std::vector<Ref<Component>> affected;
    SpreadActivity(affected);
    Synchronize(affected);
}

void SceneObject::Synchronize(const std::vector<Ref<Component>>& components) {
    for (const Ref<Component>& component : components) {
        if (component) component->Synchronize();
    }
}

// Stops at an object whose state stays the same, since nothing below it can change either: a child
// with `activeSelf_` false stays inactive when its parent wakes. The new state is stored before
// the children are visited, because they read it from their parent.
void SceneObject::SpreadActivity(std::vector<Ref<Component>>& affected) {
    const Transform* parent = transform_->parent_;
    const bool active = activeSelf_ && !asleep_ && (!parent || parent->Owner().activeInHierarchy_);
    if (std::exchange(activeInHierarchy_, active) == active) return;
    affected.insert(affected.end(), components_.begin(), components_.end());
    for (const Ref<Transform>& child : transform_->children_) child->Owner().SpreadActivity(affected);
}

Ref<Component> SceneObject::AddComponent(const TypeInfo& type) {
    if (!type.IsA(TypeOf<Component>())) throw Error(type.Name() + " is not a component");
    // An object has exactly one transform, so a request for a type it already satisfies returns
    // the present one.
    if (type.IsA(TypeOf<Transform>()) && transform_->GetType().IsA(type)) return transform_;
    auto component = FromValue<Ref<Component>>(type.Create());
    Attach(component);
    return component;
}

Ref<Component> SceneObject::GetOrAddComponent(const TypeInfo& type) {
    const Ref<Component> found = GetComponent(type);
    return found ? found : AddComponent(type);
}

void SceneObject::Attach(const Ref<Component>& component) {
    // Required components come first, so they are there when `OnAttached` runs. Adding them can
    // run callbacks that destroy this object, which is why the check for that follows.
    for (const TypeInfo* required : component->GetType().RequiredComponents()) GetOrAddComponent(*required);
    if (IsBeingDestroyed()) throw Error(Format("{0} is being destroyed", Name()));
    Component& added = *component;
    added.owner_ = this;
    if (const Ref<Transform> transform = Cast<Transform>(component)) {
        ReplaceTransform(transform);
    } else {
        components_.push_back(component);
    }
    // An exception here is caught, and the component stays attached.
    Guarded([&] { added.OnAttached(); });
    added.Synchronize();
}

void SceneObject::ReplaceTransform(const Ref<Transform>& replacement) {
    if (&transform_->GetType() != &TypeOf<Transform>()) {
        throw Error(Format("{0} already has a {1}", Name(), transform_->GetType().Name()));
    }
    // This handle keeps the old transform alive after the parent's list and `components_` have let
    // go of it.
    const Ref<Transform> old = transform_;
    old->MarkMoved();
    replacement->localPosition_ = old->localPosition_;
    replacement->localRotation_ = old->localRotation_;
    replacement->localScale_ = old->localScale_;
    replacement->parent_ = old->parent_;
    replacement->children_.swap(old->children_);
    for (const Ref<Transform>& child : replacement->children_) child->parent_ = replacement.Get();
    // The entry is overwritten in place, so the object keeps its position among its siblings.
    if (old->parent_) *std::find(old->parent_->children_.rbegin(), old->parent_->children_.rend(), old) = replacement;
    components_.front() = replacement;
    transform_ = replacement.Get();

    // The schedule may still point to the old transform, so it has to leave before it is retired.
    ComponentSchedule::Leave(*old);
    old->StopAllSequences();
    old->Retire();
    replacement->OnReparented();
}

void SceneObject::Detach(Component& component) {
    EraseLast(components_, component);
}

// The order matters: the subtree is deactivated, then gets its `OnDestroy` calls, then children,
// components and finally the transform go. The parent is fetched at the start because `Unlink`
// clears the link to it, and is told at the end.
void SceneObject::TearDown() {
    const Ref<SceneObject> parent = transform_->parent_ ? &transform_->parent_->Owner() : nullptr;
    asleep_ = true;
    UpdateActivity();

    // Every OnDestroy in the subtree runs while all of the subtree can still be reached.
    std::vector<Ref<Component>> created;
    CollectCreated(created, true);
    for (const Ref<Component>& component : created) {
        // Clearing `created_` first means that a nested teardown cannot call `OnDestroy` a second
        // time.
        if (component && std::exchange(component->created_, false)) Guarded([&] { component->OnDestroy(); });
    }

    // Each round must remove a child or the loop would not end. A child already being torn down
    // may still be in the list after `DestroyImmediate`, so it is unlinked explicitly.
    while (!transform_->children_.empty()) {
        SceneObject& child = transform_->children_.back()->Owner();
        DestroyImmediate(child);
        child.Unlink();  // Its own teardown may be further up the stack.
    }
    const std::vector<Ref<Component>> components = components_;
    // Newest first, stopping before the front: of three components, numbers 2 and 1 go here, and
    // 0, the transform, stays because `Unlink` still needs it.
    for (auto component = components.rbegin(); component + 1 != components.rend(); ++component)
        DestroyImmediate(*component);
    Unlink();
    DestroyImmediate(transform_);
    self_ = nullptr;
    if (parent) parent->Broadcast(&Component::OnChildrenChanged, false);
}

void SceneObject::CollectCreated(std::vector<Ref<Component>>& components, bool withDescendants) const {
    std::ranges::copy_if(components_, std::back_inserter(components), [](const auto& one) { return one->created_; });
    if (!withDescendants) return;
    for (const Ref<Transform>& child : transform_->children_) child->Owner().CollectCreated(components, true);
}

// The receivers are gathered before the first call, so a callback may add or remove components.
// Each is checked again, as an earlier callback may have destroyed it or deactivated its object.
void SceneObject::Broadcast(void (Component::*callback)(), bool withDescendants) {
    if (!activeInHierarchy_) return;
    std::vector<Ref<Component>> components;
    CollectCreated(components, withDescendants);
    for (const Ref<Component>& component : components) {
        if (component && component->Owner().activeInHierarchy_) Guarded([&] { (*component.*callback)(); });
    }
}

void SceneObject::NotifyLoaded() {
    for (const Ref<Component>& component : GetComponentsInChildren(TypeOf<Component>(), true)) {
        if (component) Guarded([&] { component->OnLoaded(); });
    }
}

// Offers the message to every component rather than stopping at the first that takes it. An
// inactive object receives nothing.
bool SceneObject::SendMessage(std::string_view method, std::span<const Value> arguments) {
    if (!activeInHierarchy_) return false;
    bool received = false;
    for (const Ref<Component>& component : std::vector(components_)) {
        if (!component) continue;
        // A method that throws was found and called, so the message still counts as received.
        if (!Guarded([&] { received |= CallByName(*component, method, arguments); })) received = true;
    }
    return received;
}

bool SceneObject::SendMessageTo(std::string_view objectName, std::string_view method, const Value& argument) {
    // A root comes first, so that no namesake deep in the content can take the host's messages.
    Ref<SceneObject> object = Find("/" + std::string(objectName));
    if (!object) object = Find(objectName);
    if (object && object->SendMessage(method, {&argument, 1})) return true;
    Log::Error(Format(object ? "Message {0}: the object {1} has no such method" : "Message {0}: there is no object {1}",
                      method, objectName));
    return false;
}

}  // namespace Vessa
