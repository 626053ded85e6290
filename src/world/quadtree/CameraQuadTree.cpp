/*
 * Feeds a list of models into a quadtree and, in each frame, has the tree compare its cells with
 * the main camera's view. SetSceneModelData must come first: it finds the camera and creates the
 * tree from the bounds, which later changes to that field no longer affect.
 */
#include "world/quadtree/CameraQuadTree.h"

#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"

void CameraQuadTree::SetSceneModelData(const std::vector<ObjectModels>& sceneModels) {
    m_camera = SceneObject::Find("Main Camera")->GetComponent<Camera>();
    if (!tree) tree.emplace(bounds);
    Log::Info(Format("sceneModels.Count = {0}", sceneModels.size()));
    for (int uid = 0; const ObjectModels& model : sceneModels) {
        // The uid is the place in this list, from 0; scale and size keep their defaults of one.
        tree->InsertObjData({uid++, model.name, model.pos, Quaternion::Euler(model.ro)});
    }
    Log::Info(TypeOf<Vosk::QuadTree::Tree>().Name());
}

void CameraQuadTree::OnFrame() {
    if (!tree) return;
    tree->viewRatio = viewRatio;
    tree->Inside(*m_camera);
}

void CameraQuadTree::ObjectModels::Describe(Type<ObjectModels>& type) {
    type.Constructor<>()
        .Field("name", &ObjectModels::name)
        .Field("pos", &ObjectModels::pos)
        .Field("ro", &ObjectModels::ro);
}

void CameraQuadTree::Describe(Type<CameraQuadTree>& type) {
    type.Field("bounds", &CameraQuadTree::bounds, Stored | Script)
        .Field("objCount", &CameraQuadTree::objCount, Stored | Script)
        .Field("viewRatio", &CameraQuadTree::viewRatio, Stored | Script)
        .Method("SetSceneModelData", &CameraQuadTree::SetSceneModelData);
}
