#pragma once

#include <span>

#include "engine/Vocabulary.h"

class HostChannel;

/// The module's requests to the host app; docs/host-protocol.md lists them. None waits for an answer, and each is
/// skipped while no host is bound. Main thread only.
class VessaToNative : public Shared {
public:
    using TextHandler = Callback<void(std::string_view)>;

    // The handlers that the last requests left for their answers.
    /// Gets the game server's address, once the server list has taken the token.
    TextHandler OnHandleGetToken;
    Callback<void(int)> OnHandleSpaceType;
    TextHandler OnHandleGetHead;
    TextHandler OnHandleGetPermission;

    /// The name of every request that the module makes, in the order of docs/host-protocol.md.
    static std::span<const std::string_view> Requests();

    /// Creates the bridge, if there is none, and binds it to the current `HostChannel` for good.
    static void Initialize();
    static VessaToNative& Instance();

    // Launch and account.
    void getAppHostType();
    void getDeviceInformation(std::string_view jsonStr);
    /// A venue scene is ready. The host hears of the first only.
    void InitFinish(bool firstTime);
    void u2n_get_space_type(std::string_view info, Callback<void(int)> handle);
    void u2n_get_user_token(std::string_view info, TextHandler handle);
    void u2n_get_user_avatar(std::string_view info, TextHandler handle);
    void CheckPermission(std::string_view info, TextHandler handle);
    void TokenDisabled(std::string_view info);

    // The venue and its owner.
    void GetTreasureList();
    void OpenVenue();
    void ReplaceTreasureInfo(std::string_view data);
    /// Not while visiting.
    void SwitchVenueStyle(std::string_view style);
    void UserInfo(std::string_view info);
    /// Not while visiting.
    void EditUserInfo(std::string_view info);
    void Stroll(std::string_view info);
    void GetRecommend(std::string_view info);
    void GiveLike(std::string_view isLike);
    void ArtDetail(std::string_view info);
    /// Only in a souvenir exhibition.
    void openSouvenirProof(std::string_view info);

    // The host's own screens.
    void ShowLoading();
    void HideLoading();
    void ShareImage(std::string_view path);
    void ShowBigImage(std::string_view path);
    void LinkToDid(int type, std::string_view path);
    void LinkToOther(std::string_view jsonStr);
    void OpenSetting(std::string_view info);
    void showActivitydetails(std::string_view str);
    void showGuide(std::string_view str);
    void anniversaryVoucher(std::string_view msg, std::string_view name, std::string_view cover);
    void PendantOpenMarket(int typeMarket, std::string_view commodityCategoryUuid, std::string_view commodityId);
    void OpenPlayer(std::string_view jsonStr);

    /// Starts the fireworks of the object "ActivityCtr", if there is one.
    void playFire();

    /// Leaves the venue: back to strolling, home, or out of the module, by how the user came in.
    void Quit();
    /// Asks the host to close the module, which runs on until it does.
    void RealQuit();
    /// Frees what the module holds, before it is closed.
    void QuitPost();

    static void Describe(Type<VessaToNative>& type);

    /// Each request that the module makes, named in one table of VessaToNative.cpp.
    enum class Request : std::uint8_t;

private:
    void Send(Request request, std::string_view argument = {});

    HostChannel* host_ = nullptr;
};
