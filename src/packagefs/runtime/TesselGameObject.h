#pragma once

#include "engine/Vocabulary.h"

namespace Tessel {

/// The scene object that carries the library's components. It is made on first use and survives scene loads.
class TesselGameObject {
public:
    static SceneObject& Instance();
    /// Empty while there is none: for code that runs while things are torn down.
    static const Ref<SceneObject>& Existing() { return instance_; }

    /// Adds the component when it is missing.
    template <class T>
    static Ref<T> GetComponent() {
        return Instance().GetOrAddComponent<T>();
    }
    template <class T>
    static void RemoveComponent() {
        if (instance_) DestroyImmediate(instance_->GetComponent<T>());
    }

private:
    static inline Ref<SceneObject> instance_;
};

}  // namespace Tessel
