#pragma once

#include "engine/Vocabulary.h"
#include "engine/render/Material.h"
#include "engine/ui/graphics/RawImage.h"

/// A background that shows a small, and so blurred, picture of the view as it was when the panel was enabled.
class BlurPanel : public Component {
public:
    Ref<Material> blurMat;
    /// The picture is this many times smaller than the screen.
    int ScaleFactor = 32;
    Ref<RawImage> rawImage;
    Ref<RawImage> sceneImage;

    static void Describe(Type<BlurPanel>& type);

private:
    void OnStart() override;
    void OnEnable() override { RefreshBackground(); }
    void OnDisable() override { HideImages(); }

    void RefreshBackground();
    void HideImages() const;

    /// 0 until the start.
    int mScreenx = 0;
    int mScreeny = 0;
};
