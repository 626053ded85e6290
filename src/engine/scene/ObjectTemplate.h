#pragma once

#include "engine/scene/SceneObject.h"

namespace Vessa {

/// The root of a hierarchy that is only there to be copied. It can be inspected and changed like any scene object, but
/// it is never active and its components are never created. docs/templates.md has the JSON form.
class ObjectTemplate : public SceneObject {
public:
    /// An empty template, for code to fill: `SceneObject::Create(name, root->GetTransform())`.
    static Ref<ObjectTemplate> Create(std::string name);

    /// Call when it is filled: the handles that exist besides the caller's one count as its own references to itself.
    void Seal();

    /// Destroys the sealed templates that no handle outside them refers to.
    static void DestroyUnused();
    static void DestroyAll();

protected:
    void BeginTemplate(std::string name);

private:
    std::uint32_t ownHandles_ = 0;
};

/// A scene: each child becomes a root when `Scenes::Load` copies it.
class SceneAsset : public ObjectTemplate {
public:
    static Ref<SceneAsset> Create(std::string name);
};

/// A copy of a template or of a live object, named "<name>(Clone)". Stored members are copied, and references into the
/// original's hierarchy lead into the copy's. No component is created before all of them have their values.
Ref<SceneObject> Instantiate(SceneObject& original, const Ref<Transform>& parent = nullptr, bool keepWorldPose = false);
Ref<SceneObject> Instantiate(SceneObject& original, Vector3 position, Quaternion rotation,
                             const Ref<Transform>& parent = nullptr);

/// A scene object as above; for a component, its counterpart in a copy of its object; for any other object, a new one
/// with the same stored members.
Ref<Object> Clone(Object& original);

}  // namespace Vessa
