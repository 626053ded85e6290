#pragma once

#include "engine/Vocabulary.h"

/// Named scene objects that survive scene loads.
class GameObjectSingle {
public:
    /// Makes the object when it is missing or was destroyed.
    static Ref<SceneObject> GetGameObject(const std::string& key);
};
