#pragma once

#include "core/singleton/MonoSingleton.h"

namespace Vessa {
class Material;
}

/// A list of prepared materials, to put on renderers by number.
class MaterialManager : public MonoSingleton<MaterialManager> {
public:
    std::vector<Ref<Material>> MaterialPrefabs;

    /// Raises an `Error` for a number outside the list, or a target without a renderer.
    void SetMaterial(int id, SceneObject& target);
    /// Nothing is cached, but scripts call it.
    void ClearCache() {}

    static void Describe(Type<MaterialManager>& type);

protected:
    void Init() override;
};
