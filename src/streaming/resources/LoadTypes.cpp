#include "streaming/resources/LoadTypes.h"

namespace Tessel {

void InstantiateInfo::Merge(const InstantiateInfo& other) {
    if (other.active) active = other.active;
    if (other.pos) pos = other.pos;
    if (other.scale) scale = other.scale;
}

void InstantiateInfo::ApplyTo(const Ref<SceneObject>& instance) const {
    // Each step runs the instance's own callbacks, which may destroy it.
    if (instance && active) instance->SetActive(*active);
    if (instance && pos) instance->GetTransform().SetPosition(*pos);
    if (instance && scale) instance->GetTransform().SetLocalScale(*scale);
}

}  // namespace Tessel
