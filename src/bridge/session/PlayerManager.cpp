/*
 * Keeps the session state: whose venue is open, which part of it the avatar stands in, and the
 * user's token. The venue's data lives in one `PlayerData`, made by `Init` and dropped by
 * `Dispose`; the forwarding accessors use it without a check, so they must not be called after
 * that. `InitGuideObjects` collects the door guides of a loaded scene and derives the part from
 * the venue's size, and setting the part switches the guides. `IsOthers` selects the slot that
 * holds the part, so it has to be right before the part is set.
 */
#include "bridge/session/PlayerManager.h"

#include "bridge/session/ServerListManager.h"
#include "engine/base/Text.h"
#include "engine/math/Random.h"
#include "engine/reflect/Type.h"

namespace {

constexpr int kSmallPart = 1;
constexpr int kMediumPart = 2;
constexpr int kLargePart = 3;

// The door between the small and the large part has a guide on either side.
constexpr int kSmallPartGuide = 3;
constexpr int kLargePartGuide = 4;

void TellLanternGenerator(std::string_view method) {
    // Looked up on each call, so no reference to the object outlives its scene.
    const auto generator = SceneObject::Find("BaseObject/GuoChaoJieQuScene/GameObject/KongMingDengTrigger");
    if (generator) generator->SendMessage(method);
}

}  // namespace

void PlayerManager::SetIsOthers(int value) {
    // The value is also the index into the two slots of `PlayerData::currentVenue`, so nothing
    // else may be stored.
    if (value != 0 && value != 1) throw Error(Format("IsOthers must be 0 or 1, not {0}", value));
    isOthers_ = value;
}

void PlayerManager::SetUserToken(std::optional<std::string> token) {
    userToken_ = std::move(token);
    // A request goes out on every call, even when the token is unchanged. A missing token stays
    // missing here but is sent as an empty text.
    ServerListManager::Instance().RequestServerListInfo(userToken_.value_or(""));
}

void PlayerManager::UpdatePlayerData(int id, int styleNo, std::string venueSize, std::string roomId,
                                     std::string maxVenueSize) {
    playerData->Init(id, styleNo, std::move(venueSize), std::move(roomId), std::move(maxVenueSize));
}

void PlayerManager::SetCurrentVenue(int value) {
    // While visiting, a value of 3 goes into slot 1, and the part remembered for the user's own
    // venue in slot 0 is untouched.
    playerData->SetCurrentVenue(isOthers_, value);
    OnCurrentVenueChanged(value);
}

void PlayerManager::OnCurrentVenueChanged(int curValue) {
    // Part 3 hides guide 3 and shows guide 4, and part 1 does the reverse. The medium part matches
    // neither branch, so both guides stay as they were.
    if (curValue == kLargePart) {
        ShowGuide(kSmallPartGuide, false);
        ShowGuide(kLargePartGuide, true);
    } else if (curValue == kSmallPart) {
        ShowGuide(kLargePartGuide, false);
        ShowGuide(kSmallPartGuide, true);
    }
}

std::string PlayerManager::ValueToSize(int value) {
    // Every value other than 2 and 3 gives "s", including the 0 that a slot starts with.
    if (value == kMediumPart) return "m";
    return value == kLargePart ? "l" : "s";
}

void PlayerManager::InitGuideObjects() {
    // Scripts may have put in a shorter list, or `Dispose` may have emptied it. Growing it first
    // keeps the writes below in range; a longer list is not cut.
    if (guideObjects.size() < kGuideCount) guideObjects.resize(kGuideCount);
    for (const Ref<SceneObject>& object : SceneObject::FindAllWithTag("Interact")) {
        // The tag is shared with objects that are not guides. A name that is no number reads as 0
        // and fails the range check, and of two objects with the same number the later one stays.
        const int number = ParseInt(object->Name()).value_or(0);
        if (number >= 1 && number <= kGuideCount) At(guideObjects, number - 1) = object;
    }
    const std::string size = GetVenueSize();
    for (const int part : {kSmallPart, kMediumPart, kLargePart}) {
        // A size of "m" sets part 2. A size that goes with no part, such as the initial "c",
        // changes neither the part nor the guides.
        if (size == ValueToSize(part)) SetCurrentVenue(part);
    }
}

Ref<SceneObject> PlayerManager::Guide(int number) const {
    // The check goes by the list's actual length and not by `kGuideCount`, since scripts may
    // replace the list. A slot within range can still be empty, which is why `ShowGuide` tests the
    // result.
    return number >= 1 && number <= std::ssize(guideObjects) ? At(guideObjects, number - 1) : nullptr;
}

void PlayerManager::ShowGuide(int number, bool shown) {
    if (const Ref<SceneObject> guide = Guide(number)) guide->SetActive(shown);
}

Vector3 PlayerManager::GetSceneBornPosition(Vector3 position, Quaternion rotation, int inner, int outer) {
    // With y at 0 the offset stays in the plane that `rotation` levels. Normalizing discards the
    // random length, so the distance comes from the second draw alone.
    const Vector3 direction{Random::Range(-1.0f, 1.0f), 0, Random::Range(-1.0f, 1.0f)};
    return position + rotation * direction.Normalized() * static_cast<float>(Random::Range(inner, outer));
}

void PlayerManager::MakeWishGenLamp() {
    TellLanternGenerator("GenerateLamp");
}

void PlayerManager::MakeWishClearLamp() {
    TellLanternGenerator("ClearLamp");
}

void PlayerManager::Dispose() {
    playerData = nullptr;
    // `Guide` then answers empty for every number until `InitGuideObjects` fills the list again.
    // The token and `IsOthers` are kept.
    guideObjects.clear();
}

void PlayerManager::Describe(Type<PlayerManager>& type) {
    DescribeSingleton(type)
        .Field("EnterVintType", &PlayerManager::EnterVintType)
        .Field("EnterNum", &PlayerManager::EnterNum)
        .Field("PhotoUrl", &PlayerManager::PhotoUrl)
        .Field("CurSceneId", &PlayerManager::CurSceneId)
        .Field("IsDriverCar", &PlayerManager::IsDriverCar)
        .Field("guideObjects", &PlayerManager::guideObjects)
        .Property("getPlayerData", &PlayerManager::getPlayerData)
        .Property("IsOthers", &PlayerManager::IsOthers, &PlayerManager::SetIsOthers)
        .Property("UserToken", &PlayerManager::UserToken, &PlayerManager::SetUserToken)
        .Method("UpdatePlayerData", &PlayerManager::UpdatePlayerData)
        .Method("GetStyleNo", &PlayerManager::GetStyleNo)
        .Method("SetStyleNo", &PlayerManager::SetStyleNo)
        .Method("GetVenueSize", &PlayerManager::GetVenueSize)
        .Method("SetVenueSize", &PlayerManager::SetVenueSize)
        .Method("GetExhibitionType", &PlayerManager::GetExhibitionType)
        .Method("SetExhibitionType", &PlayerManager::SetExhibitionType)
        .Method("GetRoomId", &PlayerManager::GetRoomId)
        .Method("SetRoomId", &PlayerManager::SetRoomId)
        .Method("GetMaxVenueSize", &PlayerManager::GetMaxVenueSize)
        .Method("SetMaxVenueSize", &PlayerManager::SetMaxVenueSize)
        .Method("GetCurrentVenue", &PlayerManager::GetCurrentVenue)
        .Method("SetCurrentVenue", &PlayerManager::SetCurrentVenue)
        .Method("OnCurrentVenueChanged", &PlayerManager::OnCurrentVenueChanged)
        .Method("InitGuideObjects", &PlayerManager::InitGuideObjects)
        .Method("MakeWishGenLamp", &PlayerManager::MakeWishGenLamp)
        .Method("MakeWishClearLamp", &PlayerManager::MakeWishClearLamp)
        .Method("ValueToSize", [](PlayerManager&, int value) { return ValueToSize(value); })
        .Method("GetSceneBornPosition",
                [](PlayerManager&, Vector3 position, Quaternion rotation, int inner, int outer) {
                    // Scripts call this on the instance while the function is static, so the
                    // wrapper takes the instance and ignores it.
                    return GetSceneBornPosition(position, rotation, inner, outer);
                });
}
