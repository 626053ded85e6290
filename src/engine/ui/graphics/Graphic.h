#pragma once

#include "engine/ui/canvas/Masks.h"
#include "engine/ui/canvas/UiMesh.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace Vessa {

class Material;
class Texture;

/// Something that a canvas draws and the pointer can hit; by itself, a rectangle of one colour. An object shows one
/// graphic. Its mesh is rebuilt before the next frame is drawn, and only after something has marked it dirty.
class Graphic : public LayoutComponent, public IClippable {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color);

    /// The default material unless another was set.
    Ref<Material> GetMaterial() const { return material_ ? material_ : DefaultMaterial(); }
    void SetMaterial(const Ref<Material>& material);
    static Ref<Material> DefaultMaterial();
    /// Drawn as "_MainTex"; when it is empty, the material's own is.
    virtual Ref<Texture> MainTexture() const { return nullptr; }

    bool IsMaskable() const { return maskable_; }
    void SetMaskable(bool maskable);

    /// Multiplies the colours without rebuilding the mesh. The controls show their states with it.
    Color Tint() const { return tint_; }
    /// Over that many seconds of unscaled time; at once on an inactive object.
    void FadeTint(Color tint, float seconds);
    void FadeTintAlpha(float alpha, float seconds) { FadeTint(tint_.WithAlpha(alpha), seconds); }

    virtual void SetVerticesDirty();
    /// The material or the texture is another one. Changes within a material need no notice.
    virtual void SetMaterialDirty();
    void SetAllDirty();

    /// As last built, with the object's mesh effects applied.
    const UiMesh& BuiltMesh() const { return mesh_; }
    /// The box around the built mesh.
    const Bounds& MeshBounds() const { return meshBounds_; }
    /// Builds the dirty meshes; the canvases call this once a frame. False when there were none.
    static bool RebuildDirty();

    /// Whether the canvas moves the graphic's origin onto a whole pixel.
    virtual bool SnapsToPixels() const { return false; }
    /// The rectangle of a mask that it is registered with.
    const std::optional<Rect>& RegisteredClip() const { return registeredClip_; }
    void SetClipRect(const Rect& rect, bool valid) override;
    void ClearClipRect() override;
    void OnRectChanged() override { SetVerticesDirty(); }

    bool raycastTarget = true;

    static void Describe(Type<Graphic>& type);

protected:
    /// Fills the empty mesh, in the object's own space.
    virtual void OnPopulateMesh(UiMesh& mesh);

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnTransformMoved() override { Redraw(); }

    template <class T>
    void ChangeMesh(T& member, const std::type_identity_t<T>& value) {
        if (Change(member, value)) SetVerticesDirty();
    }
    template <class T>
    void ChangeAll(T& member, const std::type_identity_t<T>& value) {
        if (Change(member, value)) SetAllDirty();
    }

private:
    friend class CanvasBatcher;

    void Redraw();
    void RebuildMesh();
    void SetTint(Color tint);
    Sequence FadeTintSteps(Color to, float seconds);

    UiMesh mesh_;
    Bounds meshBounds_;
    Color color_ = Color::white;
    Color tint_ = Color::white;
    Ref<Material> material_;
    Ref<SequenceRun> fade_;
    std::optional<Rect> registeredClip_;
    /// The canvas that drew it last, which it may have left since.
    Weak<Canvas> drawnBy_;
    bool maskable_ = true;
    bool verticesDirty_ = false;
};

/// Rewrites the mesh of its object's graphic whenever that is rebuilt. Enabled effects run in component order.
class MeshEffect : public UiComponent {
public:
    virtual void ModifyMesh(UiMesh& mesh) = 0;

    /// Empty when the object has none.
    Ref<Graphic> GetGraphic() const { return GetComponent<Graphic>(); }
    /// Call it when a setting changes.
    void SetVerticesDirty() const;

protected:
    void OnEnable() override { SetVerticesDirty(); }
    void OnDisable() override { SetVerticesDirty(); }
};

}  // namespace Vessa
