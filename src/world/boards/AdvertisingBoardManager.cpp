/*
 * Turns the values that scripts pass into board records and relays the scripts' activity events to
 * the world. Both Add methods build their record through RecordOf and then fill in what is special
 * to them. A main record goes into the inherited catalog, a timed sub-board into a list kept under
 * its board's id. The two Invoke methods for activities log the id and raise a static event, which
 * every subscribed ActivityFollower hears.
 */
#include "world/boards/AdvertisingBoardManager.h"

#include "core/logging/Logger.h"
#include "engine/reflect/Type.h"

namespace {

/// What a board and a sub-board from the scripts have in common.
struct ScriptBoard {
    int id, type;
    std::string url, version;
    std::string_view aspect;
    int backlinksType;
    std::optional<std::string> backlinksValue;
    int isVisable, isVideoStream;
    std::optional<std::string> videoStreamUrl;
};

// Fills the fields that both kinds share. The caller adds the rest to the returned record:
// everydayChange for a board, the begin and end times for a sub-board.
Ref<ZRAdvertisingBoardData> RecordOf(ScriptBoard given, std::string_view trace) {
    if (given.id == kLiveBoardId) {
        Logger::Log(
            Format("{0}{1}{2}{3}", trace, given.isVisable, given.isVideoStream, given.videoStreamUrl.value_or("")));
    }
    auto record = New<ZRAdvertisingBoardData>();
    ZRAdvertisingBoardData& board = *record;
    board.id = given.id;
    // Scripts count types from 0 and records from 1, so a script's 0 is stored as 1, a picture,
    // and its 1 as 2, a video.
    board.type = given.type + 1;
    // The one url goes to the field that fits the type. With a type that is neither, both url
    // fields keep their initial values.
    if (board.type == board.kPicture) board.textrueUrl = given.url;
    if (board.type == board.kVideo) board.videoUrl = given.url;
    board.verNum = std::move(given.version);
    board.backlinksType = given.backlinksType;
    board.backlinksValue = std::move(given.backlinksValue);
    board.isVisable = given.isVisable;
    board.isVideoStream = given.isVideoStream;
    board.videoStreamUrl = std::move(given.videoStreamUrl);
    // Read for pictures too, so the text must be well formed for either type. An Error from here
    // leaves before the caller has stored anything, and an earlier record stays in place.
    ReadVideoSize(given.aspect, board.videoWidth, board.videoHeight);
    return record;
}

// A template, because each manager has its own static OnLocalize while the methods come from the
// shared base. It returns the type so that the caller can chain further entries.
template <class Manager>
Type<Manager>& DescribeCatalog(Type<Manager>& type) {
    return type.Field("OnLocalize", &Manager::OnLocalize)
        .Method("Initialize", &Manager::Initialize)
        .Method("LoadAdvertisingBoardXml", &Manager::LoadAdvertisingBoardXml)
        .Method("GetXmlPath", &Manager::GetXmlPath)
        .Method("ParseDictionary", &Manager::ParseDictionary)
        .Method("AddAdvertisingBoard", &Manager::AddAdvertisingBoard)
        .Method("GetAdvertisingBoard", &Manager::GetAdvertisingBoard);
}

}  // namespace

void AdvertisingBoardManager::AddAdveBoardData(int advId, int type, std::string url, std::string version,
                                               int everydayChange, std::string_view aspectRadio, int backlinksType,
                                               std::optional<std::string> backlinksValue, int isVisable,
                                               int isVideoStream, std::optional<std::string> videoStreamUrl) {
    if (advId <= 0) return;
    const auto board = RecordOf({advId, type, std::move(url), std::move(version), aspectRadio, backlinksType,
                                 std::move(backlinksValue), isVisable, isVideoStream, std::move(videoStreamUrl)},
                                "StartActivity  AddAdveBoardData=======");
    board->everydayChange = everydayChange;
    // Replaces a record that is already held under this id.
    AddAdvertisingBoard(advId, board);
}

void AdvertisingBoardManager::AddSubAdvInfosData(int advId, int index, int type, std::string url, std::string version,
                                                 std::optional<std::string> beginTime,
                                                 std::optional<std::string> endTime, std::string_view aspectRadio,
                                                 int backlinksType, std::optional<std::string> backlinksValue,
                                                 int isVisable, int isVideoStream,
                                                 std::optional<std::string> videoStreamUrl) {
    if (advId <= 0) return;
    const auto board = RecordOf({advId, type, std::move(url), std::move(version), aspectRadio, backlinksType,
                                 std::move(backlinksValue), isVisable, isVideoStream, std::move(videoStreamUrl)},
                                "StartActivity  AddSubAdvInfosData=======");
    board->beginTime = std::move(beginTime);
    board->endTime = std::move(endTime);
    // Checked before the map is touched, since the lookup below creates an empty list for an id
    // that has none.
    if (index < 1) throw Error(Format("the index {0} is out of range: sub-boards count from 1", index));

    // These lists are separate from the catalog's records, so a load of the configuration does not
    // clear them.
    SubBoards& boards = SubAdvInfosDic[advId];
    // With two sub-boards held, index 2 replaces the second, while 3 and 7 both append and become
    // the third. A list thus has no gaps, but the place of an appended one may differ from its
    // index.
    if (index <= std::ssize(boards)) {
        boards[index - 1] = board;
    } else {
        boards.push_back(board);
    }
}

// Hands out a copy of the list, so later additions do not show in it. Nothing is returned for an
// id that has had no sub-board.
std::optional<AdvertisingBoardManager::SubBoards> AdvertisingBoardManager::GetSubAdvertisingBoard(int key) const {
    const auto found = SubAdvInfosDic.find(key);
    return found == SubAdvInfosDic.end() ? std::nullopt : std::optional(found->second);
}

// Logged before the event is raised, so this line precedes whatever the subscribers log in answer.
void AdvertisingBoardManager::StartActivityInvoke(int id) {
    Logger::Log(Format("StartActivity  AdvertisingBoardManager====ActivityEffect===={0}", id));
    OnStartActivity.Raise(id);
}

void AdvertisingBoardManager::EndActivityInvoke(int id) {
    Logger::Log(Format("EndActivity  AdvertisingBoardManager====ActivityEffect===={0}", id));
    OnEndActivity.Raise(id);
}

void AdvertisingBoardManager::Describe(Type<AdvertisingBoardManager>& type) {
    using Self = AdvertisingBoardManager;
    // Both helpers work on the same type object: the singleton's entries come first, then the
    // catalog's, then those of this class.
    DescribeCatalog(DescribeSingleton(type))
        .Field("OnStartActivity", &OnStartActivity)
        .Field("OnEndActivity", &OnEndActivity)
        .Field("OnVessaQuit", &OnVessaQuit)
        .Field("OnChangeScene", &OnChangeScene)
        .Method("GetSubAdvertisingBoard", &Self::GetSubAdvertisingBoard)
        .Method("AddAdveBoardData", &Self::AddAdveBoardData)
        .Method("AddSubAdvInfosData", &Self::AddSubAdvInfosData)
        .Method("StartActivityInvoke", &Self::StartActivityInvoke)
        .Method("EndActivityInvoke", &Self::EndActivityInvoke)
        .Method("OnQuitInvoke", &Self::OnQuitInvoke)
        .Method("OnChangeSceneInvoke", &Self::OnChangeSceneInvoke);
}

void AdvertisingBoardEverydayManager::Describe(Type<AdvertisingBoardEverydayManager>& type) {
    // This manager has nothing to expose beyond what every catalog has.
    DescribeCatalog(DescribeSingleton(type));
}
