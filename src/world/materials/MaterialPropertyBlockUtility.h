#pragma once

#include "engine/Vocabulary.h"
#include "engine/render/ShaderValues.h"

/// One property block for each instance id, so that all who change a renderer's values add to the same one. They apply
/// it to the renderer themselves.
class MaterialPropertyBlockUtility {
public:
    /// An empty one is made when the id has none.
    static Ref<MaterialPropertyBlock> GetBlock(int instanceID);
    /// An empty handle is ignored.
    static void SetBlock(int instanceID, const Ref<MaterialPropertyBlock>& block);
    static void DeleteBlock(int instanceID);
};
