#pragma once

#include "bridge/session/TreasureData.h"
#include "engine/data/Json.h"

/// Reads what the host's messages carry. The host writes numbers as numbers or as texts, and leaves keys out freely.
namespace HostRecords {

/// Raises an `Error` for anything but a JSON object.
Json ParseObject(std::string_view message);
/// Raises an `Error` that names `what` for a text that is no 32-bit integer.
int StrictInt(std::string_view text, std::string_view what);
int LenientInt(const Json& value, int fallback = 0);

/// From the "data" list of `n2u_setTreasureList`.
std::vector<Ref<TreasureData>> ReadTreasures(const std::vector<Json>& elements);
/// From the "data" object of `n2u_chang_user_info`.
Ref<TreasureInfoData> ReadTreasureInfo(const Json& data);

}  // namespace HostRecords
