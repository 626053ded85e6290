#pragma once

#include "engine/Vocabulary.h"

/// Marks a scene's root with its id and name, and switches post-processing on when the scene starts.
class SceneData : public Component {
public:
    int openSceneId = -1;
    std::optional<std::string> p_name;
    Ref<SceneObject> heroObject;

    void init(int sceneId, std::optional<std::string> name);

    static void Describe(Type<SceneData>& type);

private:
    void OnStart() override;
};
