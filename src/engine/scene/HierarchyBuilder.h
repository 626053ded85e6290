#pragma once

#include <unordered_map>

#include "engine/reflect/TypeInfo.h"
#include "engine/scene/ObjectTemplate.h"

namespace Vessa {

/// Builds hierarchies while they sleep, so that no component is created before all of them have their values. One
/// builder makes one copy, and remembers which object of the copy stands for which of the original.
class HierarchyBuilder {
public:
    /// A copy that stays inactive until `WakeTogether`.
    static Ref<SceneObject> CopyAsleep(SceneObject& original, const Ref<Transform>& parent);
    /// The same for each child of a scene, as roots.
    static std::vector<Ref<SceneObject>> CopyChildrenAsleep(SceneObject& scene);
    static void WakeTogether(std::span<const Ref<SceneObject>> objects);
    static void NotifyLoaded(SceneObject& root) { root.NotifyLoaded(); }

    /// Gives `copy`, which is new and inactive, all that `original` has but its name.
    void CopyInto(SceneObject& original, SceneObject& copy);
    /// A new object of the same type with the same stored members.
    Ref<Shared> CopyRecord(Shared& original);

    /// The component of exactly that type that nothing has claimed yet, added if need be: a component may be there
    /// already because another requires it.
    static Ref<Component> Claim(SceneObject& object, const TypeInfo& type, std::vector<Ref<Component>>& claimed);
    /// What templates set and clones copy, in order.
    static const std::vector<const Member*>& StoredMembers(const TypeInfo& type);

private:
    void CopyStructure(SceneObject& original, SceneObject& copy);
    void CopyValues();
    void CopyMembers(const TypeInfo& type, Target from, Target to);
    Value CopyValue(const Value& value, const Shape& shape);

    std::unordered_map<const Shared*, Ref<Shared>> counterparts_;
    std::vector<std::pair<Ref<Component>, Ref<Component>>> components_;
};

}  // namespace Vessa
