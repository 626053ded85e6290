/*
 * Fits canvas scaling and rectangles to the shape of the screen or of a texture. The canvas match
 * is chosen on enabling or on a script's call, the screen's shape for an image is read once at
 * creation, and a background is sized again at each change of its rectangle.
 */
#include "ui/layout/Fitters.h"

#include "engine/base/ScopeExit.h"
#include "engine/reflect/Type.h"
#include "engine/render/Texture.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/window/Screen.h"

void CanvasAdapter::OnEnable() {
    canvasScaler->screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    designResolution = canvasScaler->referenceResolution;
    Adapter();
}

void CanvasAdapter::Adapter() {
    const Vector2 screen = Screen::Size();
    if (screen.y <= 0) return;
    // For a 1920x1080 design, 2400x1080 gives 1 and 1024x768 gives 0.
    canvasScaler->matchWidthOrHeight = screen.x / screen.y >= designResolution.x / designResolution.y ? 1 : 0;
}

void CanvasAdapter::Describe(Type<CanvasAdapter>& type) {
    type.Method("Adapter", &CanvasAdapter::Adapter);
}

void AspectImage::OnCreate() {
    oldsize = GetRectTransform().Size();
    aspectRatio = Screen::Size().y / Screen::Size().x;
}

void BagImageFitter::UpdateRect() {
    // `SetSize` below can bring `OnRectChanged` back here; the flag ends that recursion.
    if (!IsActiveAndEnabled() || std::exchange(updating_, true)) return;
    const ScopeExit done([this] { updating_ = false; });

    RectTransform& rect = GetRectTransform();
    const Vector2 parent = rect.ParentRect() ? rect.ParentRect()->Size() : Vector2();
    const Ref<Graphic> graphic = GetComponent<Graphic>();
    const Ref<Texture> texture = graphic ? graphic->MainTexture() : nullptr;
    const float ratio = texture ? texture->Size().x / texture->Size().y : 1;
    // At ratio 2, a 400x300 parent gives 600x300, and an 800x300 one 800x400.
    rect.SetSize(parent.x < parent.y * ratio ? Vector2{parent.y * ratio, parent.y}
                                             : Vector2{parent.x, parent.x / ratio});
}
