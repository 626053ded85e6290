#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Vessa {

/// Draws a sprite in its object's xy plane, unlit unless it is given another material.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();

    Ref<Sprite> sprite;
    Color color = Color::white;
    bool flipX = false;
    bool flipY = false;

    Bounds GetBounds() const override;

    static void Describe(Type<SpriteRenderer>& type);

private:
    struct Look {
        Rect rect;
        Rect uvRect;
        Color32 color;

        bool operator==(const Look&) const = default;
    };

    Rect FlippedRect() const;
    void AddDraws(DrawList& draws) override;

    Ref<Mesh> quad_;
    Look built_;
    ShaderValues values_;
};

}  // namespace Vessa
