/*
 * Describes the two treasure records to the reflection system, so that scripts can create them and
 * reach their fields by name. Nothing here checks or converts a value, so whoever fills a record
 * must keep its fields consistent. The names are texts beside the member pointers: renaming a
 * member leaves the scripts unaffected, while changing a text breaks the scripts that use it.
 */
#include "bridge/session/TreasureData.h"

#include "engine/reflect/Type.h"

void TreasureData::Describe(Type<TreasureData>& type) {
    // A new record starts with position -1, which is no stand, and file type 0, which shows
    // nothing. `kPicture` and `kVideo` are not described, so scripts have to use 1 and 2
    // themselves.
    type.Constructor<>()
        .Field("id", &TreasureData::id)
        .Field("showImage", &TreasureData::showImage)
        .Field("position", &TreasureData::position)
        .Field("operationType", &TreasureData::operationType)
        .Field("name", &TreasureData::name)
        .Field("num", &TreasureData::num)
        .Field("productType", &TreasureData::productType)
        .Field("treasureId", &TreasureData::treasureId)
        .Field("amountNumber", &TreasureData::amountNumber)
        .Field("commoditySkuId", &TreasureData::commoditySkuId)
        .Field("saleRecordUuid", &TreasureData::saleRecordUuid)
        .Field("commodityNumber", &TreasureData::commodityNumber)
        .Field("fileType", &TreasureData::fileType)
        .Field("coverGifVideo", &TreasureData::coverGifVideo)
        .Field("preSale", &TreasureData::preSale)
        .Field("artNumber", &TreasureData::artNumber)
        .Field("showNumber", &TreasureData::showNumber);
}

void TreasureInfoData::Describe(Type<TreasureInfoData>& type) {
    // `stared` reaches scripts as a number, unlike the flag `IsHaveVintUser`. `VintIdentityId` is
    // the one field that can be absent.
    type.Constructor<>()
        .Field("id", &TreasureInfoData::id)
        .Field("userName", &TreasureInfoData::userName)
        .Field("userInfo", &TreasureInfoData::userInfo)
        .Field("treasureName", &TreasureInfoData::treasureName)
        .Field("treasureNum", &TreasureInfoData::treasureNum)
        .Field("treasureInfo", &TreasureInfoData::treasureInfo)
        .Field("photoUrl", &TreasureInfoData::photoUrl)
        .Field("star", &TreasureInfoData::star)
        .Field("stared", &TreasureInfoData::stared)
        .Field("ipAddr", &TreasureInfoData::ipAddr)
        .Field("IsHaveVintUser", &TreasureInfoData::IsHaveVintUser)
        .Field("VintNickName", &TreasureInfoData::VintNickName)
        .Field("VintAge", &TreasureInfoData::VintAge)
        .Field("VintIntroduce", &TreasureInfoData::VintIntroduce)
        .Field("VintAvatarId", &TreasureInfoData::VintAvatarId)
        .Field("VintIdentityId", &TreasureInfoData::VintIdentityId)
        .Field("share", &TreasureInfoData::share);
}
