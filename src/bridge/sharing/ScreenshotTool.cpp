/*
 * Saves the screen as a JPG in a sequence spread over several frames. `CoroutineTool` runs it, as
 * this class has only static methods and no component of its own.
 */
#include "bridge/sharing/ScreenshotTool.h"

#include "core/singleton/MonoSingleton.h"
#include "core/utility/GameUtility.h"
#include "engine/gpu/Picture.h"
#include "engine/reflect/Type.h"
#include "engine/render/Graphics.h"

void ScreenshotTool::CaptureImage(std::string filePath, Callback<void(const std::string&)> callback) {
    CoroutineTool::Instance().StartSequence(CoCapture(std::move(filePath), std::move(callback)));
}

Sequence ScreenshotTool::CoCapture(std::string filePath, Callback<void(const std::string&)> callback) {
    // The screen is read once the frame has been drawn. Encoding and writing wait for the next
    // frame.
    co_await EndOfFrame();
    const Picture screen = Graphics::ReadScreen();
    co_await NextFrame();
    GameUtility::SafeWriteAllBytes(filePath, screen.EncodeJpg());
    co_await EndOfFrame();
    callback(filePath);
}

void ScreenshotTool::Describe(Type<ScreenshotTool>& type) {
    type.Function("CaptureImage", &CaptureImage).Function("RefreshPhoto", &RefreshPhoto);
}
