#pragma once

#include "world/quadtree/Tree.h"

/// Streams a scene's decorative models in and out by what the object "Main Camera" sees. The scene needs an
/// `ObjManager` too.
class CameraQuadTree : public Component {
public:
    struct ObjectModels {
        /// The model's asset path.
        std::string name;
        Vector3 pos;
        /// Euler angles.
        Vector3 ro;

        static void Describe(Type<ObjectModels>& type);
    };

    /// What the tree covers. Models outside it are always loaded.
    Bounds bounds;
    int objCount = 10000;
    float viewRatio = 1;

    /// A second list joins the same tree, and its models count from 0 again.
    void SetSceneModelData(const std::vector<ObjectModels>& sceneModels);

    static void Describe(Type<CameraQuadTree>& type);

private:
    void OnFrame() override;

    std::optional<Vosk::QuadTree::Tree> tree;
    Ref<Camera> m_camera;
};
