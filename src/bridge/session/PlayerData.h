#pragma once

#include <array>

#include "engine/Vocabulary.h"

/// The venue that is shown. Its sizes "s", "m" and "l" go with its parts 1, 2 and 3.
class PlayerData : public Shared {
public:
    /// The style that leaving a venue returns to.
    static constexpr int kHomeStyle = 4;
    /// The exhibition type whose videos start as the avatar comes near, and whose collectibles have a proof.
    static constexpr int kSouvenirExhibition = 3;

    int id = 0;
    int styleNo = 1;
    std::string venueSize = "c";
    std::string roomId = "c";
    /// The largest size that the owner has unlocked.
    std::string maxVenueSize = "s";
    int exhibitionType = 1;

    void Init(int id, int styleNo, std::string venueSize, std::string roomId, std::string maxVenueSize);

    /// The part that the avatar stands in: index 0 in the user's own venue, 1 in a visited one.
    std::array<int, 2> currentVenue = {0, 0};

    int GetCurrentVenue(int type) const { return At(currentVenue, type); }
    void SetCurrentVenue(int type, int value) { At(currentVenue, type) = value; }

    static void Describe(Type<PlayerData>& type);
};
