#pragma once

#include "engine/Vocabulary.h"
#include "engine/ui/graphics/Graphic.h"

/// Makes its object's graphic write a stencil id in place of colour. An object without one gets a raw image.
class UIMaskGroup : public Component {
public:
    void SetId(int id);

    int StencilID = 1;

    static void Describe(Type<UIMaskGroup>& type);

private:
    void OnCreate() override;

    Ref<Graphic> graphic;
};

/// Gives the renderers below it a stencil id. With one above 0, particles show only where a mask wrote that id.
class UpdateStentil : public Component {
public:
    void SetStentil(int id);

    static void Describe(Type<UpdateStentil>& type);

private:
    void OnDestroy() override;

    int stentilId = 0;
};

/// Lets a rectangle mask reach into a canvas that overrides sorting: to the graphics that are there when it is enabled.
class CanvasOverrideMask : public Component {
private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<RectMask> mask_;
    std::vector<Ref<Graphic>> graphics;
};
