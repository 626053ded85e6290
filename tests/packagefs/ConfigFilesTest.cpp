#include <array>
#include <filesystem>

#include "engine/platform/Files.h"
#include "packagefs/ini/GameConfig.h"
#include "packagefs/paths/Config.h"
#include "packagefs/paths/sIO.h"
#include "support/TestSupport.h"

using namespace Tessel;

namespace {

using ConfigFilesTest = EngineTest;

constexpr std::string_view kOddText =
    "\xEF\xBB\xBFlost=1\r\n[Old]\nx=1\n [ Main ] tail\rKey = 1 \n; note=2\n#hash=3\n=skipped\n =blank\n[open\nKEY= "
    "\"a=b\" \n"
    "[OLD]\n[Last]\nend=1 ; no comment";

TEST_F(ConfigFilesTest, OddLinesAreReadAndWrittenBackByTheRules) {
    IniFile ini;
    ini.Load(AsBytes(kOddText));
    EXPECT_EQ(ini.GetContents(), "[Main]\nKey= \"a=b\" \n#hash=3\n=blank\n\n[Last]\nend=1 ; no comment\n\n");
    EXPECT_THAT(ini.Keys(), ElementsAre("Old", "Main", "Last"));
    EXPECT_EQ(ini["main"]["key"].GetString(), "a=b");
    EXPECT_EQ(ini["main"]["key"].GetString(false, true), " \"a=b\" ");
    EXPECT_EQ(ini["Last"]["end"].ToInt(-1), -1);
    EXPECT_FALSE(ini["New"]["missing"].Value);
    EXPECT_TRUE(ini.ContainsSection("new"));
}

TEST_F(ConfigFilesTest, DamagedTextAlwaysParsesToSomethingStable) {
    for (std::size_t bit = 0; bit < 8 * kOddText.size(); ++bit) {
        Bytes text = ToBytes(kOddText);
        text[bit / 8] ^= 1 << bit % 8;
        if (bit % 8 == 0) text.resize(bit / 8);
        IniFile ini, again;
        ini.Load(text, bit % 2);
        again.Load(AsBytes(ini.GetContents()));
        ASSERT_LE(again.Count(), ini.Count());
        for (const auto& [name, section] : again) {
            for (const auto& [key, value] : section.Pairs()) ASSERT_EQ(ini[name][key], value) << bit;
        }
    }
}

TEST_F(ConfigFilesTest, AnOrderedSectionKeepsItsKeyListInStep) {
    IniFile ini;
    ini.Load(AsBytes("[s]\nb=1\na=2\nB=3\nc=4\n"), true);
    IniSection& section = ini["s"];
    section.Insert(1, "x", true);
    section.Reverse(1, 3);
    section.Remove("A");
    section.Set(0, 0.5);
    EXPECT_EQ(ini.GetContents(), "[s]\nb=0.5\nc=4\nx=True\n\n");
    EXPECT_EQ(section.LastIndexOf("X", 1, 2), 2);
    EXPECT_EQ(section.IndexOf("b", 1), -1);

    EXPECT_THAT(ErrorOf([&] { section.Insert(0, "C", 1); }), HasSubstr("same key"));
    EXPECT_THAT(ErrorOf([&] { section.RemoveRange(1, 3); }), HasSubstr("Index and count were out of bounds"));
    EXPECT_THAT(ErrorOf([&] { section[3]; }), HasSubstr("Index must be within the bounds."));
    section.RemoveRange(0, 2);
    EXPECT_THAT(section.Keys(), ElementsAre("x"));
    section.SetOrdered(false);
    EXPECT_EQ(ErrorOf([&] { section.Reverse(); }), "Cannot call Reverse() on IniSection: section was not ordered.");
}

TEST_F(ConfigFilesTest, AGameConfigReadsWhatItSavedAndZeroForTheRest) {
    GameConfig config, loaded;
    config.Load(ToBytes("[a]\non=TRUE \none=1\nthousand=1e3\ncomma=1,5\n"));
    config.SetFloat("a", "tenth", 0.1f);
    config.GetInt("empty", "key");
    config.Save(folder / "new/cfg.txt");

    EXPECT_FALSE(loaded.Load(folder / "missing"));
    ASSERT_TRUE(loaded.Load(folder / "new/cfg.txt"));
    EXPECT_TRUE(loaded.proxy.ContainsSection("empty"));
    EXPECT_TRUE(loaded.GetBool("a", "on"));
    EXPECT_FALSE(loaded.GetBool("a", "one"));
    EXPECT_EQ(loaded.GetFloat("a", "thousand"), 1000);
    EXPECT_EQ(loaded.GetFloat("a", "comma"), 0);
    EXPECT_EQ(loaded.GetString("a", "tenth"), "0.1");
    config.Save(folder / "new/cfg.txt/beneath");
    EXPECT_THAT(log.errors, SizeIs(1));
}

TEST_F(ConfigFilesTest, TheFirstPartThatDiffersDecidesWhichVersionIsNewer) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"3", "2", true},          {"2", "3", false},        {"10", "9", true},
        {"2", "2", false},         {"", "1", false},         {"1.3", "1.2.0", false},
        {"1.0.5", "2.0.1", false}, {"2.0.1", "1.0.5", true}, {"1.x", "1.0", false}};
    for (const auto& [source, target, isNewer] : cases) {
        EXPECT_EQ(GameConfig::CheckIsNewVersion(source, target), isNewer) << source << " " << target;
    }
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("parse version error. clientversion: 1.x serverversion: 1.0")));
}

TEST_F(ConfigFilesTest, FileHelpersLoseNothingThatTheyWereNotAskedToRemove) {
    const std::string file = folder.Write("keep/file", "kept");
    sIO::Move(file, folder / "keep/../keep/file");
    sIO::Move(folder / "missing", file);
    folder.Write("wipe/deep/file", "x");
    std::filesystem::create_directory_symlink(folder / "keep", folder / "wipe/link");
    std::filesystem::create_directory_symlink(folder / "keep", folder / "link");
    for (const char* name : {"wipe", "link/", "missing"}) sIO::SafeRemoveDir(folder / name);
    EXPECT_FALSE(Files::FolderExists(folder / "wipe"));

    sIO::Move(file, folder.Write("target", "old"));
    EXPECT_EQ(Files::ReadText(folder / "target"), "kept");
    EXPECT_THAT(log.errors, IsEmpty());
    sIO::WriteByte(folder / "target/beneath", {});
    EXPECT_THAT(log.errors, Not(IsEmpty()));

    FileStream written(folder / "written", FileStream::Mode::Create);
    std::array<std::uint8_t, 4> buffer{};
    sIO::WriteByte(written, buffer, "é1");
    EXPECT_THAT(ErrorOf([&] { sIO::WriteByte(written, buffer, "12345"); }), HasSubstr("too small"));
    EXPECT_EQ(Files::ReadText(folder / "written"), "é1");

    Files::Remove(GamePath::persistentPath());
    Config::SetClean("why");
    EXPECT_EQ(Files::ReadText(PathUtil::GetTransformPath("{Application.persistentDataPath}/clean")), "why");
    EXPECT_TRUE(Config::fileError);
}

}  // namespace
