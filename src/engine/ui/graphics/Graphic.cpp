/*
 * Keeps a graphic's mesh and appearance up to date with two kinds of change. Those that alter
 * vertices put the graphic in a shared list, which RebuildDirty empties by filling each mesh,
 * running the effects and checking the result. Those that alter only how the mesh is drawn, such
 * as tint, clip or material, go straight to Redraw, which invalidates the canvas that drew it
 * last.
 */
#include "engine/ui/graphics/Graphic.h"

#include <algorithm>

#include "engine/base/Immortal.h"
#include "engine/frame/Time.h"
#include "engine/object/BuiltinAssets.h"
#include "engine/reflect/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasSystem.h"

namespace Vessa {
namespace {

// The one waiting list for all graphics; verticesDirty_ keeps a graphic from being added twice.
struct DirtyGraphics : std::vector<Ref<Graphic>> {};

// Whole triangles, indices within the vertices and finite positions: with 4 vertices, index 4
// fails.
bool IsSound(const UiMesh& mesh) {
    return mesh.indices.size() % 3 == 0 &&
           std::ranges::all_of(mesh.indices, [&](std::uint32_t index) { return index < mesh.vertices.size(); }) &&
           std::ranges::all_of(mesh.vertices, [](const UiVertex& vertex) { return vertex.position.IsFinite(); });
}

Bounds BoundsOf(const UiMesh& mesh) {
    if (mesh.vertices.empty()) return {};
    // Starts from a vertex, not from zero, so that a mesh lying between 100 and 200 does not get a
    // box reaching back to the origin.
    Vector3 min = mesh.vertices.front().position, max = min;
    for (const UiVertex& vertex : mesh.vertices) {
        min = Min(min, vertex.position);
        max = Max(max, vertex.position);
    }
    return Bounds::MinMax(min, max);
}

}  // namespace

void Graphic::SetColor(Color color) {
    // The colour is written into the vertices, so unlike the tint it needs a new mesh.
    ChangeMesh(color_, color);
}

void Graphic::SetMaterial(const Ref<Material>& material) {
    if (Change(material_, material)) SetMaterialDirty();
}

Ref<Material> Graphic::DefaultMaterial() {
    return BuiltinAssets::Load<Material>("UiMaterial");
}

void Graphic::SetMaskable(bool maskable) {
    if (Change(maskable_, maskable)) Redraw();
}

void Graphic::FadeTint(Color tint, float seconds) {
    // An earlier fade has to end first, or both would write the tint each frame.
    StopSequence(fade_);
    if (seconds > 0 && IsActiveAndEnabled() && Owner().IsActiveInHierarchy() && tint != tint_) {
        fade_ = StartSequence(FadeTintSteps(tint, seconds));
    } else {
        SetTint(tint);
    }
}

Sequence Graphic::FadeTintSteps(Color to, float seconds) {
    const Color from = tint_;
    // Starts with the current frame's delta, so the first step already shows. At 0.04 s a frame, a
    // fade of 0.1 s sets 40%, then 80%, then the exact target after the loop.
    for (float time = Time::UnscaledDelta(); time < seconds; time += Time::UnscaledDelta()) {
        SetTint(Math::Lerp(from, to, time / seconds));
        co_await NextFrame();
    }
    SetTint(to);
}

void Graphic::SetTint(Color tint) {
    if (Change(tint_, tint)) Redraw();
}

void Graphic::SetVerticesDirty() {
    // Disabled graphics are not queued; OnEnable marks everything dirty, which picks up what
    // changed meanwhile.
    if (!IsActiveAndEnabled() || std::exchange(verticesDirty_, true)) return;
    Immortal<DirtyGraphics>().emplace_back(this);
    CanvasSystem::Start();
}

void Graphic::SetMaterialDirty() {
    Redraw();
}

void Graphic::SetAllDirty() {
    if (!IsActiveAndEnabled()) return;
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

bool Graphic::RebuildDirty() {
    // The list is taken out first, so a graphic marked during the rebuild joins a new list and
    // waits for the next call.
    const std::vector<Ref<Graphic>> dirty = std::exchange(Immortal<DirtyGraphics>(), {});
    for (const Ref<Graphic>& graphic : dirty) {
        if (graphic) graphic->RebuildMesh();
    }
    return !dirty.empty();
}

void Graphic::RebuildMesh() {
    verticesDirty_ = false;
    if (!IsActiveAndEnabled()) return;
    mesh_.Clear();
    Guarded([&] { OnPopulateMesh(mesh_); });
    Owner().Notify<MeshEffect>([&](MeshEffect& effect) { effect.ModifyMesh(mesh_); });
    // Checked after the effects, since they can spoil a mesh too. An unsound mesh is emptied, so
    // the graphic shows nothing.
    if (!IsSound(mesh_)) mesh_.Clear();
    meshBounds_ = BoundsOf(mesh_);
    Redraw();
}

void Graphic::OnPopulateMesh(UiMesh& mesh) {
    mesh.AddQuad(GetRectTransform().GetRect(), {0, 0, 1, 1}, Color32::From(color_));
}

void Graphic::SetClipRect(const Rect& rect, bool /*valid*/) {
    if (Change(registeredClip_, rect)) Redraw();
}

void Graphic::ClearClipRect() {
    if (Change(registeredClip_, std::nullopt)) Redraw();
}

void Graphic::Redraw() {
    if (const Ref<Canvas> canvas = drawnBy_.Lock()) canvas->Invalidate();
}

void Graphic::OnEnable() {
    TakeRole(&RectTransform::Roles::graphic);
    WatchTransform();
    // Redraw may not reach this canvas, as the graphic may not have been drawn by it yet.
    Canvas::Invalidate(GetTransform());
    SetAllDirty();
}

void Graphic::OnDisable() {
    LeaveRole(&RectTransform::Roles::graphic);
    Redraw();
    SetLayoutDirty();
}

void Graphic::OnParentChanged() {
    if (!IsActiveAndEnabled()) return;
    // The canvas that drew it last is told first, then the one it now belongs to.
    Redraw();
    Canvas::Invalidate(GetTransform());
    SetLayoutDirty();
    OnCanvasChanged();
}

void Graphic::Describe(Type<Graphic>& type) {
    using Self = Graphic;
    // Setters mark what they change as dirty. The tint has only a getter here and changes through
    // FadeTint.
    type.Requires<RectTransform>()
        .Property("color", &Self::GetColor, &Self::SetColor, Stored | Script)
        .Property("material", &Self::GetMaterial, &Self::SetMaterial, Stored | Script)
        .Property("maskable", &Self::IsMaskable, &Self::SetMaskable, Stored | Script)
        .Field("raycastTarget", &Self::raycastTarget, Stored | Script)
        .Property("mainTexture", &Self::MainTexture)
        .Property("defaultMaterial", &Self::DefaultMaterial)
        .Property("tint", &Self::Tint)
        .Method("FadeTint", &Self::FadeTint)
        .Method("FadeTintAlpha", &Self::FadeTintAlpha)
        .Method("SetAllDirty", &Self::SetAllDirty);
}

void MeshEffect::SetVerticesDirty() const {
    // Effects rewrite a finished mesh, so a changed setting means filling it again from the start.
    if (const Ref<Graphic> graphic = GetGraphic()) graphic->SetVerticesDirty();
}

}  // namespace Vessa
