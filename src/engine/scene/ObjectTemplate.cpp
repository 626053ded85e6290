/*
 * Creates and tracks templates, and makes live copies of templates, scene objects and other
 * objects. Each template enters itself in a program-wide list of weak handles, from which
 * `DestroyUnused` and `DestroyAll` work. Both forms of `Instantiate` go through `CopyAndPlace`,
 * which positions the copy while it sleeps, so its components first run at their final place.
 */
#include "engine/scene/ObjectTemplate.h"

#include <algorithm>

#include "engine/base/Immortal.h"
#include "engine/scene/HierarchyBuilder.h"

namespace Vessa {
namespace {

struct Templates : std::vector<Weak<ObjectTemplate>> {};

/// A copy that cannot be placed is destroyed: it would otherwise stay in the scene, asleep for ever.
template <class Place>
Ref<SceneObject> CopyAndPlace(SceneObject& original, const Ref<Transform>& parent, const Place& place) {
    Ref<SceneObject> copy = HierarchyBuilder::CopyAsleep(original, parent);
    try {
        place(copy->GetTransform());
    } catch (const std::exception&) {
        DestroyImmediate(copy);
        throw;
    }
    HierarchyBuilder::WakeTogether({&copy, 1});
    return copy;
}

}  // namespace

Ref<ObjectTemplate> ObjectTemplate::Create(std::string name) {
    Ref<ObjectTemplate> root = New<ObjectTemplate>();
    root->BeginTemplate(std::move(name));
    return root;
}

Ref<SceneAsset> SceneAsset::Create(std::string name) {
    Ref<SceneAsset> scene = New<SceneAsset>();
    scene->BeginTemplate(std::move(name));
    return scene;
}

void ObjectTemplate::BeginTemplate(std::string name) {
    Begin(std::move(name), nullptr);
    Templates& templates = Immortal<Templates>();
    // Expired entries are swept out only when the list is full and about to grow, so most
    // additions cost nothing extra.
    if (templates.size() == templates.capacity())
        std::erase_if(templates, std::mem_fn(&Weak<ObjectTemplate>::HasExpired));
    templates.emplace_back(this);
}

void ObjectTemplate::Seal() {
    // If 4 handles exist at this point, 3 are the template's own. `DestroyUnused` holds one handle
    // itself: at a count of 4 it compares 3 with 3 and destroys the template, at 5 an outside
    // handle keeps it.
    ownHandles_ = GetAnchor().strong - 1;
}

void ObjectTemplate::DestroyUnused() {
    // Walks a copy of the list, so the list itself may change while templates are destroyed.
    for (const Weak<ObjectTemplate>& entry : Templates(Immortal<Templates>())) {
        const Ref<ObjectTemplate> root = entry.Lock();
        if (root && root.GetAnchor()->strong - 1 <= root->ownHandles_) DestroyImmediate(root);
    }
}

void ObjectTemplate::DestroyAll() {
    for (const Weak<ObjectTemplate>& entry : std::exchange(Immortal<Templates>(), {})) DestroyImmediate(entry.Lock());
}

Ref<SceneObject> Instantiate(SceneObject& original, const Ref<Transform>& parent, bool keepWorldPose) {
    if (!keepWorldPose) return CopyAndPlace(original, parent, [](Transform&) {});
    // The copy is made as a root, where local and world pose are the same, and takes the
    // original's world pose. A local scale of 3 under a parent scaled by 2 gives it 6. Only then
    // is it moved under the parent, keeping that pose.
    return CopyAndPlace(original, nullptr, [&](Transform& copy) {
        const Transform& pose = original.GetTransform();
        copy.SetLocalScale(pose.LossyScale());
        copy.SetRotation(pose.Rotation());
        copy.SetPosition(pose.Position());
        copy.SetParent(parent, true);
    });
}

Ref<SceneObject> Instantiate(SceneObject& original, Vector3 position, Quaternion rotation,
                             const Ref<Transform>& parent) {
    return CopyAndPlace(original, parent, [&](Transform& copy) {
        copy.SetRotation(rotation.Normalized());
        copy.SetPosition(position);
    });
}

Ref<Object> Clone(Object& original) {
    if (auto* object = dynamic_cast<SceneObject*>(&original)) return Instantiate(*object);
    if (auto* component = dynamic_cast<Component*>(&original)) {
        const TypeInfo& type = component->GetType();
        const std::vector<Ref<Component>> kin = component->Owner().GetComponents(type);
        // The counterpart is found by position among the components of that type: the second of
        // two has place 1 and yields the second one on the copied object.
        const auto place = std::find(kin.begin(), kin.end(), component) - kin.begin();
        return At(Instantiate(component->Owner())->GetComponents(type), place);
    }
    Ref<Object> copy = Cast<Object>(HierarchyBuilder().CopyRecord(original));
    copy->SetName(original.Name() + "(Clone)");
    return copy;
}

}  // namespace Vessa
