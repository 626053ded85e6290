/*
 * Downloads the music programme's XML file, reads it into a table and hands the start times to the
 * `SoundController`. `Initialize` empties the table and starts the download; on arrival
 * `ReadSchedule` fills the table and the controller's schedule, and after that the callback runs,
 * so it can rely on both. `GetClipUrl` answers from the same table and therefore finds nothing
 * until the file has arrived.
 */
#include "world/sound/ZRBoomDataManager.h"

#include <algorithm>

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "localization/DictionaryFile.h"
#include "streaming/downloads/AsyncDownSingleton.h"
#include "streaming/resources/ResourceManager.h"
#include "world/sound/SoundController.h"
#include "world/sound/SoundUrl.h"

namespace {

// Lets the searches below compare a pair's id with the key.
constexpr auto kIdOf = &std::pair<int, ZRBoomClipData>::first;

}  // namespace

// The reader reports a malformed file by throwing `Error`, which becomes the result false here.
bool SerializeActivityXml::ParseDictionary(std::string_view text) {
    dics.clear();
    try {
        DictionaryFile::Read(text, [this](int id, const XmlElement& entry) {
            ZRBoomClipData clip;
            clip.clipName = DictionaryFile::Unescape(entry.Attribute("ClipName"));
            clip.startTime = DictionaryFile::Unescape(entry.Attribute("StartTime"));
            AddData(id, std::move(clip));
        });
        return true;
    } catch (const Error&) {
        return false;
    }
}

// Searches the whole list, so an id that occurs twice in the file ends up with its later values at
// its first position. The result is true in both cases.
bool SerializeActivityXml::AddData(int key, ZRBoomClipData value) {
    const auto found = std::ranges::find(dics, key, kIdOf);
    if (found == dics.end()) {
        dics.emplace_back(key, std::move(value));
    } else {
        found->second = std::move(value);
    }
    return true;
}

const ZRBoomClipData* SerializeActivityXml::GetData(int key) const {
    const auto found = std::ranges::find(dics, key, kIdOf);
    if (found != dics.end()) return &found->second;
    Log::Error(Format("key<{0}> not find", key));
    return nullptr;
}

namespace Common::Activity {

void ZRBoomDataManager::Initialize(Action callback) {
    table_.dics.clear();
    // In bundle mode `GetXmlPath` points into this folder.
    Files::CreateFolder(Application::persistentDataPath + "/Localization");
    // Holds its own copy of `callback`, since `Initialize` returns before the file arrives.
    const Callback<void(const std::string&)> arrive(this, [this, callback](const std::string& path) {
        ReadSchedule(path);
        callback();
    });
    constexpr ActivityType kType = ActivityType::TwoYearMusic;
    StartSequence(AsyncDownSingleton::AsyncDownFile(
        New<AsyncHttpPackage>(GetXmlUrl(kType), GetXmlPath(kType), AsyncHttpPackage::kFile, arrive)));
}

// Entries read before an error are still scheduled. `SoundController::instance` must exist by the
// time the file arrives.
void ZRBoomDataManager::ReadSchedule(const std::string& path) {
    table_.ParseDictionary(Files::ReadText(path));
    for (const auto& [id, clip] : table_.dics) SoundController::instance->AddTimeSpan(id, clip.startTime);
}

std::optional<std::string> ZRBoomDataManager::GetClipUrl(int key) const {
    const ZRBoomClipData* clip = GetBoomClip(key);
    return clip ? std::optional(SoundUrl("TwoYearMusic", clip->clipName)) : std::nullopt;
}

// The name serves both the address and the local path, so the two can't drift apart. Other types
// give an empty name.
std::string_view ZRBoomDataManager::GetConfigActivityName(ActivityType type) {
    switch (type) {
        case ActivityType::Boom: return "BoomShakeConfig";
        case ActivityType::TwoYearMusic: return "TwoYearMusicConfig";
        default: return "";
    }
}

std::string ZRBoomDataManager::GetXmlUrl(ActivityType type) {
    return Format("{0}/webresource/Localization/{1}.xml", Application::Setting("objectStorage"),
                  GetConfigActivityName(type));
}

// Without bundles the file goes into the project's asset folder instead of the persistent data
// folder.
std::string ZRBoomDataManager::GetXmlPath(ActivityType type) {
    const std::string root =
        Tessel::ResourceManager::BundleMode() ? Application::persistentDataPath : "Assets/AssetsPackage";
    return Format("{0}/Localization/{1}.xml", root, GetConfigActivityName(type));
}

}  // namespace Common::Activity
