/*
 * Turns one record into the look of a stand. `ShowDraw` either clears the stand or drops the old
 * media, sets badge and material, starts the download and fills in the texts. The member
 * `TreasureData` remembers what is on show and decides whether a call has anything to do. A video
 * is only made ready at first; `PlayVideo` starts it later, or fetches it when no player exists
 * yet. All of this uses the child objects found in `OnCreate`.
 */
#include "world/showroom/ShowPostion.h"

#include "bridge/session/PlayerManager.h"
#include "engine/reflect/Type.h"
#include "engine/text/Text3D.h"
#include "engine/video/VideoPlayer.h"
#include "world/materials/MaterialManager.h"
#include "world/showroom/ShowroomPictures.h"

namespace {

// Places in the material manager's list.
constexpr int kPlainMaterial = 0, kUnavailableMaterial = 1;

// A record needs a file type and at least one of the two media addresses. The blank records that
// fill unused slots have neither address, so they count as nothing.
bool HasContent(const Ref<TreasureData>& data) {
    return data && data->fileType != 0 && !(data->showImage.empty() && data->coverGifVideo.empty());
}

std::string_view StatusBadge(const TreasureData& data) {
    switch (data.operationType) {
        // `preSale` matters only in this state; a sold-out collectible keeps its badge whatever
        // the flag says.
        case SaleState::kForSale: return data.preSale != 0 ? ShowroomPictures::kPreSale : ShowroomPictures::kForSale;
        case SaleState::kSoldOut: return ShowroomPictures::kSoldOut;
        case SaleState::kGift: return ShowroomPictures::kGift;
        // Covers `kNone` and unknown values too.
        default: return ShowroomPictures::kOnDisplay;
    }
}

/// Empty for a type without a badge.
std::string_view ProductBadge(int productType) {
    constexpr std::string_view kBadges[] = {ShowroomPictures::kCopyright, ShowroomPictures::kDerivative,
                                            ShowroomPictures::kDigital};
    // Type 1 takes the first badge and type 3 the last. The range is tested before the array is
    // read, so 0 or 4 gives the empty name.
    return productType >= 1 && productType <= std::ssize(kBadges) ? kBadges[productType - 1] : "";
}

bool IsVisiting() {
    return PlayerManager::Instance().IsVisiting();
}

}  // namespace

Ref<ShowPostion> ShowPostion::OfFrame(const SceneObject& frame) {
    // For the frame "drawObj/draw", the parent is "drawObj" and the parent of that is the stand.
    // Each step may find nothing, as for an object at the root of the scene.
    const Ref<Transform> parent = frame.GetTransform().Parent();
    const Ref<Transform> stand = parent ? parent->Parent() : nullptr;
    return stand ? stand->GetComponent<ShowPostion>() : nullptr;
}

void ShowPostion::OnCreate() {
    // A missing child stops the setup with an error that names the stand and the path, so the
    // other methods use these handles without testing them.
    const auto child = [this](std::string_view path) -> SceneObject& {
        const Ref<Transform> found = GetTransform().Find(path);
        if (!found) throw Error(Format("the stand {0} has no {1}", Name(), path));
        return found->Owner();
    };
    draw = child("drawObj/draw");
    showTypeDraw = child("drawObj/showType");
    banquanDraw = child("drawObj/banquan");
    infoTran = child("zhanWeiIfo").GetTransform();
    num = child("zhanWeiIfo/num").GetComponent<Text3D>();
    nftName = child("zhanWeiIfo/name").GetComponent<Text3D>();

    infoTran->Owner().SetActive(false);
    showTypeDraw->SetActive(false);
    banquanDraw->SetActive(false);
    // Only a visit changes the frame here; otherwise the quad keeps what the scene gave it.
    if (IsVisiting()) ShowroomPictures::Put(ShowroomPictures::kVisitedEmptyFrame, *draw);
}

void ShowPostion::ShowDraw(const Ref<::TreasureData>& data) {
    if (!HasContent(data)) return ShowNothing();
    // A change of sale state alone, say from 1 to 2, redraws the whole stand and fetches the media
    // again.
    if (TreasureData && TreasureData->id == data->id && TreasureData->operationType == data->operationType) return;
    // The local handle keeps the record alive to the end of the method, even if the member is
    // changed meanwhile.
    const Ref<::TreasureData> shown = TreasureData = data;
    Log::Info(Format("ShowDraw {0}", shown->id));
    DropMedia();

    showTypeDraw->SetActive(false);  // So that its effects start over.
    showTypeDraw->SetActive(true);
    ShowroomPictures::Put(StatusBadge(*shown), *showTypeDraw);

    const bool isGone = shown->operationType == SaleState::kGift || shown->operationType == SaleState::kSoldOut;
    // Done before `FetchMedia`, so that the change of material cannot undo a picture already on
    // the quad.
    MaterialManager::Instance().SetMaterial(isGone ? kUnavailableMaterial : kPlainMaterial, *draw);
    draw->SetActive(true);
    FetchMedia(*shown);
    ShowInfo(*shown);
}

void ShowPostion::ShowNothing() {
    // Empties the member and tells in one step whether something was on show, so repeated calls
    // for an empty stand clean up only once.
    if (std::exchange(TreasureData, nullptr)) {
        DropMedia();
        SetDefaultTexture();
        showTypeDraw->SetActive(false);
    }
    // Outside the condition, so that a stand which was already empty gets the visitor's frame too,
    // even if the visit began after `OnCreate`.
    if (IsVisiting()) ShowroomPictures::Put(ShowroomPictures::kVisitedEmptyFrame, *draw);
}

// The player goes too, or the next `PlayVideo` would play the last collectible's video.
void ShowPostion::DropMedia() {
    picture_.Cancel();
    video_.Cancel();
    // Removed at once and not at the end of the frame, so that a `PlayVideo` right afterwards does
    // not find it.
    DestroyImmediate(draw->GetComponent<VideoPlayer>());
}

void ShowPostion::FetchMedia(const ::TreasureData& data) {
    if (data.fileType == ::TreasureData::kPicture) {
        picture_.ShowPicture(*draw, data.showImage, data.id, MediaSlot::Fit::ScaleToPicture);
    } else if (data.fileType == ::TreasureData::kVideo) {
        // Leaves a stopped player with its address set, which `PlayVideo` then finds and starts.
        // The callback holds the quad itself and does not need the stand.
        video_.FetchVideo(*draw, data.coverGifVideo, data.id, [quad = draw](const std::string& path) {
            VideoPlayer& player = *quad->GetOrAddComponent<VideoPlayer>();
            player.playOnEnable = false;
            player.SetUrl(path);
            player.Stop();
        });
    }
}

void ShowPostion::ShowInfo(const ::TreasureData& data) {
    // `OnCreate` and `SetDefaultTexture` hide the texts, so they are switched on for each new
    // collectible.
    infoTran->Owner().SetActive(true);
    nftName->SetText(data.name);
    const std::string_view badge = ProductBadge(data.productType);
    if (badge.empty()) return;
    banquanDraw->SetActive(true);
    ShowroomPictures::Put(badge, *banquanDraw);
    num->SetText(data.showNumber);
}

// `TreasureData` is left as it is. After a direct call from a script, `ShowDraw` with the same id
// and sale state therefore changes nothing; `ShowNothing` empties the member first.
void ShowPostion::SetDefaultTexture() {
    picture_.Cancel();
    const auto placeholder = IsVisiting() ? ShowroomPictures::kVisitedEmptyFrame : ShowroomPictures::kOwnEmptyFrame;
    // If the placeholder cannot be loaded, texts and badge stay as they are.
    if (!ShowroomPictures::PutFitted(placeholder, *draw)) return;
    infoTran->Owner().SetActive(false);
    banquanDraw->SetActive(false);
}

void ShowPostion::PlayVideo() {
    const auto player = draw->GetComponent<VideoPlayer>();
    // Without a player the video has to be fetched, and that reads `TreasureData`, so the stand
    // must hold a collectible. A video that is already playing is not started over.
    if (!player) return AsyncShowVideo();
    if (player->IsPlaying()) return;
    player->Prepare();
    player->Play();
}

void ShowPostion::AsyncShowVideo() {
    // Uses the same slot as `FetchMedia`, so `DropMedia` cancels either download.
    video_.FetchVideo(
        *draw, TreasureData->coverGifVideo, TreasureData->id, [this, quad = draw](const std::string& path) {
            VideoPlayer& player = *quad->GetOrAddComponent<VideoPlayer>();
            // The loop point is the end of the first run, where `EndWithVideoPlay` stops the
            // player. Subscribed before `Play`, so that the end of even a very short video is
            // noticed.
            videoEnd_ =
                player.OnLoopPoint.Subscribe({this, [this](Ref<VideoPlayer> source) { EndWithVideoPlay(*source); }});
            player.SetUrl(path);
            player.Prepare();
            player.Play();
        });
}

void ShowPostion::EndWithVideoPlay(VideoPlayer& source) {
    source.Stop();
}

void ShowPostion::Describe(Type<ShowPostion>& type) {
    type.Field("index", &ShowPostion::index, Stored | Script)
        .Field("id", &ShowPostion::id, Stored | Script)
        .Field("TreasureData", &ShowPostion::TreasureData)
        .Method("ShowDraw", &ShowPostion::ShowDraw)
        .Method("SetDefaultTexture", &ShowPostion::SetDefaultTexture)
        .Method("PlayVideo", &ShowPostion::PlayVideo)
        .Method("AsyncShowVideo", &ShowPostion::AsyncShowVideo)
        .Method("EndWithVideoPlay", &ShowPostion::EndWithVideoPlay);
}
