/*
 * Copies a hierarchy in two passes. `CopyStructure` first makes the objects and components and
 * notes in `counterparts_` which copy stands for which original; `CopyValues` then fills the
 * stored members, and `CopyValue` uses those notes to lead references into the copy. The copy
 * sleeps throughout, and `WakeTogether` activates it once the values are in place.
 */
#include "engine/scene/HierarchyBuilder.h"

#include <algorithm>

#include "engine/base/Immortal.h"
#include "engine/base/ScopeExit.h"

namespace Vessa {
namespace {

struct StoredMemberCache : std::unordered_map<const TypeInfo*, std::vector<const Member*>> {};

}  // namespace

// The list is filtered once per type and kept. The returned reference stays valid while other
// types are added, which `CopyMembers` needs because it recurses in the middle of its loop.
const std::vector<const Member*>& HierarchyBuilder::StoredMembers(const TypeInfo& type) {
    const auto [entry, isNew] = Immortal<StoredMemberCache>().try_emplace(&type);
    if (isNew) {
        entry->second = type.Members();
        std::erase_if(entry->second, [](const Member* member) {
            return member->IsMethod() || member->isStatic || !member->Allows(Stored);
        });
    }
    return entry->second;
}

Ref<Component> HierarchyBuilder::Claim(SceneObject& object, const TypeInfo& type,
                                       std::vector<Ref<Component>>& claimed) {
    for (const Ref<Component>& component : object.Components()) {
        // With two components of one type on the original, the first is in `claimed` when the
        // second is looked up, so the second gets a twin of its own. A derived type does not count
        // as a match.
        if (&component->GetType() == &type && std::ranges::find(claimed, component) == claimed.end()) {
            return claimed.emplace_back(component);
        }
    }
    return claimed.emplace_back(object.AddComponent(type));
}

Ref<SceneObject> HierarchyBuilder::CopyAsleep(SceneObject& original, const Ref<Transform>& parent) {
    // Built as a root and moved afterwards, since the parent may lie inside the original.
    Ref<SceneObject> copy = New<SceneObject>();
    copy->Begin(original.Name() + "(Clone)", nullptr);
    Ref<SceneObject> unfinished = copy;
    // Runs on every way out. If a step throws, the half-built copy is destroyed; on success
    // `unfinished` has been emptied by then.
    const ScopeExit discard([&] { DestroyImmediate(unfinished); });
    HierarchyBuilder builder;
    builder.CopyStructure(original, *copy);
    copy->GetTransform().SetParent(parent, false);
    builder.CopyValues();
    copy->NotifyLoaded();
    unfinished = nullptr;
    return copy;
}

std::vector<Ref<SceneObject>> HierarchyBuilder::CopyChildrenAsleep(SceneObject& scene) {
    std::vector<Ref<SceneObject>> unfinished;
    const ScopeExit discard([&] { std::ranges::for_each(unfinished, DestroyImmediate); });
    // One builder serves all the children, so a reference from one root to another leads to the
    // other's copy.
    HierarchyBuilder builder;
    for (const Ref<Transform>& child : scene.GetTransform().Children()) {
        SceneObject& copy = *unfinished.emplace_back(New<SceneObject>());
        copy.Begin(child->Name(), nullptr);
        builder.CopyStructure(child->Owner(), copy);
    }
    builder.CopyValues();
    for (const Ref<SceneObject>& copy : unfinished) copy->NotifyLoaded();
    // The exchange moves the copies into the result and leaves the exit handler an empty list.
    return std::exchange(unfinished, {});
}

void HierarchyBuilder::WakeTogether(std::span<const Ref<SceneObject>> objects) {
    // Every object can be found before the first component is created.
    std::vector<Ref<Component>> affected;
    for (const Ref<SceneObject>& object : objects) {
        if (!object) continue;
        object->asleep_ = false;
        object->SpreadActivity(affected);
    }
    SceneObject::Synchronize(affected);
    // The callbacks just run may have destroyed some of the objects, so the handles are checked
    // again. `Wake` then also tells a parent about its new child.
    for (const Ref<SceneObject>& object : objects) {
        if (object) object->Wake();
    }
}

void HierarchyBuilder::CopyInto(SceneObject& original, SceneObject& copy) {
    CopyStructure(original, copy);
    CopyValues();
}

// Flags are written directly, without callbacks, which relies on the copy being inactive. The pair
// is noted before the children are visited.
void HierarchyBuilder::CopyStructure(SceneObject& original, SceneObject& copy) {
    counterparts_[&original] = copy;
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.activeSelf_ = original.activeSelf_;
    const Transform& pose = original.GetTransform();
    copy.GetTransform().SetLocalPosition(pose.LocalPosition());
    copy.GetTransform().SetLocalRotation(pose.LocalRotation());
    copy.GetTransform().SetLocalScale(pose.LocalScale());

    std::vector<Ref<Component>> claimed;
    for (const Ref<Component>& component : original.Components()) {
        // A class that was never registered is a run-time helper of whatever added it.
        if (!component->GetType().CanCreate()) continue;
        const Ref<Component> twin = Claim(copy, component->GetType(), claimed);
        counterparts_[component.Get()] = twin;
        components_.emplace_back(component, twin);
    }
    // `Create` wakes each child, but a child is active only under an active parent, and the root
    // above is still asleep. So nothing below it runs yet.
    for (const Ref<Transform>& child : pose.Children()) {
        CopyStructure(child->Owner(), *SceneObject::Create(child->Name(), copy.GetTransform()));
    }
}

void HierarchyBuilder::CopyValues() {
    // Runs after the whole structure exists: a member of the first component may refer to the last
    // object, whose counterpart must be known by then.
    for (const auto& [original, copy] : std::exchange(components_, {}))
        CopyMembers(original->GetType(), *original, *copy);
}

void HierarchyBuilder::CopyMembers(const TypeInfo& type, Target from, Target to) {
    for (const Member* member : StoredMembers(type)) {
        const Value value = member->Get(from);
        // A read-only member cannot be given a new value. If it holds an object, that object's
        // members are copied into the one the copy already has; other read-only values are
        // skipped.
        if (member->IsWritable()) {
            member->Set(to, CopyValue(value, *member->shape));
        } else if (Shared* embedded = value.FindObject()) {
            CopyMembers(embedded->GetType(), *embedded, Target::Of(member->Get(to)));
        }
    }
}

Ref<Shared> HierarchyBuilder::CopyRecord(Shared& original) {
    auto copy = FromValue<Ref<Shared>>(original.GetType().Create());
    // Noted before the members are copied, so a record that refers back to itself, directly or
    // through others, gets this copy instead of recursing without end.
    counterparts_[&original] = copy;
    CopyMembers(original.GetType(), original, *copy);
    return copy;
}

Value HierarchyBuilder::CopyValue(const Value& value, const Shape& shape) {
    Shared* object = value.FindObject();
    // A value that holds no object is passed on as it is, except that a reference to something
    // destroyed becomes an empty value.
    if (!object) return value.IsDestroyed() ? Value() : value;
    if (const auto known = counterparts_.find(object); known != counterparts_.end()) return known->second;

    if (shape.kind == Shape::Kind::List || shape.kind == Shape::Kind::Map) {
        const auto copy = New<TableCopy>();
        for (const auto& [key, item] : value.Find<Table>()->Entries()) {
            if (shape.key) {
                copy->entries.push_back({CopyValue(key, *shape.key), CopyValue(item, *shape.element)});
            } else {
                copy->items.push_back(CopyValue(item, *shape.element));
            }
        }
        return copy;
    }
    if (const Ref<Box> box = value.Find<Box>()) {
        // The members are copied once more after the box itself, so that references inside it also
        // lead into the copy.
        Value copy = box->Copy();
        CopyMembers(box->ContentType(), Target::Of(value), Target::Of(copy));
        return copy;
    }
    // Assets and outside objects are shared; a plain record belongs to its holder.
    const TypeInfo& type = object->GetType();
    // A record is copied only if its type is no `Object`, can be created and has a stored member;
    // otherwise both sides share it.
    const bool isRecord = !type.IsA(TypeOf<Object>()) && type.CanCreate() && !StoredMembers(type).empty();
    return isRecord ? Value(CopyRecord(*object)) : value;
}

}  // namespace Vessa
