/*
 * Turns the host's JSON into treasure and user records, field by field. Most gaps are tolerated: a
 * missing key leaves a default and at most logs a line, while ParseObject and StrictInt throw
 * instead. The two public readers split a message into sections, and small Take helpers copy a
 * value and report whether the key had one. Order matters between sections, because later ones use
 * what earlier ones stored: the media depend on the file type, and the avatar profile falls back
 * on the user.
 */
#include "bridge/host/HostRecords.h"

#include "core/logging/Logger.h"
#include "core/utility/ParsaUtil.h"
#include "engine/base/Text.h"

namespace HostRecords {
namespace {

// Used when the whole profile is absent, or when its age is not a number.
constexpr int kDefaultAge = 18;
// Used only for an avatarId that is present but not a number; without a profile the field is left
// alone.
constexpr int kDefaultAvatarId = 100001;

// A key that is missing or null leaves the field as it is, and gives false.
template <class Field>
bool Take(const Json& object, std::string_view key, Field& field) {
    const Json& value = object[key];
    if (!value.IsNull()) field = ParsaUtil::TextOf(value);
    return !value.IsNull();
}

// An int field picks this overload over the template. A value that is present always overwrites
// the field, even if it does not parse: "abc" as typeFile gives 0, and as age it gives 18. The
// result says that the key had a value, not that the value was a number.
bool Take(const Json& object, std::string_view key, int& field, int unparsable = 0) {
    const Json& value = object[key];
    if (!value.IsNull()) field = LenientInt(value, unparsable);
    return !value.IsNull();
}

// Expects fileType to be read already, and may change it. A picture takes its image from the
// element itself, other types from the commodity.
void ReadMedia(const Json& element, const Json& commodity, TreasureData& treasure) {
    if (treasure.fileType == 0) {
        Logger::LogError("n2u_setTreasureList commodity is tData.fileType == 0");
    } else if (treasure.fileType == TreasureData::kPicture) {
        if (Take(element, "showImage", treasure.showImage)) Logger::Log(treasure.showImage);
    } else {
        // Has to come before the next line, which can turn a video into a picture and would then
        // hide that the cover video is wanted.
        if (treasure.fileType == TreasureData::kVideo) Take(commodity, "coverGifVideo", treasure.coverGifVideo);
        // Once a first image is found, the treasure counts as a picture. A video without one stays
        // a video.
        if (Take(commodity, "gifFirstImageUrl", treasure.showImage)) treasure.fileType = TreasureData::kPicture;
    }
}

void ReadSkus(const Json& element, TreasureData& treasure) {
    const Json* treasureSku = ParsaUtil::GetDictionary(element, "treasureSku");
    // Without treasureSku nothing more is read, not even a commoditySku that is there.
    if (!treasureSku) return;
    Take(*treasureSku, "treasureId", treasure.treasureId);
    Take(*treasureSku, "operationType", treasure.operationType);

    const Json* commoditySku = ParsaUtil::GetDictionary(element, "commoditySku");
    if (!commoditySku) return Logger::Log("commoditySkuJsonBody is null");
    Take(*commoditySku, "amountNumber", treasure.amountNumber);
    Take(*commoditySku, "id", treasure.commoditySkuId);
    Take(*commoditySku, "number", treasure.commodityNumber);
    // Copies what the field holds now, so if the key was missing, id takes over the value
    // commoditySkuId had before.
    treasure.id = treasure.commoditySkuId;
}

void ReadTreasure(const Json& element, TreasureData& treasure) {
    const Json& commodity = element["commodity"];
    // Logs without returning: the reads below go on, and count on a lookup in a non-object giving
    // null, which Take treats as a missing key.
    if (!commodity.IsObject()) Logger::LogError("commodity is null");
    Take(commodity, "name", treasure.name);
    Take(commodity, "typeMarket", treasure.productType);
    Take(commodity, "typeFile", treasure.fileType);
    Take(element, "artNumber", treasure.artNumber);
    Take(element, "showNumber", treasure.showNumber);
    // Must follow the read of typeFile above, which decides where the image comes from.
    ReadMedia(element, commodity, treasure);
    Take(element, "position", treasure.position);
    Take(element, "preSale", treasure.preSale);
    Take(element, "saleRecordUuid", treasure.saleRecordUuid);
    ReadSkus(element, treasure);
}

/// How some of the lines about missing keys end.
constexpr std::string_view kColon = " :  ";

void LogMissing(std::string_view path, std::string_view ending = {}) {
    Logger::Log(Format("----------- n2u_chang_user_info：{0} is null -------------{1}", path, ending));
}

// Unlike Take, this overwrites the field even when the key is missing, with whatever GetInt gives
// then. The second lookup only tells the caller whether to log.
bool TakeCount(const Json& object, std::string_view key, int& field) {
    field = ParsaUtil::GetInt(object, key);
    return !object[key].IsNull();
}

void ReadShowroom(const Json& showroom, TreasureInfoData& info) {
    // A missing section costs one line and ends the reading of it; a missing key below costs its
    // own line, and the rest is still read.
    if (!showroom.IsObject()) return LogMissing("showroom", kColon);
    if (!Take(showroom, "id", info.id)) LogMissing("showroom.id", kColon);
    if (!Take(showroom, "name", info.treasureName)) LogMissing("showroom.name");
    if (!Take(showroom, "introduction", info.treasureInfo)) LogMissing("showroom.introduction");
    if (!Take(showroom, "code", info.treasureNum)) LogMissing("showroom.code");
    if (!TakeCount(showroom, "star", info.star)) LogMissing("showroom.star");
    if (!TakeCount(showroom, "share", info.share)) LogMissing("showroom.share");
}

void ReadUser(const Json& user, TreasureInfoData& info) {
    if (!user.IsObject()) return LogMissing("user", kColon);
    if (!Take(user, "nickname", info.userName)) LogMissing("user.nickname");
    if (!Take(user, "introduce", info.userInfo)) LogMissing("user.introduce");
    if (!Take(user, "photo", info.photoUrl)) LogMissing("user.photo");
    // Optional: its absence is not logged, unlike that of the keys above.
    Take(user, "ipAddr", info.ipAddr);
}

void ReadAvatarProfile(const Json& profile, TreasureInfoData& info) {
    info.IsHaveVintUser = profile.IsObject();
    if (!info.IsHaveVintUser) {
        info.VintAge = kDefaultAge;
        // Taken from the account, so ReadUser must have run before. The avatar and identity ids
        // keep their defaults.
        info.VintNickName = info.userName;
        info.VintIntroduce = info.userInfo;
        return;
    }
    // Once there is a profile, a nickname missing from it is only logged; the account's name does
    // not step in.
    if (!Take(profile, "nickname", info.VintNickName)) LogMissing("vintUser.nickname", kColon);
    if (!Take(profile, "age", info.VintAge, kDefaultAge)) LogMissing("vintUser.age", kColon);
    if (!Take(profile, "introduce", info.VintIntroduce)) LogMissing("vintUser.introduce", kColon);
    if (!Take(profile, "avatarId", info.VintAvatarId, kDefaultAvatarId)) LogMissing("vintUser.avatarId", kColon);
    if (!Take(profile, "identityId", info.VintIdentityId)) LogMissing("vintUser.identityId", kColon);
}

}  // namespace

Json ParseObject(std::string_view message) {
    Json json = Json::Parse(message);
    // Valid JSON is not enough: an array or a bare number is refused too, so callers can look up
    // keys at once.
    if (!json.IsObject()) throw Error("the host's message is not a JSON object");
    return json;
}

int StrictInt(std::string_view text, std::string_view what) {
    const std::optional<int> number = ParseInt(text);
    // The name given in `what` goes into the error, so that the log shows which value was wrong.
    if (!number) throw Error(Format("{0} in the host's message is not an integer", what));
    return *number;
}

int LenientInt(const Json& value, int fallback) {
    // Goes through text, so a number and the same number in quotes are meant to give the same
    // result; anything else gives the fallback.
    return ParseInt(ParsaUtil::TextOf(value)).value_or(fallback);
}

// Keeps the order of the elements but not their positions: an object, a null and another object
// give two treasures.
std::vector<Ref<TreasureData>> ReadTreasures(const std::vector<Json>& elements) {
    std::vector<Ref<TreasureData>> treasures;
    for (const Json& element : elements) {
        if (element.IsObject()) {
            // The new record joins the list first and is then filled in place, so an element with
            // many gaps still yields a treasure.
            ReadTreasure(element, *treasures.emplace_back(New<TreasureData>()));
        } else {
            Logger::Log("valObj is null");
        }
    }
    return treasures;
}

Ref<TreasureInfoData> ReadTreasureInfo(const Json& data) {
    Ref<TreasureInfoData> info = New<TreasureInfoData>();
    ReadShowroom(data["showroom"], *info);
    if (!TakeCount(data, "stared", info->stared)) LogMissing("stared");
    ReadUser(data["user"], *info);
    // Must stay after ReadUser, whose name and introduction it copies when there is no profile.
    ReadAvatarProfile(data["vintUser"], *info);
    return info;
}

}  // namespace HostRecords
