/*
 * Fills a raw image with a small capture of the camera view. The start records the screen size and
 * takes the first picture, each later enabling takes a new one, and disabling drops the texture.
 */
#include "ui/masks/BlurPanel.h"

#include <algorithm>

#include "engine/reflect/Type.h"
#include "engine/render/Texture2D.h"
#include "engine/window/Screen.h"
#include "world/camera/CameraManager.h"

namespace {

constexpr int kMainCamera = 1;
constexpr int kUiCamera = 2;

}  // namespace

void BlurPanel::OnStart() {
    mScreenx = Screen::Width();
    mScreeny = Screen::Height();
    for (const Ref<RawImage>& image : {rawImage, sceneImage}) {
        if (image) image->SetMaterial(blurMat);
    }
    HideImages();
    RefreshBackground();
}

void BlurPanel::RefreshBackground() {
    // The first enabling comes before the start, when no size is known yet.
    if (mScreenx == 0) return;
    const int divisor = std::max(ScaleFactor, 1);
    // A 1920x1080 screen with a factor of 32 gives 60x33. The lower limits keep the divisor and
    // both sides at 1 or more.
    const int width = std::max(mScreenx / divisor, 1), height = std::max(mScreeny / divisor, 1);
    Ref<Texture2D> picture = CameraManager::Instance().Capture(width, height, kMainCamera);
    // The second camera is tried only when the first gives no picture; if both fail, the image
    // stays as it was.
    if (!picture) picture = CameraManager::Instance().Capture(width, height, kUiCamera);
    if (!picture) return;
    rawImage->SetTexture(picture);
    rawImage->SetEnabled(true);
    rawImage->Owner().SetActive(true);
}

void BlurPanel::HideImages() const {
    // An image may be on the panel's own object, which has to stay active.
    for (const Ref<RawImage>& image : {rawImage, sceneImage}) {
        if (!image) continue;
        image->SetTexture(nullptr);
        image->SetEnabled(false);
    }
}

void BlurPanel::Describe(Type<BlurPanel>& type) {
    type.Field("blurMat", &BlurPanel::blurMat, Stored)
        .Field("ScaleFactor", &BlurPanel::ScaleFactor, Stored)
        .Field("rawImage", &BlurPanel::rawImage, Stored)
        .Field("sceneImage", &BlurPanel::sceneImage, Stored);
}
