/*
 * Fetches a board configuration file and turns its entries into records by id.
 * LoadAdvertisingBoardXml starts the download as a sequence on the manager; when the file is
 * there, its text goes to ParseDictionary, and the loaded event is raised only if the whole text
 * was read. The form picks the file name and decides whether activities and day lists are read as
 * well. Numbers are strict: a bad one raises an Error, which ends the reading.
 */
#include "world/boards/BoardCatalog.h"

#include "core/settings/GlobalSetting.h"
#include "engine/base/Text.h"
#include "engine/data/Xml.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "localization/DictionaryFile.h"
#include "streaming/downloads/AsyncDownSingleton.h"

namespace {

// A day list is read from the attributes Day0 to Day9.
constexpr int kActivityDays = 10;

int Integer(std::string_view text) {
    const std::optional<int> number = ParseInt(text);
    if (!number) throw Error(Format("\"{0}\" is not an integer", text));
    return *number;
}

std::string DownloadFolder() {
    return Application::persistentDataPath + "/Localization";
}

void ReadContent(const XmlElement& entry, ZRAdvertisingBoardData& board) {
    board.type = Integer(entry.Attribute("Type"));
    board.textrueUrl = entry.Attribute("TextrueUrl");
    board.videoUrl = entry.Attribute("VideoUrl");
    board.verNum = entry.Attribute("VerNum");
    // The size is looked at for videos only, so a picture's entry may hold anything there.
    if (board.type == board.kVideo) ReadVideoSize(entry.Attribute("VideoSize"), board.videoWidth, board.videoHeight);
}

void ReadActivity(const XmlElement& entry, ZRAdvertisingBoardData& board) {
    // An entry without an activity id has no activity, and its other activity attributes are not
    // read. With an id, ActivityShowType must be an integer too.
    if (entry.Attribute("ActivityId").empty()) return;
    board.activityId = Integer(entry.Attribute("ActivityId"));
    board.activityType = Integer(entry.Attribute("ActivityShowType"));
    board.activityTextrueUrl = entry.Attribute("ActivityTextrueUrl");
    board.activityVideoUrl = entry.Attribute("ActivityVideoUrl");
    board.activityVerNum = entry.Attribute("ActivityVerNum");
    if (board.activityType == board.kVideo) {
        ReadVideoSize(entry.Attribute("ActivityVideoSize"), board.activityVideoWidth, board.activityVideoHeight);
    }
}

void ReadDays(const XmlElement& entry, ZRAdvertisingBoardData& board) {
    if (entry.Attribute("EverydayChange").empty()) return;
    board.everydayChange = Integer(entry.Attribute("EverydayChange"));
    // Any value but 0 calls for the day list, and then all ten days must be integers. The position
    // in dayList is the day's number, so none may be skipped.
    if (board.everydayChange == 0) return;
    for (int day = 0; day < kActivityDays; ++day)
        board.dayList.push_back(Integer(entry.Attribute(Format("Day{0}", day))));
}

}  // namespace

void ReadVideoSize(std::string_view text, int& width, int& height) {
    const std::vector<std::string> parts = Split(text, '|');
    // "16|9" gives 16 and 9; parts after the second are ignored.
    if (parts.size() < 2) return;
    width = Integer(parts[0]);
    height = Integer(parts[1]);
}

std::string_view BoardCatalog::FileName() const {
    return form_ == Form::Main ? "AdvertisingBoardConfig.xml" : "AdvertisingBoardEverydayConfig.xml";
}

std::string BoardCatalog::GetXmlPath() const {
    return Format("{0}/{1}", GlobalSetting::IsBundleMode() ? DownloadFolder() : "Assets/AssetsPackage/Localization",
                  FileName());
}

void BoardCatalog::LoadAdvertisingBoardXml() {
    const bool isProduction = GlobalSetting::AppHostType == GlobalSetting::kProductionHostType;
    const std::string url =
        Format("{0}{1}{2}", Application::Setting("objectStorage"),
               isProduction ? "/webresource/NewYearLocalization/" : "/androidtest/Localization/", FileName());
    // The folder has to exist before the download is started, as in bundle mode the file goes
    // there.
    Files::CreateFolder(DownloadFolder());
    // The catalog is a base of its own manager, so the captured pointer is good for as long as
    // manager_ is.
    const Callback<void(const std::string&)> read(&manager_, [this](const std::string& path) {
        if (ParseDictionary(Files::ReadText(path))) loaded_.Raise();
    });
    manager_.StartSequence(
        AsyncDownSingleton::AsyncDownFile(New<AsyncHttpPackage>(url, GetXmlPath(), AsyncHttpPackage::kFile, read)));
}

bool BoardCatalog::ParseDictionary(std::string_view text) {
    // Cleared before the first entry is read, which also drops the records that scripts have
    // added. If the third entry is bad, the first two stay and the result is false.
    AdvertisingBoardDataDic.clear();
    try {
        DictionaryFile::Read(text, [this](int id, const XmlElement& entry) {
            const auto board = New<ZRAdvertisingBoardData>();
            board->id = id;
            ReadContent(entry, *board);
            if (form_ == Form::Main) {
                ReadActivity(entry, *board);
                ReadDays(entry, *board);
            }
            // Added only once the entry is read in full, so a bad one leaves no half-filled record
            // behind.
            AddAdvertisingBoard(id, board);
        });
        return true;
    } catch (const Error&) {
        return false;
    }
}

// A record already under the key is replaced.
bool BoardCatalog::AddAdvertisingBoard(int key, Ref<ZRAdvertisingBoardData> value) {
    AdvertisingBoardDataDic[key] = std::move(value);
    return true;
}

Ref<ZRAdvertisingBoardData> BoardCatalog::GetAdvertisingBoard(int key) const {
    const auto found = AdvertisingBoardDataDic.find(key);
    return found == AdvertisingBoardDataDic.end() ? nullptr : found->second;
}
