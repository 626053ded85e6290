#pragma once

#include <memory>
#include <string>

#include "engine/object/Ref.h"

namespace Vessa {

class Camera;
class ForwardRenderer;
class RenderTexture;

/// Decides what is drawn when: the cameras with a target texture, then the screen's, each lot by depth, then the
/// overlay.
class RenderPipeline {
public:
    static ForwardRenderer& ActiveRenderer();
    static void SetRenderer(std::unique_ptr<ForwardRenderer> renderer);

    /// Opens the window, and shows every frame in it. Raises an `Error` when there is no display.
    static void ShowInWindow(const std::string& title);
    static void SetContinuous(bool continuous);

    static void DrawFrame();
    /// A frame without the overlay, and with `screen` in the screen's place.
    static void DrawCameras(const Ref<RenderTexture>& screen);
    static void DrawAlone(Camera& camera);
    /// Draws what this frame has not yet drawn into the texture, so that it can be read.
    static void CatchUp(const RenderTexture& texture);

    /// Of the screen's resolution.
    static const Ref<RenderTexture>& ScreenTexture();
    /// The same with a frame in it: the last one while every frame is drawn, and otherwise a new one.
    static const RenderTexture& DrawnScreen();

    static void AddDataTo(Camera& camera);

private:
    static void DrawStack(const Ref<Camera>& base, const Ref<RenderTexture>& screen, bool withOverlays);
};

}  // namespace Vessa
