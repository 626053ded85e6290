#pragma once

#include <map>
#include <memory>

#include "core/singleton/MonoSingleton.h"
#include "engine/base/StringMap.h"
#include "localization/StringTables.h"

namespace Vessa {
class Font;
class Image;
class Sprite;
class TextAsset;
}  // namespace Vessa

enum class LanguageType { None = -1, Chinese = 1, English = 2, Japanese = 3 };

/// A square cell of the emoji atlas, in texture coordinates.
struct EmojiInfo {
    float x = 0;
    float y = 0;
    float size = 0;

    static void Describe(Type<EmojiInfo>& type);
};

namespace Common::Language {

/// Chooses the language and holds its string table, its font, the localized sprites and the emoji index. Scripts
/// depend on the odd spellings.
class LocalizationManager : public MonoSingleton<LocalizationManager> {
public:
    /// A table has become the active one. Every language switch ends in this, if need be over an empty table, unless
    /// another switch overtakes it.
    static inline Event<> OnLocalize;

    /// Forgets the loaded tables and loads the user's language. The active table serves until then.
    void Initialize();
    void LoadLangugae();
    /// Stores the choice. A table that was loaded before is active when this returns.
    void SetLanguage(LanguageType language);
    /// Any number other than Chinese's and Japanese's is English.
    void SetLanguage(int language);
    LanguageType CurrentLauguage() const { return currentLauguage; }
    int GetCurrentLauguage() const { return static_cast<int>(currentLauguage); }
    /// The stored choice, or else the device's language, which is then stored.
    static int GetPhoneSystemLanguage();

    /// The active table's text, formatted if there are arguments and they fit. Empty while no table is active.
    template <class... Arguments>
    std::string GetString(int key, const Arguments&... arguments) {
        const std::initializer_list<FormatArgument> list = {FormatArgument(arguments)...};
        return FormatString(key, {list.begin(), list.size()});
    }
    /// Empty when that language's table is not loaded.
    std::string GetString(LanguageType language, int key);
    /// A table is active but holds no text: it could not be fetched, or not be read.
    bool IsTableEmpty() const { return curserialize && curserialize->IsEmpty(); }

    static std::string GetConfigLanuageName(LanguageType language);
    static std::string GetXmlPath(LanguageType language);
    static std::string GetXmlUrl(LanguageType language);

    /// `name` with the current language's ending, such as "_EN.png".
    std::string GetLocalizationImagePath(const std::string& name) const;
    /// Shows the sprite on the image, at once or when it has loaded. A missing one changes nothing.
    void GetImageByPath(const std::string& path, const Ref<Image>& image);
    Ref<Sprite> HasCacheSprite(std::string_view path) const;
    /// `done` runs when `currentFont` is that language's, or empty for want of one.
    void SetCurrentLanguageFont(LanguageType language, const Action& done);

    /// Each fills the emoji index unless it has entries: from the packages, or at once from the built-in text.
    void LoadEmojiText();
    void LoadEmojiEditorText();

    static void Describe(Type<LocalizationManager>& type);

    std::string kUILayerName;
    Ref<Font> currentFont;
    /// By emoji code, brackets included.
    StringMap<EmojiInfo> MEmojiIndexDict;

protected:
    void Init() override;

private:
    using Table = std::shared_ptr<LanguageData::SerializeXml>;

    std::string FormatString(int key, std::span<const FormatArgument> arguments);
    /// To a script a language is a number like any other, so the values have to tell the two forms apart.
    std::string GetStringForScripts(int keyOrLanguage, const Rest& rest);
    Sequence LoadLocationConfigFromUrl(LanguageType language);
    Sequence LoadLocationConfigAsset(LanguageType language);
    /// Fills the file `into` with the table at `url`, or says in `why` why nothing arrived.
    Sequence DownloadTable(std::string url, std::string into, std::string& why);
    /// For a table that did not arrive: the copy that a whole download stored, or none.
    void InstallStandIn(LanguageType language, const std::string& url, const std::string& why);
    /// Without a table the active one is empty, and the next switch to its language tries again.
    void InstallTable(LanguageType language, Table table);
    void LanguageDataCallBack(Table table);
    Sequence LoadSprite(std::string path, Ref<Image> image);
    Sequence LoadFont(std::string path, Action done);
    Sequence LoadEmojiIndex();
    void ReadEmojiIndex(const Ref<TextAsset>& asset);

    std::map<LanguageType, Table> mLanguageDic;
    std::map<LanguageType, Ref<SequenceRun>> tableLoads_;
    LanguageType currentLauguage = LanguageType::None;
    Table curserialize;
    /// Of the font that was asked for last, which a slower load must not replace.
    std::string fontPath_;
    StringMap<Ref<Font>> loadFontDict;
    StringMap<Ref<Sprite>> loadSpriteDict;
};

}  // namespace Common::Language
