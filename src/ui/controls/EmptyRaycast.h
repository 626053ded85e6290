#pragma once

#include "engine/Vocabulary.h"
#include "engine/ui/graphics/Graphic.h"

/// Draws nothing, and takes the pointer within its rectangle.
class EmptyRaycast : public Graphic {
private:
    void OnPopulateMesh(UiMesh&) override {}
};

/// The same, and it never builds a mesh at all.
class NoDrawingRayCast : public Graphic {
public:
    void SetVerticesDirty() override {}
    void SetMaterialDirty() override {}
};
