/*
 * Checks stored preferences, draft files that replace their target on commit, the filter in front
 * of the system's address opener, and the naming of languages. The file tests work on real files
 * in the fixture's folder and read them back, so a value that was merely kept in memory does not
 * pass.
 */
#include <filesystem>

#include "engine/platform/Device.h"
#include "engine/platform/DraftFile.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "support/TestSupport.h"

namespace {

using PlatformTest = EngineTest;

TEST_F(PlatformTest, PreferencesReachTheNextRunWithTheirKinds) {
    const std::string file = folder / "preferences.json";
    Preferences::Open(file);
    Lua(R"(local P = Vessa.Preferences
           P.SetInt("language", 3) P.SetFloat("volume", 1) P.SetString("name", "陈") P.SetInt("gone", 1) P.DeleteKey("gone"))");
    RunFrames(1);

    // Only what is in the file by now is found in a copy of it.
    Preferences::Open(folder.Write("copy.json", Files::ReadText(file)));
    EXPECT_EQ(Preferences::GetInt("language"), 3);
    EXPECT_EQ(Preferences::GetFloat("volume"), 1);
    EXPECT_EQ(Preferences::GetString("name"), "陈");
    // The kind is stored with the value: volume was set as the float 1, so asking for an int gives
    // the fallback -1 and not 1.
    EXPECT_EQ(Preferences::GetInt("volume", -1), -1);
    EXPECT_FALSE(Preferences::HasKey("gone"));

    Preferences::Open(folder.Write("damaged.json", R"({"language": 3)"));
    EXPECT_FALSE(Preferences::HasKey("language"));
}

TEST_F(PlatformTest, PreferencesThatCouldNotBeWrittenAreNotGivenUp) {
    // A plain file takes the name of the folder that the preferences need, so writing fails until
    // it is removed. Three frames must yield one error, not three.
    const std::string obstacle = folder.Write("settings", "");
    Preferences::Open(folder / "settings/preferences.json");
    Preferences::SetInt("language", 3);
    RunFrames(3);
    EXPECT_THAT(log.errors, SizeIs(1));
    Files::Remove(obstacle);
    Preferences::Save();
    EXPECT_THAT(Files::ReadText(folder / "settings/preferences.json"), HasSubstr("language"));
}

TEST_F(PlatformTest, TwoWritersOfOneFileDoNotMixAndLeaveNothingBehind) {
    const std::string file = folder.Write("own/file", "old");
    {
        // The inner block ends both drafts before the folder is counted. The second is never
        // committed, so neither its text nor its working file may remain.
        DraftFile slow(file), dropped(file);
        slow.Write(AsBytes("first "));
        dropped.Write(AsBytes("never"));
        Files::Replace(file, "between");
        slow.Write(AsBytes("half"));
        EXPECT_EQ(Files::ReadText(file), "between");
        slow.Commit();
    }
    EXPECT_EQ(Files::ReadText(file), "first half");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "own"), {}), 1);
}

TEST_F(PlatformTest, OnlyAddressesWithASchemeReachTheSystemsOpener) {
    std::vector<std::string> opened;
    Device::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    // "-x:y" has a colon but starts like a command option, and the upper-case "FILE" shows that
    // the scheme is judged without regard to case.
    for (const char* url :
         {"https://a.test/x", "market://details", "--help", "/bin/sh", "FILE:///etc", "run.sh", "-x:y"})
        Device::OpenUrl(url);
    EXPECT_THAT(opened, ElementsAre("https://a.test/x", "market://details"));
}

TEST_F(PlatformTest, LocalesGiveTheirLanguageNames) {
    // The encoding after the dot and the modifier after @ do not matter. The country decides
    // between the kinds of Chinese, and the C locale counts as English.
    const std::pair<const char*, const char*> cases[] = {{"zh_TW.UTF-8", "ChineseTraditional"},
                                                         {"zh_CN", "ChineseSimplified"},
                                                         {"zh", "Chinese"},
                                                         {"ja_JP.eucJP", "Japanese"},
                                                         {"C.UTF-8", "English"},
                                                         {"de_DE@euro", "German"},
                                                         {"xx", "Unknown"}};
    for (const auto& [locale, name] : cases) EXPECT_EQ(Device::LanguageOfLocale(locale), name);
}

}  // namespace
