/*
 * Checks how the localization manager gets a language's string table, sprites, emoji index and
 * font, and what stands in when one of them is missing or malformed. Most tests share a fixture
 * that serves small tables from a local server and counts the manager's OnLocalize events. A test
 * starts a load, runs frames until the count rises, and then reads strings, logged errors,
 * requested paths and stored files. The last tests take their content from packages or from what
 * is built in. Replies can be stalled, silent or broken, which lets a test look at the manager
 * while a load is still under way.
 */
#include "core/settings/GlobalSetting.h"
#include "engine/base/EmbeddedFile.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Sprite.h"
#include "engine/text/Font.h"
#include "engine/ui/graphics/Image.h"
#include "localization/DictionaryFile.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizationTypes.h"
#include "streaming/StreamingTest.h"
#include "support/TestServer.h"

namespace Vessa {
// Declared here for the font test, which packs the first of these as a font that really loads.
std::span<const EmbeddedFile> EmbeddedFonts();
}

namespace {

using Common::Language::LocalizationManager;

// The paths that the server answers, and also the ones that tests expect to find requested. With
// AppHostType at 4 the first folder is "webresource" instead.
const std::string kEnglish = "/androidtest/Localization/EnglishDictionaryConfig.xml";
const std::string kJapanese = "/androidtest/Localization/JapaneseDictionaryConfig.xml";
const std::string kChinese = "/androidtest/Localization/ChineseDictionaryConfig.xml";

// The Language attribute has to be there, since a Dictionary without it counts as malformed. Its
// value does not matter to these tests: the same one serves for English, Japanese and Chinese.
std::string TableOf(const std::string& strings) {
    return "<Dictionaries><Dictionary Language='any'>" + strings + "</Dictionary></Dictionaries>";
}

// A Korean device has no table of its own and falls to language 2, English, so a test that chooses
// nothing loads the English table. The members are built before the constructor's body runs, which
// is why it can already ask the server for its URL.
class LocalizationThreads : public StreamingTest {
protected:
    LocalizationThreads() {
        RegisterLocalizationTypes();
        Device::Facts().language = "Korean";
        Application::SetSetting("objectStorage", server.Url());
        server.Serve(kEnglish, TableOf("<String ID='1' Text='Hello {0}'/><String ID='100' Text='{0} of {1}'/>"));
        server.Serve(kJapanese, TableOf("<String ID='100' Text='百'/>"));
    }

    static LocalizationManager& Manager() { return LocalizationManager::Instance(); }
    // Waits for at least this many events since the fixture was made. A test that must rule out an
    // extra event compares `raised` itself afterwards.
    bool Localized(int count) {
        return RunUntil([&] { return raised >= count; });
    }
    /// Launches as the app does, with this reply for the English table, and gives the lines that say how it went.
    std::vector<std::string> LaunchWith(const TestServer::Reply& reply) {
        server.On(kEnglish, reply);
        // Both marks are taken before the launch, so that errors of earlier launches are left out
        // and an event raised within Initialize still counts.
        const std::size_t seen = log.errors.size();
        const int count = raised + 1;
        Manager().Initialize();
        // A silent server is given up after 30 seconds, so 31 have to pass before the event can be
        // expected.
        if (reply.fault == TestServer::Fault::Silence) RunSeconds(31, 0.25f);
        EXPECT_TRUE(Localized(count));
        // Exactly one event a launch, whether the download succeeded or not.
        EXPECT_EQ(raised, count);
        std::vector<std::string> lines;
        std::copy_if(log.errors.begin() + static_cast<std::ptrdiff_t>(seen), log.errors.end(),
                     std::back_inserter(lines), [](const std::string& line) { return line.starts_with("The string"); });
        return lines;
    }

    TestServer server;
    int raised = 0;
    // Declared after the counter that its handler raises, so it is made later and destroyed
    // earlier than the counter.
    Subscription watch = LocalizationManager::OnLocalize.Subscribe([this] { ++raised; });
};

TEST(DictionaryFile, EscapesAreResolvedOrRefused) {
    // \x41 and the octal \101 both give A, \cA gives the character 1, and the surrogates d83d and
    // de00 join into the single character U+1F600. The expected text is split after \x1B because
    // the A that follows would otherwise be read as a further hex digit.
    EXPECT_EQ(DictionaryFile::Unescape(R"(a\n\t\e\x41\u4e2d\101\cA\{\\\ud83d\ude00中)"),
              "a\n\t\x1B"
              "A中A\x01{\\😀中");
    // An escape cut short, an unknown letter, a digit that is not octal, and hex digits that are
    // too few or not hex. "\x-1" is there because a general number parser could take the sign.
    for (const char* bad : {"\\", "\\q", "\\8", "\\_", "\\x4", "\\u12g4", "\\x-1", "\\c1", "\\x中文"}) {
        EXPECT_THAT(ErrorOf([&] { DictionaryFile::Unescape(bad); }), HasSubstr("escape")) << bad;
    }
}

TEST_F(LocalizationThreads, AMistakeEndsATableButKeepsWhatCameBefore) {
    Common::Language::LanguageData::SerializeXml table;
    // The ID 'abc' is no number and is passed over, even without a Text. ' +1 ' reads as 1 and
    // replaces 'old'. The String with ID 2 lacks its Text, which ends the reading: the result is
    // false, 1 keeps its new text and 3 is never reached.
    EXPECT_FALSE(table.ParseDictionary(TableOf(R"(<String ID='1' Text='old'/><!-- note --><Other/><String ID='abc'/>
        <String ID=' +1 ' Text='new &amp; true'/><String ID='2'/><String ID='3' Text='late'/>)")));
    EXPECT_EQ(table.GetString(1), "new & true");
    EXPECT_EQ(table.GetString(3), "key<3> not find");
    // Elements nested 50,000 deep must be refused with false, not exhaust the stack.
    std::string deep;
    for (int i = 0; i < 50'000; ++i) deep += "<a>";
    for (int i = 0; i < 50'000; ++i) deep += "</a>";
    for (const std::string& bad :
         {std::string(), std::string("<Other/>"), std::string("<Dictionaries><Dictionary/></Dictionaries>"), deep}) {
        EXPECT_FALSE(table.ParseDictionary(bad));
    }
}

TEST_F(LocalizationThreads, TheStoredChoiceWinsOverTheDevice) {
    // Each case holds the stored number, the device's language and the expected choice. Stored 0
    // and -1 leave it to the device, so -1 on a Japanese device gives 3; other numbers win, so 9
    // stays 9 on the same device. The choice is stored again each time.
    const std::tuple<int, const char*, int> cases[] = {
        {2, "Chinese", 2}, {0, "ChineseTraditional", 1}, {-1, "Japanese", 3}, {0, "Korean", 2}, {9, "Japanese", 9}};
    for (const auto& [stored, device, chosen] : cases) {
        Preferences::SetInt("language", stored);
        Device::Facts().language = device;
        EXPECT_EQ(LocalizationManager::GetPhoneSystemLanguage(), chosen);
        EXPECT_EQ(Preferences::GetInt("language"), chosen);
    }
    GlobalSetting::AppHostType = 4;
    EXPECT_EQ(Manager().GetXmlUrl(LanguageType::None),
              server.Url("/webresource/Localization/ChineseDictionaryConfig.xml"));
}

TEST_F(LocalizationThreads, TextsResolveOnceTheTableIsThere) {
    // Nothing has called Initialize: asking for a string is what starts the load. Both calls give
    // an empty text until the table is there, and together they cause a single request.
    EXPECT_EQ(Manager().GetString(1) + Manager().GetString(100), "");
    ASSERT_TRUE(Localized(1));
    EXPECT_THAT(server.Paths(), ElementsAre(kEnglish));
    EXPECT_EQ(Manager().GetString(100, 1, "two"), "1 of two");
    // With fewer arguments than the text has places, it comes back unfilled.
    EXPECT_EQ(Manager().GetString(100, 1), "{0} of {1}");
    // In Lua a plain number first is the string's ID, so (1, 100) fills string 1 with 100, whereas
    // a LanguageType first picks that language's table. Japanese has not been loaded and gives an
    // empty text. SetLanguage(5) ends at English and raises the event before it returns, so `seen`
    // can be checked on the next line.
    EXPECT_EQ(LuaError(R"(local L = V.Common.Language.LocalizationManager.Instance
        assert(L:GetString(1, 100) == 'Hello 100' and L:GetString(1) == 'Hello {0}')
        assert(L:GetString(V.LanguageType.English, 100) == '{0} of {1}' and L:GetString(V.LanguageType.Japanese, 100) == '')
        assert(L:GetLocalizationImagePath('logo') == 'logo_EN.png')
        local seen
        V.Common.Language.LocalizationManager.OnLocalize:Add(function() seen = L:GetString(1, 'Ada') end)
        L:SetLanguage(5)
        assert(L.CurrentLauguage == V.LanguageType.English and seen == 'Hello Ada'))"),
              "");
    EXPECT_EQ(raised, 2);
}

TEST_F(LocalizationThreads, AnOvertakenSwitchDoesNotBecomeActive) {
    // The stalled English reply is overtaken by the Japanese one. When it does arrive, its table
    // can be read by naming the language, but the active table stays Japanese and no second event
    // is raised.
    server.On(kEnglish,
              TestServer::Reply{.body = TableOf("<String ID='100' Text='late'/>"), .fault = TestServer::Fault::Stall});
    Manager().Initialize();
    Manager().SetLanguage(LanguageType::Japanese);
    ASSERT_TRUE(Localized(1));
    ASSERT_TRUE(RunUntil([&] {
        server.Resume();
        return Manager().GetString(LanguageType::English, 100) == "late";
    }));
    EXPECT_EQ(Manager().GetString(100), "百");
    EXPECT_EQ(raised, 1);
}

TEST_F(LocalizationThreads, InitializeKeepsTheActiveTableUntilTheNewOneIsThere) {
    Manager().Initialize();
    ASSERT_TRUE(Localized(1));
    server.On(kEnglish,
              TestServer::Reply{.body = TableOf("<String ID='1' Text='new'/>"), .fault = TestServer::Fault::Stall});
    Manager().Initialize();
    // Waits until the second request has reached the server, so that the old text is read while
    // the new table is under way.
    ASSERT_TRUE(RunUntil([&] { return server.Paths().size() == 2; }));
    EXPECT_EQ(Manager().GetString(1), "Hello {0}");
    ASSERT_TRUE(RunUntil([&] {
        server.Resume();
        return raised == 2;
    }));
    EXPECT_EQ(Manager().GetString(1), "new");
}

TEST_F(LocalizationThreads, NoneLoadsTheChineseTableAndLeavesTheNextChoiceToTheDevice) {
    server.Serve(kChinese, TableOf("<String ID='1' Text='你好'/>"));
    Manager().SetLanguage(LanguageType::None);
    ASSERT_TRUE(Localized(1));
    EXPECT_THAT(server.Paths(), ElementsAre(kChinese));
    EXPECT_EQ(Manager().GetString(1), "你好");
    EXPECT_EQ(Manager().GetLocalizationImagePath("logo"), "logo_CN.png");
    // The stored -1 is what hands the next choice back to the device, and Korean then gives 2.
    EXPECT_EQ(Preferences::GetInt("language"), -1);
    EXPECT_EQ(LocalizationManager::GetPhoneSystemLanguage(), 2);
}

TEST_F(LocalizationThreads, AFailedDownloadSaysWhatStandsInAndNeverHoldsTheLaunch) {
    const std::string stored = LocalizationManager::GetXmlPath(LanguageType::English);
    const TestServer::Reply good{.body = TableOf("<String ID='1' Text='stored'/>")};
    // The 404 carries a well-formed table as its body, which must be ignored because of the
    // status.
    const std::tuple<const char*, TestServer::Reply, const char*> failures[] = {
        {"a 404", {.status = 404, .body = good.body}, "(HTTP status 404)"},
        {"a time-out", {.body = good.body, .fault = TestServer::Fault::Silence}, "(no whole reply within 30 seconds)"},
    };
    // Each failure is met twice: first with no stored copy, where the table stays empty, then
    // after a good launch has stored one, which is used instead.
    for (const auto& [name, failure, why] : failures) {
        SCOPED_TRACE(name);
        // The round before leaves a stored copy, which would hide the case without one.
        Files::Remove(stored);
        EXPECT_THAT(LaunchWith(failure), ElementsAre(AllOf(HasSubstr(server.Url(kEnglish)), HasSubstr(why),
                                                           HasSubstr("the update screen's built-in words stand in"))));
        EXPECT_TRUE(Manager().IsTableEmpty());
        EXPECT_FALSE(Files::Exists(stored));

        EXPECT_THAT(LaunchWith(good), IsEmpty());
        EXPECT_EQ(Manager().GetString(1), "stored");
        EXPECT_THAT(LaunchWith(failure),
                    ElementsAre(AllOf(HasSubstr(server.Url(kEnglish)), HasSubstr(why),
                                      HasSubstr("the copy that an earlier launch stored stands in"))));
        EXPECT_EQ(Manager().GetString(1), "stored");
    }
}

TEST_F(LocalizationThreads, AMalformedDownloadServesAsFarAsItReadsAndNeverReplacesTheStoredCopy) {
    const std::string stored = LocalizationManager::GetXmlPath(LanguageType::English);
    const std::string whole = TableOf("<String ID='1' Text='stored'/><String ID='2' Text='stored too'/>");
    const std::string rest = "<String ID='3' Text='late'/>";
    // Each case gives the broken table and what string 1 then reads. The first four are read up to
    // the mistake, so string 3 behind it is missing. The last loses its first ten characters,
    // "<Dictionar", and gives nothing at all.
    const std::tuple<const char*, std::string, const char*> cases[] = {
        {"a bad escape", TableOf(R"(<String ID='1' Text='half'/><String ID='2' Text='a\q'/>)" + rest), "half"},
        {"a String without Text", TableOf("<String ID='1' Text='half'/><String ID='2'/>" + rest), "half"},
        {"a String without ID", TableOf("<String ID='1' Text='half'/><String Text='x'/>" + rest), "half"},
        {"a Dictionary without Language",
         "<Dictionaries><Dictionary Language='en'><String ID='1' Text='half'/></Dictionary><Dictionary>" + rest +
             "</Dictionary></Dictionaries>",
         "half"},
        {"XML that is not well-formed", TableOf("<String ID='1' Text='half'/>" + rest).substr(10), "key<1> not find"},
    };
    const auto line =
        AllOf(HasSubstr(server.Url(kEnglish)), HasSubstr("is malformed ("), HasSubstr("it is not stored"));
    for (const auto& [name, malformed, first] : cases) {
        SCOPED_TRACE(name);
        Files::Remove(stored);
        EXPECT_THAT(LaunchWith({.body = malformed}), ElementsAre(line));
        EXPECT_EQ(Manager().GetString(1), first);
        EXPECT_EQ(Manager().GetString(3), "key<3> not find");
        EXPECT_FALSE(Files::Exists(stored));

        // Now with a whole copy in store: the malformed download is still the one in use, and
        // string 2 is not filled in from the copy. The stored file keeps its text, and no ".new"
        // file is left beside it.
        EXPECT_THAT(LaunchWith({.body = whole}), IsEmpty());
        EXPECT_THAT(LaunchWith({.body = malformed}), ElementsAre(line));
        EXPECT_EQ(Manager().GetString(1), first);
        EXPECT_EQ(Manager().GetString(2), "key<2> not find");
        EXPECT_EQ(Files::ReadText(stored), whole);
        EXPECT_FALSE(Files::Exists(stored + ".new"));
    }
}

TEST_F(LocalizationThreads, WithoutAServerTheTableIsGivenUpAtOnceAndTheLineSaysSo) {
    Application::SetSetting("objectStorage", "");
    Manager().Initialize();
    // Two frames are enough, as there is no request to wait for.
    RunFrames(2);
    EXPECT_EQ(raised, 1);
    EXPECT_THAT(log.errors, Contains(HasSubstr("(no content server is set for string tables: objectStorage names "
                                               "none); the update screen's built-in words stand in")));
    EXPECT_THAT(server.Paths(), IsEmpty());
}

TEST_F(LocalizationThreads, TablesSpritesAndEmojiComeFromThePackages) {
    // Of the emoji rows only "smile" is taken. Its size of 0.125 is read despite the carriage
    // return behind it, "bad" has three of the six fields, and the row after it does not count
    // either.
    Start({{"Localization/EnglishDictionaryConfig.xml", TableOf("<String ID='1' Text='packaged'/>")},
           {"logo_EN.png", std::string(AsText(Picture::Filled(2, 2, TextureFormat::RGBA32, 255).EncodePng()))},
           {"UI/Emoji/Output/emoji.bytes",
            "header\n\nsmile\t[1]\t1\t0.25\t0.5\t0.125\r\nbad\t[2]\t1\nx\t[3]\t1\t0\t0\t1"}});
    Tessel::ResourceManager::mode = Tessel::TesselMode::Editor;
    const auto image = SceneObject::Create()->AddComponent<Image>();
    Manager().Initialize();
    Manager().GetImageByPath("logo_EN.png", image);
    Manager().LoadEmojiText();
    // The table, the sprite and the emoji index load independently, so all three are waited for.
    ASSERT_TRUE(RunUntil([&] { return raised && image->GetSprite() && !Manager().MEmojiIndexDict.empty(); }));

    EXPECT_EQ(Manager().GetString(1), "packaged");
    // Despite its name, this gives the cached sprite itself.
    EXPECT_EQ(Manager().HasCacheSprite("logo_EN.png"), image->GetSprite());
    ASSERT_THAT(Manager().MEmojiIndexDict, SizeIs(1));
    EXPECT_EQ(Manager().MEmojiIndexDict.at("[1]").size, 0.125f);
    // The built-in index has four entries, but it does not replace or add to an index that already
    // holds one.
    Manager().LoadEmojiEditorText();
    EXPECT_THAT(Manager().MEmojiIndexDict, SizeIs(1));

    // The packages hold no Japanese table, though the server does. The lack is logged, and the
    // event is still raised.
    Manager().SetLanguage(LanguageType::Japanese);
    ASSERT_TRUE(Localized(2));
    EXPECT_THAT(log.errors, Contains(HasSubstr("LoadAsset里没有 languageType:Japanese")));
}

TEST_F(LocalizationThreads, TheBuiltInEmojiIndexFillsAnEmptyIndexAtOnce) {
    Manager().LoadEmojiEditorText();
    ASSERT_THAT(Manager().MEmojiIndexDict, SizeIs(4));
    const auto cell = [](const EmojiInfo& info) { return std::tuple(info.x, info.y, info.size); };
    // The four built-in emoji lie in a two by two grid of cells half the texture wide: the first
    // at (0, 0), the last at (0.5, 0.5).
    EXPECT_EQ(cell(Manager().MEmojiIndexDict.at("[1]")), std::tuple(0.0f, 0.0f, 0.5f));
    EXPECT_EQ(cell(Manager().MEmojiIndexDict.at("[4]")), std::tuple(0.5f, 0.5f, 0.5f));
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(LocalizationThreads, TheFontThatWasAskedForLastIsTheCurrentOne) {
    {
        // Lets the text "no font" be packed as a font file; the block ends the exemption once the
        // packages are made.
        const UncheckedImports brokenFontsToo({".ttf"});
        Start({{"UI/Fonts/JapaneseFont.TTF", std::string(EmbeddedFonts().front().content)},
               {"UI/Fonts/ChineseFont.TTF", "no font"}});
    }
    int done = 0;
    const auto ask = [&](LanguageType language) { Manager().SetCurrentLanguageFont(language, [&] { ++done; }); };
    const auto fontAfter = [&](int count) {
        EXPECT_TRUE(RunUntil([&] { return done == count; }));
        return Manager().currentFont;
    };

    // English has no font in the packages. One of the two requests is answered at once, and when
    // the other is too, the Japanese font must not have become current, since English was asked
    // for last.
    ask(LanguageType::Japanese);
    ask(LanguageType::English);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(fontAfter(2));

    ask(LanguageType::Japanese);
    // The Japanese font was kept from the first request, so this one is answered without running a
    // frame.
    EXPECT_EQ(done, 3);
    EXPECT_EQ(Manager().currentFont->Name(), "JapaneseFont");
    // A glyph this wide at size 20 shows that the font's outlines were really read.
    EXPECT_GT(Manager().currentFont->GetGlyph(U'あ', 20).area.width, 10);

    ask(LanguageType::Chinese);
    // A font that cannot be read still calls back, and leaves no current font instead of the
    // Japanese one.
    EXPECT_FALSE(fontAfter(4));

    // The cache must not serve a font that a forced cleanup has destroyed.
    Tessel::ResourceManager::ForceCleanup(true, true);
    ask(LanguageType::Japanese);
    EXPECT_TRUE(fontAfter(5));
}

}  // namespace
