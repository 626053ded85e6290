/*
 * Switches the language and serves its texts, fonts, localized sprites and emoji cells from caches
 * that fill on demand. A switch ends in `LanguageDataCallBack`, which replaces the active table
 * and raises `OnLocalize`: directly for a cached table, otherwise after a download or an asset
 * load that passes through `InstallTable`. `currentLauguage` changes at once and the table only
 * when it arrives. The sequences run across frames between ordinary calls, so a load that ends
 * late has to compare itself with what is wanted by then; it may fill a cache, but must not
 * replace the newer choice.
 */
#include "localization/LocalizationManager.h"

#include <algorithm>

#include "core/logging/Logger.h"
#include "core/settings/ContentServer.h"
#include "core/settings/GlobalSetting.h"
#include "core/utility/GameUtility.h"
#include "engine/base/Text.h"
#include "engine/object/BuiltinAssets.h"
#include "engine/object/TextAsset.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Sprite.h"
#include "engine/text/Font.h"
#include "engine/ui/graphics/Image.h"
#include "packagefs/paths/sIO.h"
#include "streaming/downloads/AsyncDownSingleton.h"
#include "streaming/resources/ResourceManager.h"

namespace Common::Language {
namespace {

using Tessel::ResourceManager;

constexpr std::string_view kLanguageKey = "language";
constexpr std::string_view kEmojiIndexPath = "UI/Emoji/Output/emoji.bytes";
constexpr std::string_view kChineseNames[] = {
    "ChineseSimplified", "ChineseTraditional", "Chinese", "zh", "zh_Hans", "zh_Hant"};
/// The launch waits for the table, so not even a server that trickles may take longer.
constexpr double kDownloadSeconds = 30;
/// Of the file that a download fills before it may replace the stored table.
constexpr std::string_view kArrivalEnding = ".new";
constexpr std::string_view kNoServer = "no content server is set for string tables: objectStorage names none";

struct LanguageFacts {
    LanguageType language;
    std::string_view name, table, imageEnding, font;
};

/// The last row also stands for any number that names no language.
constexpr LanguageFacts kLanguages[] = {
    {LanguageType::Chinese, "Chinese", "ChineseDictionaryConfig", "_CN.png", "UI/Fonts/ChineseFont.TTF"},
    {LanguageType::English, "English", "EnglishDictionaryConfig", "_EN.png", "UI/Fonts/EnglishFont.TTF"},
    {LanguageType::Japanese, "Japanese", "JapaneseDictionaryConfig", "_JP.png", "UI/Fonts/JapaneseFont.TTF"},
    {LanguageType::None, "None", "ChineseDictionaryConfig", "_CN.png", ""},
};

const LanguageFacts& FactsOf(LanguageType language) {
    // The search leaves out the last row, so a failed one ends on that row and not past the array,
    // and the result can be dereferenced for any number. The `None` row must therefore stay last.
    return *std::ranges::find(std::begin(kLanguages), std::end(kLanguages) - 1, language, &LanguageFacts::language);
}

LanguageType DeviceLanguage() {
    const std::string name = GameUtility::GetSystemLanguage();
    if (std::ranges::count(kChineseNames, name) > 0) return LanguageType::Chinese;
    return name == "Japanese" ? LanguageType::Japanese : LanguageType::English;
}

/// A table as far as it reads: a mistake ends it, and is logged.
std::shared_ptr<LanguageData::SerializeXml> Parsed(std::string_view text) {
    auto table = std::make_shared<LanguageData::SerializeXml>();
    table->ParseDictionary(text);
    return table;
}

// A miss is an empty `Ref`, not an error. The callers store only assets that did load, so an empty
// result means "not cached".
template <class T>
Ref<T> Cached(const StringMap<Ref<T>>& cache, std::string_view path) {
    const auto found = cache.find(path);
    return found == cache.end() ? nullptr : found->second;
}

// The result goes into a local variable of the awaiting sequence, which stays alive because that
// sequence is suspended meanwhile. `path` is taken by value, since a reference could dangle across
// frames. The asset may come back empty, so callers have to test it.
template <class T>
Sequence LoadInto(Ref<T>& asset, std::string path) {
    const Ref<Tessel::Loader> loader = ResourceManager::LoadAssetCo(path, TypeOf<T>());
    // A loader that has stopped for a damaged file delivers nothing more.
    while (!loader->IsDone() && !ResourceManager::fileError()) co_await NextFrame();
    asset = Cast<T>(loader->asset);
    loader->Dispose();
}

}  // namespace

void LocalizationManager::Init() {
    Owner().KeepAcrossLoads();
}

void LocalizationManager::Initialize() {
    // Without this the switch below would find the cached table and load nothing. `curserialize`
    // holds its own share of the active table, which thus survives the clearing. Loads under way
    // stay in `tableLoads_` and are joined, not repeated.
    mLanguageDic.clear();
    currentLauguage = LanguageType::None;
    LoadLangugae();
}

void LocalizationManager::LoadLangugae() {
    SetLanguage(GetPhoneSystemLanguage());
}

int LocalizationManager::GetPhoneSystemLanguage() {
    // Only a number above 0 counts as a choice. The -1 that a switch to `LanguageType::None`
    // stores makes the device's language decide again at the next call.
    if (const int chosen = Preferences::GetInt(kLanguageKey); chosen > 0) return chosen;
    const int language = static_cast<int>(DeviceLanguage());
    Preferences::SetInt(kLanguageKey, language);
    return language;
}

void LocalizationManager::SetLanguage(int language) {
    const auto named = static_cast<LanguageType>(language);
    SetLanguage(named == LanguageType::Chinese || named == LanguageType::Japanese ? named : LanguageType::English);
}

void LocalizationManager::SetLanguage(LanguageType language) {
    // Set before a load starts, because `InstallTable` compares against it when the load ends. The
    // choice is stored right away too, so it outlasts a load that fails.
    currentLauguage = language;
    Preferences::SetInt(kLanguageKey, static_cast<int>(language));
    if (const auto loaded = mLanguageDic.find(language); loaded != mLanguageDic.end()) {
        return LanguageDataCallBack(loaded->second);
    }
    // Every label asks for its text while the first table is on its way; one load serves them all.
    if (const Ref<SequenceRun>& load = tableLoads_[language]; load && !load->IsDone()) return;
    const Ref<SequenceRun> load = StartSequence(ResourceManager::BundleMode() ? LoadLocationConfigFromUrl(language)
                                                                              : LoadLocationConfigAsset(language));
    // Should the sequence finish within `StartSequence`, its entry has already been erased and is
    // put back here. The `IsDone` test above keeps such a leftover from blocking a later switch.
    tableLoads_[language] = load;
}

Sequence LocalizationManager::LoadLocationConfigFromUrl(LanguageType language) {
    const std::string url = GetXmlUrl(language);
    const std::string path = GetXmlPath(language);
    // Beside the stored copy, which only a whole table replaces.
    const std::string arrival = path + std::string(kArrivalEnding);
    std::string why;
    co_await DownloadTable(url, arrival, why);
    // An empty `why` says only that the transfer reported no error. The file may still be
    // unreadable, which the missing text covers, so both failures share the branch below.
    const std::optional<std::string> text = why.empty() ? GameUtility::SafeReadAllText(arrival) : std::nullopt;
    if (!text) {
        Tessel::sIO::SafeRemoveFile(arrival);
        InstallStandIn(language, url, why.empty() ? "it could not be stored" : why);
        co_return;
    }
    const Table table = std::make_shared<LanguageData::SerializeXml>();
    // Parsing comes before the move, so the stored copy is replaced only by a table that parsed
    // without a mistake. A malformed one is still installed below, but a later launch will not
    // find it on disk.
    if (const std::string mistake = table->ParseQuietly(*text); mistake.empty()) {
        Tessel::sIO::Move(arrival, path);
    } else {
        Tessel::sIO::SafeRemoveFile(arrival);
        Logger::LogError(Format(
            "The string table {0} is malformed ({1}); what it holds before the mistake is used in this launch, and it "
            "is not stored",
            url, mistake));
    }
    InstallTable(language, table);
}

Sequence LocalizationManager::DownloadTable(std::string url, std::string into, std::string& why) {
    // Without a server `GetXmlUrl` yields a bare path that names no host, so there is nothing to
    // request.
    if (ContentServer::ForStringTables().empty()) {
        why = kNoServer;
        co_return;
    }
    Tessel::sIO::SafeCreateParentDir(into);
    const auto package = New<AsyncHttpPackage>(url, into, AsyncHttpPackage::kFile, nullptr);
    const Ref<SequenceRun> download = StartSequence(AsyncDownSingleton::AsyncDownFile(package));
    const double deadline = Time::PreciseUnscaledNow() + kDownloadSeconds;
    while (!download->IsDone() && Time::PreciseUnscaledNow() < deadline) co_await NextFrame();
    // For a finished download the package's own `Error` is the verdict, empty on success. The
    // caller goes on to read or remove the file, so the sequence that fills it is stopped first.
    why = download->IsDone() ? package->Error : Format("no whole reply within {0} seconds", kDownloadSeconds);
    StopSequence(download);
}

void LocalizationManager::InstallStandIn(LanguageType language, const std::string& url, const std::string& why) {
    const std::optional<std::string> stored = GameUtility::SafeReadAllText(GetXmlPath(language));
    Logger::LogError(Format(
        "The string table {0} could not be downloaded ({1}); {2}", url, why,
        stored ? "the copy that an earlier launch stored stands in" : "the update screen's built-in words stand in"));
    // Null, not an empty table, says that nothing was found: `InstallTable` would cache an empty
    // one and never ask for the file again.
    InstallTable(language, stored ? Parsed(*stored) : nullptr);
}

Sequence LocalizationManager::LoadLocationConfigAsset(LanguageType language) {
    Ref<TextAsset> asset;
    const std::string path = GetConfigLanuageName(language) + ".xml";
    co_await LoadInto(asset, path);
    if (!asset) Logger::LogError(Format("LoadAsset里没有 languageType:{0}", FactsOf(language).name));
    InstallTable(language, asset ? Parsed(asset->Text()) : nullptr);
}

void LocalizationManager::InstallTable(LanguageType language, Table table) {
    // Erased before the listeners run. One that switches to this language again after a failure
    // would otherwise meet the load that is just ending, take it for one under way and start none.
    tableLoads_.erase(language);
    if (table) mLanguageDic[language] = table;
    // A table for a language that is no longer current is only cached. The empty replacement is
    // not null, so `FormatString` answers from it and does not start another load for each text it
    // is asked for.
    if (language == currentLauguage)
        LanguageDataCallBack(table ? table : std::make_shared<LanguageData::SerializeXml>());
}

void LocalizationManager::LanguageDataCallBack(Table table) {
    // Assigned before the event, because listeners ask for their texts while it is raised.
    curserialize = std::move(table);
    OnLocalize.Raise();
}

std::string LocalizationManager::FormatString(int key, std::span<const FormatArgument> arguments) {
    // Before the first table arrives the call returns an empty text in either case. A cached
    // English table becomes active for the calls that follow, without raising `OnLocalize`;
    // otherwise a load is started or joined, and the event announces its result.
    if (!curserialize) {
        if (const auto english = mLanguageDic.find(LanguageType::English); english != mLanguageDic.end()) {
            curserialize = english->second;
        } else {
            LoadLangugae();
        }
        return {};
    }
    // The temporary `Table` shares ownership during the call, so the table cannot be destroyed
    // even if `curserialize` is replaced meanwhile.
    std::string text = Table(curserialize)->GetString(key);
    if (arguments.empty()) return text;
    // Arguments that do not fit the text, perhaps after a slip in a translation, leave it
    // unformatted instead of failing the caller.
    try {
        return FormatList(text, arguments);
    } catch (const Error&) {
        return text;
    }
}

std::string LocalizationManager::GetString(LanguageType language, int key) {
    const auto loaded = mLanguageDic.find(language);
    return loaded == mLanguageDic.end() ? "" : loaded->second->GetString(key);
}

std::string LocalizationManager::GetStringForScripts(int keyOrLanguage, const Rest& rest) {
    // The call (2, 5) may mean text 5 of the English table or text 2 formatted with 5. It is taken
    // for the first only if 5 is the sole value and an integer, the active table's text 2 takes no
    // arguments, and 2 names a language. For 99 `FactsOf` returns the `None` row, whose language
    // differs, so 99 is a plain key.
    const auto language = static_cast<LanguageType>(keyOrLanguage);
    const bool oneInteger = rest.values.size() == 1 && rest.values[0].GetKind() == Value::Kind::Integer;
    const bool formats = curserialize && curserialize->TakesArguments(keyOrLanguage);
    if (oneInteger && !formats && FactsOf(language).language == language)
        return GetString(language, FromValue<int>(rest.values[0]));

    std::vector<FormatArgument> arguments;
    for (const Value& value : rest.values) arguments.push_back(value.ToFormatArgument());
    return FormatString(keyOrLanguage, arguments);
}

// `None` and unknown numbers yield the Chinese table's name, and through `FactsOf` they share its
// stored file and its address as well.
std::string LocalizationManager::GetConfigLanuageName(LanguageType language) {
    return std::string(FactsOf(language).table);
}

std::string LocalizationManager::GetXmlPath(LanguageType language) {
    const std::string root = ResourceManager::BundleMode() ? Application::persistentDataPath : "Assets/AssetsPackage";
    return root + Format("/Localization/{0}.xml", FactsOf(language).table);
}

std::string LocalizationManager::GetXmlUrl(LanguageType language) {
    const bool production = GlobalSetting::AppHostType == GlobalSetting::kProductionHostType;
    const char* pattern = production ? "/webresource/Localization/{0}.xml" : "/androidtest/Localization/{0}.xml";
    return ContentServer::ForStringTables() + Format(pattern, FactsOf(language).table);
}

std::string LocalizationManager::GetLocalizationImagePath(const std::string& name) const {
    return name + std::string(FactsOf(currentLauguage).imageEnding);
}

Ref<Sprite> LocalizationManager::HasCacheSprite(std::string_view path) const {
    return Cached(loadSpriteDict, path);
}

void LocalizationManager::GetImageByPath(const std::string& path, const Ref<Image>& image) {
    if (!image) return;
    if (const Ref<Sprite> sprite = HasCacheSprite(path)) return image->SetSprite(sprite);
    StartSequence(LoadSprite(path, image));
}

Sequence LocalizationManager::LoadSprite(std::string path, Ref<Image> image) {
    Ref<Sprite> sprite;
    co_await LoadInto(sprite, path);
    if (!sprite) co_return;
    // Requests for the same path may load side by side, since only finished sprites are cached.
    // The first to finish keeps its place, and each request still sets its own image.
    if (!HasCacheSprite(path)) loadSpriteDict[path] = sprite;
    if (image) image->SetSprite(sprite);
}

void LocalizationManager::SetCurrentLanguageFont(LanguageType language, const Action& done) {
    fontPath_ = FactsOf(language).font;
    // With a cached font `done` runs inside this call, otherwise in the sequence that loads it, so
    // callers must cope with both. Until then `currentFont` is empty.
    currentFont = Cached(loadFontDict, fontPath_);
    if (currentFont) return done();
    StartSequence(LoadFont(fontPath_, done));
}

Sequence LocalizationManager::LoadFont(std::string path, Action done) {
    Ref<Font> font;
    co_await LoadInto(font, path);
    if (font && !Cached(loadFontDict, path)) loadFontDict[path] = font;
    // If English is asked for while the Chinese font still loads, `fontPath_` no longer matches
    // and the Chinese font goes only into the cache. `done` runs for both requests.
    if (path == fontPath_) currentFont = font;
    done();
}

void LocalizationManager::LoadEmojiText() {
    if (MEmojiIndexDict.empty()) StartSequence(LoadEmojiIndex());
}

Sequence LocalizationManager::LoadEmojiIndex() {
    Ref<TextAsset> asset;
    const std::string path(kEmojiIndexPath);
    co_await LoadInto(asset, path);
    ReadEmojiIndex(asset);
}

void LocalizationManager::LoadEmojiEditorText() {
    if (MEmojiIndexDict.empty()) ReadEmojiIndex(BuiltinAssets::Load<TextAsset>("emoji"));
}

void LocalizationManager::ReadEmojiIndex(const Ref<TextAsset>& asset) {
    if (!asset) return Logger::LogError("LoadAsset里没有emoji");
    // Checked again because two loads can start while the index is still empty. The second would
    // find every code taken and throw below.
    if (!MEmojiIndexDict.empty()) return;
    const std::vector<std::string> lines = Split(asset->Text(), '\n');
    // The first line is skipped unread, and blank ones are passed over. In the others, fields are
    // separated by tabs: field 1 is the code, fields 3 to 5 are the cell.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (Trim(lines[i]).empty()) continue;
        const std::vector<std::string> fields = Split(lines[i], '\t');
        const auto number = [&](std::size_t field) {
            return field < fields.size() ? ParseFloat(fields[field]) : std::nullopt;
        };
        const std::optional<float> x = number(3), y = number(4), size = number(5);
        // `fields[1]` is reached only after field 5 has been parsed, which proves that it exists.
        // `emplace` reports a repeated code by returning false. Entries from earlier lines remain
        // in the index when this throws.
        if (!x || !y || !size || !MEmojiIndexDict.emplace(fields[1], EmojiInfo{*x, *y, *size}).second) {
            throw Error(Format("Line {0} of the emoji index is malformed or repeats a code", i + 1));
        }
    }
}

}  // namespace Common::Language
