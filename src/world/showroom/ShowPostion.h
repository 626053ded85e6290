#pragma once

#include "bridge/session/TreasureData.h"
#include "streaming/downloads/MediaSlot.h"

namespace Vessa {
class Text3D;
class VideoPlayer;
}  // namespace Vessa

/// The values of `TreasureData::operationType` that the showroom tells apart.
namespace SaleState {
inline constexpr int kNone = 0, kForSale = 1, kSoldOut = 2, kOnDisplay = 8, kGift = 9;
}

/// A stand: one collectible in a frame, with its badges and texts. Scripts depend on the spelling. Its object has the
/// children "drawObj" (with "draw", "showType" and "banquan") and "zhanWeiIfo" (with "num" and "name").
class ShowPostion : public Component {
public:
    /// From 1.
    int index = -1;
    /// Kept for the scripts.
    std::string id;
    /// What it shows; empty for nothing.
    Ref<::TreasureData> TreasureData;

    /// The stand that a frame's collider belongs to, two levels up; empty when there is none.
    static Ref<ShowPostion> OfFrame(const SceneObject& frame);

    /// A record with the same id and sale state as the one on show changes nothing.
    void ShowDraw(const Ref<::TreasureData>& data);
    void SetDefaultTexture();
    /// Plays the collectible's video once, fetching it first if need be.
    void PlayVideo();
    void AsyncShowVideo();
    void EndWithVideoPlay(VideoPlayer& source);

    static void Describe(Type<ShowPostion>& type);

private:
    void OnCreate() override;

    void ShowNothing();
    void DropMedia();
    void FetchMedia(const ::TreasureData& data);
    void ShowInfo(const ::TreasureData& data);

    Ref<SceneObject> draw;
    Ref<SceneObject> showTypeDraw;
    Ref<SceneObject> banquanDraw;
    Ref<Transform> infoTran;
    Ref<Text3D> num;
    Ref<Text3D> nftName;
    MediaSlot picture_;
    MediaSlot video_;
    Subscription videoEnd_;
};
