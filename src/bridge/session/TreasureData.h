#pragma once

#include <optional>

#include "engine/Vocabulary.h"

/// One collectible on display.
class TreasureData : public Shared {
public:
    static constexpr int kPicture = 1;
    static constexpr int kVideo = 2;

    /// The commodity's SKU id.
    std::string id;
    /// The address of its picture.
    std::string showImage;
    /// The stand, from 1.
    int position = -1;
    /// The sale state.
    int operationType = 0;
    std::string name;
    /// The edition.
    std::string num;
    int productType = 0;
    std::string treasureId;
    int amountNumber = 0;
    std::string commoditySkuId;
    std::string saleRecordUuid;
    int commodityNumber = 0;
    /// What the stand shows: `kPicture`, `kVideo`, or 0 for nothing.
    int fileType = 0;
    /// The address of its video.
    std::string coverGifVideo;
    int preSale = 0;
    std::string artNumber;
    std::string showNumber;

    static void Describe(Type<TreasureData>& type);
};

/// A venue and its owner.
class TreasureInfoData : public Shared {
public:
    std::string id;
    std::string userName;
    std::string userInfo;
    std::string treasureName;
    std::string treasureNum;
    std::string treasureInfo;
    std::string photoUrl;
    int star = 0;
    /// Whether the viewer has starred it.
    int stared = 0;
    /// The owner's region.
    std::string ipAddr;
    /// The owner has an avatar profile, which the next five describe.
    bool IsHaveVintUser = false;
    std::string VintNickName;
    int VintAge = 0;
    std::string VintIntroduce;
    int VintAvatarId = 0;
    std::optional<std::string> VintIdentityId;
    int share = 0;

    static void Describe(Type<TreasureInfoData>& type);
};
