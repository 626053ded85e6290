/*
 * Makes each frame's picture and shows it in the window. DrawFrame draws the base cameras, screen
 * cameras together with their overlay cameras, and then lays the overlay list on top; Present
 * passes the result to the window. All of it shares one Pipeline, whose isDrawing flag keeps one
 * drawing from starting inside another. Textures carry the number of the frame they were last
 * drawn in, by which CatchUp skips those that are up to date.
 */
#include "engine/pipeline/RenderPipeline.h"

#include <algorithm>

#include "engine/base/Immortal.h"
#include "engine/base/ScopeExit.h"
#include "engine/frame/FrameLoop.h"
#include "engine/frame/Time.h"
#include "engine/gpu/Gpu.h"
#include "engine/gpu/GpuTexture.h"
#include "engine/pipeline/ForwardRenderer.h"
#include "engine/window/Screen.h"
#include "engine/window/Window.h"

namespace Vessa {
namespace {

/// How far in front of the screen and behind it the overlay may lie.
constexpr float kOverlayDepth = 1e5f;

struct Pipeline {
    std::unique_ptr<ForwardRenderer> renderer = std::make_unique<ForwardRenderer>();
    Ref<RenderTexture> screen;
    DrawList overlay;
    bool isContinuous = false;
    bool hasSystem = false;
    bool isDrawing = false;
};

Pipeline& State() {
    return Immortal<Pipeline>();
}

// Keep the result in a named variable, or the flag is cleared at once. A nested call throws before
// it has a ScopeExit, so the outer drawing's flag stays set.
auto BeginDrawing() {
    if (std::exchange(State().isDrawing, true)) throw Error("A picture cannot be drawn while another is being made");
    return ScopeExit([] { State().isDrawing = false; });
}

bool IsOverlay(const Camera& camera) {
    const auto data = camera.GetComponent<CameraData>();
    return data && data->renderType == CameraRenderType::Overlay && !camera.targetTexture;
}

std::vector<Ref<Camera>> BaseCameras() {
    std::vector<Ref<Camera>> cameras = Camera::All();
    std::erase_if(cameras, [](const Ref<Camera>& camera) { return IsOverlay(*camera); });
    // False sorts before true, so a texture camera of depth 5 comes before a screen camera of
    // depth -1, which can then use its picture. NaN counts as 0, since it would break the ordering
    // that the sort relies on.
    std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) {
        return std::pair(!camera->targetTexture, std::isnan(camera->depth) ? 0 : camera->depth);
    });
    return cameras;
}

void AddOverlays(std::vector<Ref<Camera>>& stack) {
    const auto data = stack.front()->GetComponent<CameraData>();
    if (!data) return;
    for (const Ref<Camera>& camera : data->cameraStack) {
        // Skips empty entries, inactive cameras and repeats: a camera listed twice is drawn once,
        // at its first place.
        if (camera && camera->IsActiveAndEnabled() && IsOverlay(*camera) && std::ranges::count(stack, camera) == 0) {
            stack.push_back(camera);
        }
    }
}

void DrawOverlay(const RenderTexture& screen) {
    const auto drawing = BeginDrawing();
    const Vector2 size = screen.Size();
    const View view{Matrix4x4::Orthographic(0, size.x, 0, size.y, -kOverlayDepth, kOverlayDepth)};
    DrawList& draws = State().overlay;
    draws.Collect(DrawSource::Place::Overlay, DrawList::Purpose::Picture, nullptr, view.worldToClip);
    if (draws.Opaque().empty() && draws.Transparent().empty()) return;

    Painter::Begin(screen, view);
    Gpu::Clear(std::nullopt, true);
    const PaintOptions options{.tags = State().renderer->Tags(), .depth = DepthState{CompareFunction::Always, false}};
    Painter::Paint(draws, draws.Opaque(), options);
    Painter::Paint(draws, draws.Transparent(), options);
}

void Present() {
    const Vector2 size = Window::DrawableSize();
    RenderPipeline::DrawnScreen().Target().Present(Math::ToInt(size.x), Math::ToInt(size.y));
    Window::SwapBuffers();
}

}  // namespace

ForwardRenderer& RenderPipeline::ActiveRenderer() {
    return *State().renderer;
}

void RenderPipeline::SetRenderer(std::unique_ptr<ForwardRenderer> renderer) {
    State().renderer = std::move(renderer);
}

void RenderPipeline::ShowInWindow(const std::string& title) {
    Window::Open(title);
    Gpu::Start();
    SetContinuous(true);
    FrameLoop::AddSystem(Stage::Present, Present);
}

void RenderPipeline::SetContinuous(bool continuous) {
    State().isContinuous = continuous;
    // The system is added once; later calls only change the flag, which it reads each time it
    // runs.
    if (std::exchange(State().hasSystem, true)) return;
    FrameLoop::AddSystem(Stage::Render, [] {
        if (State().isContinuous) DrawFrame();
    });
}

const Ref<RenderTexture>& RenderPipeline::ScreenTexture() {
    constexpr int kDepthBits = 24;
    Ref<RenderTexture>& screen = State().screen;
    if (!screen || screen->Size() != Screen::Size())
        screen = New<RenderTexture>(Screen::Width(), Screen::Height(), kDepthBits);
    return screen;
}

const RenderTexture& RenderPipeline::DrawnScreen() {
    // When drawing is continuous, an earlier frame's picture will do; a screen just remade after a
    // change of size has none and is drawn here.
    if (!State().isContinuous || !ScreenTexture()->drawnInFrame_) DrawFrame();
    return *ScreenTexture();
}

void RenderPipeline::DrawStack(const Ref<Camera>& base, const Ref<RenderTexture>& screen, bool withOverlays) {
    const bool isForScreen = !base->targetTexture;
    const Ref<RenderTexture> destination = isForScreen ? screen : base->targetTexture;
    std::vector stack = {base};
    if (withOverlays && isForScreen) AddOverlays(stack);
    // Set before rendering, so a stack that fails still counts as drawn in this frame, and CatchUp
    // does not try it again.
    destination->drawnInFrame_ = Time::FrameCount();
    State().renderer->Render(stack, destination, isForScreen);
}

void RenderPipeline::DrawCameras(const Ref<RenderTexture>& screen) {
    const auto drawing = BeginDrawing();
    screen->drawnInFrame_ = Time::FrameCount();
    screen->Target().Discard();
    for (const Ref<Camera>& camera : BaseCameras()) Guarded([&] { DrawStack(camera, screen, true); });
}

void RenderPipeline::DrawFrame() {
    // A reference of its own keeps the texture alive even if ScreenTexture replaces it while the
    // frame is drawn.
    const Ref<RenderTexture> screen = ScreenTexture();
    DrawCameras(screen);
    DrawOverlay(*screen);
}

void RenderPipeline::DrawAlone(Camera& camera) {
    const auto drawing = BeginDrawing();
    DrawStack(camera, ScreenTexture(), false);
}

void RenderPipeline::CatchUp(const RenderTexture& texture) {
    // During another drawing the texture stays as it is, since DrawAlone would throw. The frame
    // number is tested once, before the loop, so several cameras that share the texture are all
    // drawn.
    if (State().isDrawing || texture.drawnInFrame_ == Time::FrameCount()) return;
    for (const Ref<Camera>& camera : BaseCameras()) {
        if (camera->targetTexture == &texture) DrawAlone(*camera);
    }
}

void RenderPipeline::AddDataTo(Camera& camera) {
    // The active renderer decides which type is added; a camera that already has CameraData keeps
    // it.
    if (!camera.GetComponent<CameraData>()) camera.Owner().AddComponent(State().renderer->CameraDataType());
}

}  // namespace Vessa
