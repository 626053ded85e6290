// The music programme of an activity, TwoYearMusicConfig.xml, as it is downloaded and handed to the sound controller:
// each clip's start time is read, and its name goes into an address.

#include "FuzzTarget.h"
#include "engine/frame/DateText.h"
#include "world/sound/SoundUrl.h"
#include "world/sound/ZRBoomDataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Fuzz::Guarded([&] {
        SerializeActivityXml table;
        table.ParseDictionary(Fuzz::Text(data, size));
        for (const auto& [id, clip] : table.dics) {
            if (const std::optional<DateTime> start = ParseDateTime(clip.startTime)) start->ToUnixSeconds();
            if (const ZRBoomClipData* found = table.GetData(id)) SoundUrl("TwoYearMusic", found->clipName);
        }
    });
}
