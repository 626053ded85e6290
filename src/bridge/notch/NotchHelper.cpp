/*
 * Turns the notch size that the host reports in screen pixels into canvas units, and publishes it
 * in static fields together with the padding derived from it. The start-up step fills those fields
 * in order, each from the ones before, and until it has run they hold their defaults. An
 * orientation message only raises an event and leaves the sizes as they are.
 */
#include "bridge/notch/NotchHelper.h"

#include "core/logging/Logger.h"
#include "engine/platform/Device.h"
#include "engine/reflect/Type.h"
#include "engine/ui/canvas/CanvasScaler.h"

namespace {

constexpr float kWideAspect = 1.9f;

/// The smallest canvas of the screen's shape that holds the reference resolution.
Vector2 CanvasSizeFor(Vector2 screen, Vector2 reference) {
    // With a 1920 by 1080 reference, a 2400 by 1080 screen is the wider shape, so the height stays
    // 1080 and the width becomes 2400. A 1600 by 1200 screen keeps the width of 1920 and gets a
    // height of 1440.
    if (screen.x / screen.y >= reference.x / reference.y) return {reference.y / screen.y * screen.x, reference.y};
    return {reference.x, reference.x / screen.x * screen.y};
}

Vector2 MeasureNotch() {
    if (!NotchPlugin::installed) return {};
    try {
        NotchPlugin::installed->init();
        // A packed 80120 gives x 80 and y 120.
        const auto [x, y] = std::div(NotchPlugin::installed->getNotchSize(), NotchPlugin::kPacking);
        return {static_cast<float>(x), static_cast<float>(y)};
    } catch (const std::exception&) {
        // A plugin that throws counts as no notch, so start-up goes on.
        return {};
    }
}

}  // namespace

void NotchHelper::OnStart() {
    Logger::Log("DeviceModel : " + Device::Facts().model);
    const Vector2 screen = Screen::Size();
    CanvasSize = CanvasSizeFor(screen, GetComponent<CanvasScaler>()->referenceResolution);
    NotchSizePixel = MeasureNotch();
    NotchSizeCanvas = {NotchSizePixel.x / screen.x * CanvasSize.x, NotchSizePixel.y / screen.y * CanvasSize.y};
    // At the default rate a canvas of 2400 by 1080 gives 120 by 54, so 54 units are kept clear on
    // the left and on the right. `NotchSizePixel` keeps the measured value.
    if (screen.x / screen.y >= kWideAspect && NotchSizePixel.x < 1) NotchSizeCanvas = CanvasSize * defaultOffsetRate;
    // The plugin measures the phone upright, so y is how deep the notch cuts in.
    SetScreenSafeArea(NotchSizeCanvas.y, NotchSizeCanvas.y, 0, 0);
}

void NotchHelper::DidReceiveOrientationChange(std::string_view result) {
    OnOrientationChangeEvent.Raise(result == "3" ? ScreenOrientation::LandscapeRight
                                                 : ScreenOrientation::LandscapeLeft);
}

void NotchHelper::Describe(Type<NotchHelper>& type) {
    type.Field("Instance", &Instance)
        .Field("OnOrientationChangeEvent", &OnOrientationChangeEvent)
        .Field("CanvasSize", &CanvasSize, Script | ReadOnly)
        .Field("NotchSizePixel", &NotchSizePixel, Script | ReadOnly)
        .Field("NotchSizeCanvas", &NotchSizeCanvas)
        .Field("SafeAreaPaddingCanvas", &SafeAreaPaddingCanvas)
        .Field("defaultOffsetRate", &NotchHelper::defaultOffsetRate, Stored | Script)
        .Property("NotchHeight", &NotchHelper::NotchHeight)
        .Function("SetScreenSafeArea", &SetScreenSafeArea)
        .Method("DidReceiveOrientationChange", &NotchHelper::DidReceiveOrientationChange, Script | Message);
}
