#pragma once

#include <optional>

#include "bridge/session/PlayerData.h"
#include "core/singleton/MonoSingleton.h"

/// The session: where the user is, and how they got there.
class PlayerManager : public MonoSingleton<PlayerManager> {
public:
    // Values of `EnterVintType`.
    static constexpr int kSettled = 0;
    static constexpr int kFirstEntry = 1;
    static constexpr int kChangePending = 2;
    static constexpr int kLeaving = 3;
    static constexpr int kStrolling = 4;

    // Values of `EnterNum`: where leaving a visited venue leads back to.
    static constexpr std::string_view kFromStroll = "0";
    static constexpr std::string_view kFromHome = "1";
    static constexpr std::string_view kFromHost = "2";

    static constexpr int kGuideCount = 4;

    /// The pending reason for the next venue load.
    int EnterVintType = kFirstEntry;
    /// The host's space type.
    std::string EnterNum{kFromHome};
    /// Of the user's avatar picture.
    std::optional<std::string> PhotoUrl;
    int CurSceneId = 0;
    bool IsDriverCar = false;
    /// The venue's door guides, the one named "1" first. Scripts may replace the list: read it through `Guide`.
    std::vector<Ref<SceneObject>> guideObjects = std::vector<Ref<SceneObject>>(kGuideCount);

    /// Empty after `Dispose`.
    const Ref<PlayerData>& getPlayerData() const { return playerData; }

    /// 1 in another user's venue, 0 in the user's own.
    int IsOthers() const { return isOthers_; }
    /// Raises an `Error` for any other value.
    void SetIsOthers(int value);
    bool IsVisiting() const { return isOthers_ == 1; }

    const std::optional<std::string>& UserToken() const { return userToken_; }
    /// Also asks the server list for a game server. From now on the token is masked in the log and the error report.
    void SetUserToken(std::optional<std::string> token);

    void UpdatePlayerData(int id, int styleNo, std::string venueSize, std::string roomId, std::string maxVenueSize);
    int GetStyleNo() const { return playerData->styleNo; }
    void SetStyleNo(int styleNo) { playerData->styleNo = styleNo; }
    std::string GetVenueSize() const { return playerData->venueSize; }
    void SetVenueSize(std::string size) { playerData->venueSize = std::move(size); }
    int GetExhibitionType() const { return playerData->exhibitionType; }
    void SetExhibitionType(int type) { playerData->exhibitionType = type; }
    std::string GetRoomId() const { return playerData->roomId; }
    void SetRoomId(std::string roomId) { playerData->roomId = std::move(roomId); }
    std::string GetMaxVenueSize() const { return playerData->maxVenueSize; }
    void SetMaxVenueSize(std::string size) { playerData->maxVenueSize = std::move(size); }

    /// The venue part that the avatar stands in, kept apart for the user's own venue and a visited one.
    int GetCurrentVenue() const { return playerData->GetCurrentVenue(isOthers_); }
    void SetCurrentVenue(int value);
    /// Switches the two door guides.
    void OnCurrentVenueChanged(int curValue);
    /// The size that goes with a venue part.
    static std::string ValueToSize(int value);

    /// Collects the guides of the venue scene just loaded, and sets the venue part from the venue's size.
    void InitGuideObjects();
    /// The guide of that name, from 1; empty when there is none.
    Ref<SceneObject> Guide(int number) const;

    /// A random point around `position`, level under `rotation`, at a whole distance from `inner` up to `outer`.
    static Vector3 GetSceneBornPosition(Vector3 position, Quaternion rotation, int inner, int outer);

    // These do nothing in a scene without the lantern generator.
    void MakeWishGenLamp();
    void MakeWishClearLamp();

    void Dispose() override;

    static void Describe(Type<PlayerManager>& type);

private:
    void Init() override { playerData = New<PlayerData>(); }
    void ShowGuide(int number, bool shown);

    Ref<PlayerData> playerData;
    std::optional<std::string> userToken_;
    int isOthers_ = 0;
};
