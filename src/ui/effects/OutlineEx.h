#pragma once

#include "engine/Vocabulary.h"
#include "engine/ui/graphics/Graphic.h"

/// Outlines a label in its shader. It widens each glyph's quad to make room, and passes the glyph's own rectangle of
/// the font's texture in the second and third texture coordinates.
class OutlineEx : public MeshEffect {
public:
    void ModifyMesh(UiMesh& mesh) override;

    Color OutlineColor = Color::white;
    int OutlineWidth = 0;

    static void Describe(Type<OutlineEx>& type);

private:
    void OnCreate() override { ApplyMaterial(); }
    void OnStart() override { Refresh(); }
    void OnParentChanged() override { Refresh(); }

    /// Keeps the gray state of a `GrayGraphic` beside it, which a refresh would otherwise undo.
    void ApplyMaterial() const;
    void Refresh() const;
};
