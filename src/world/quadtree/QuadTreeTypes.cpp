/*
 * Registers the streaming component, its model record, the model manager and the template facts
 * with reflection.
 */
#include "world/quadtree/QuadTreeTypes.h"

#include "engine/reflect/Type.h"
#include "world/quadtree/CameraQuadTree.h"
#include "world/quadtree/ObjManager.h"
#include "world/quadtree/Tree.h"

void RegisterQuadTreeTypes() {
    Register<CameraQuadTree::ObjectModels, CameraQuadTree, Vosk::QuadTree::ObjManager, Vosk::QuadTree::ObjPrefabData>();
}
