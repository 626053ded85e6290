#pragma once

#include "core/singleton/MonoSingleton.h"

/// One clip of an activity's music programme.
struct ZRBoomClipData {
    /// The file's name on the content storage.
    std::string clipName;
    /// A local date and time, such as "2023/05/10 10:00:00".
    std::string startTime;
};

/// The clips of a programme by id, as its configuration file lists them.
class SerializeActivityXml {
public:
    /// Empties the table first. False when an error ended the reading; the entries before it stay.
    bool ParseDictionary(std::string_view text);
    /// An id that is present keeps its place.
    bool AddData(int key, ZRBoomClipData value);
    /// Logs an error, and gives null, for an unknown id.
    const ZRBoomClipData* GetData(int key) const;

    /// In the order in which the ids first came.
    std::vector<std::pair<int, ZRBoomClipData>> dics;
};

enum class ActivityType { None = -1, Boom = 1, TwoYearMusic = 2 };

namespace Common::Activity {

/// Fetches the configuration of the music programme.
class ZRBoomDataManager : public MonoSingleton<ZRBoomDataManager> {
public:
    /// Downloads the file anew, gives the sound controller its schedule and runs `callback`. After a failed download
    /// neither happens.
    void Initialize(Action callback);

    const ZRBoomClipData* GetBoomClip(int key) const { return table_.GetData(key); }
    /// Logs an error, and gives nothing, for an unknown id.
    std::optional<std::string> GetClipUrl(int key) const;
    const SerializeActivityXml& GetSerializeActivityXml() const { return table_; }

    static std::string_view GetConfigActivityName(ActivityType type);
    static std::string GetXmlUrl(ActivityType type);
    static std::string GetXmlPath(ActivityType type);

protected:
    void Init() override { Owner().KeepAcrossLoads(); }

private:
    void ReadSchedule(const std::string& path);

    SerializeActivityXml table_;
};

}  // namespace Common::Activity
