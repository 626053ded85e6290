/*
 * Fills in the record of the shown venue and describes it to scripts. Most fields go through one
 * template that adds a getter and a setter over the same storage. The id and the current venue are
 * described by hand, since the id has no accessor pair and the venue's accessors take an index.
 */
#include "bridge/session/PlayerData.h"

#include "engine/reflect/Type.h"

namespace {

/// Gives scripts a field together with its `Get<name>` and `Set<name>`.
template <auto field>
void DescribeField(Type<PlayerData>& type, std::string_view fieldName, const std::string& name) {
    using T = std::remove_cvref_t<decltype(std::declval<PlayerData>().*field)>;
    // The field is a template argument, so the lambdas need no capture. "StyleNo" yields
    // `GetStyleNo` and `SetStyleNo`.
    type.Field(fieldName, field)
        .Method("Get" + name, [](const PlayerData& data) { return data.*field; })
        .Method("Set" + name, [](PlayerData& data, const T& value) { data.*field = value; });
}

}  // namespace

// Leaves `exhibitionType` and `currentVenue` as they were, so both carry over when the record is
// filled again.
void PlayerData::Init(int id, int styleNo, std::string venueSize, std::string roomId, std::string maxVenueSize) {
    this->id = id;
    this->styleNo = styleNo;
    this->venueSize = std::move(venueSize);
    this->roomId = std::move(roomId);
    this->maxVenueSize = std::move(maxVenueSize);
}

void PlayerData::Describe(Type<PlayerData>& type) {
    type.Field("id", &PlayerData::id)
        .Method("Init", &PlayerData::Init)
        .Field("currentVenue", &PlayerData::currentVenue)
        .Method("GetCurrentVenue", &PlayerData::GetCurrentVenue)
        .Method("SetCurrentVenue", &PlayerData::SetCurrentVenue)
        .Method("Dispose", [](PlayerData&) {});
    DescribeField<&PlayerData::styleNo>(type, "styleNo", "StyleNo");
    DescribeField<&PlayerData::venueSize>(type, "venueSize", "VenueSize");
    DescribeField<&PlayerData::roomId>(type, "roomId", "RoomId");
    DescribeField<&PlayerData::maxVenueSize>(type, "maxVenueSize", "MaxVenueSize");
    DescribeField<&PlayerData::exhibitionType>(type, "exhibitionType", "ExhibitionType");
}
