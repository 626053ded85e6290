/*
 * Exercises the core utilities both directly from C++ and through Lua chunks that reach the same
 * functions under `V`. The two sides share the fixture's temporary folder, its Lua globals and its
 * log, so a chunk can prepare what a later C++ line checks. Several tests read the log as well as
 * the result, because whether a failure is logged is part of the behaviour they hold fixed.
 */
#include <filesystem>

#include "core/CoreTest.h"
#include "core/callbacks/EntityTriggerManager.h"
#include "core/config/GameConfigManager.h"
#include "core/settings/GlobalSetting.h"
#include "core/utility/CoroutineRunner.h"
#include "core/utility/GameUtility.h"
#include "core/utility/ParsaUtil.h"
#include "core/utility/Yielders.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"

namespace {

namespace fs = std::filesystem;
using UtilityTest = CoreTest;

TEST_F(UtilityTest, MovingOrCopyingAFileOntoItselfKeepsIt) {
    const std::string file = folder.Write("a/file", "content");
    fs::create_symlink(file, folder / "link");
    // The second spelling differs as text but resolves to the same file, so comparing the two
    // strings would not reveal that source and target are one.
    for (const std::string& same : {file, folder / "a/../a/file"}) {
        EXPECT_TRUE(GameUtility::SafeRenameFile(file, same));
        EXPECT_TRUE(GameUtility::SafeCopyFile(file, same));
    }
    // Here the source is a link to the target, and on the next line it does not exist. Both calls
    // report success and must leave the target alone: code that removed the target before moving
    // would lose the content read below.
    EXPECT_TRUE(GameUtility::SafeRenameFile(folder / "link", file));
    EXPECT_TRUE(GameUtility::SafeRenameFile(folder / "missing", file));
    EXPECT_EQ(GameUtility::SafeReadAllText(file), "content");

    const std::string unfinished = folder.Write("a/file.partial", "newer");
    EXPECT_TRUE(GameUtility::SafeCopyFile(unfinished, file));
    // One comparison covers both files: the copy replaced the old content, and its source is still
    // there.
    EXPECT_EQ(Files::ReadText(unfinished) + Files::ReadText(file), "newernewer");
}

TEST_F(UtilityTest, DeletingAFolderNeverFollowsALinkOutOfIt) {
    const std::string outside = folder.Write("outside/file", "content");
    folder.Write("doomed/sub/file", "");
    fs::create_directory_symlink(folder / "outside", folder / "doomed/sub/link");
    // The trailing slash in the deletion below makes the system resolve the link to the folder
    // behind it, so this covers a different case from the link inside `doomed`.
    fs::create_directory_symlink(folder / "outside", folder / "alias");
    EXPECT_TRUE(GameUtility::SafeClearDir(folder / "doomed"));
    EXPECT_TRUE(GameUtility::SafeDeleteDir(folder / "alias/"));
    // `is_empty` throws for a path that does not exist, so this also shows that clearing keeps the
    // folder itself.
    EXPECT_TRUE(fs::is_empty(folder / "doomed"));
    EXPECT_TRUE(Files::Exists(outside));
}

TEST_F(UtilityTest, ScriptsWriteListAndCopyFilesAndFailuresAreOnlyLogged) {
    SetGlobal("root", folder / "root");
    // The chunk relies on extensions matching in any case, on the third argument turning the
    // filter round, and on brackets in a pattern being literal. Copying the root into its own
    // subfolder must not copy the copy: two files become four. The final write fails because its
    // parent is a file.
    Lua(R"(local U = V.GameUtility
        assert(U.SafeWriteAllLines(root .. "/a/list.TXT", {"x", "y"}) and U.SafeWriteAllBytes(root .. "/b[1].png", "\0\1"))
        assert(U.SafeReadAllLines(root .. "/a/list.TXT")[2] == "y" and U.SafeReadAllBytes(root .. "/b[1].png") == "\0\1")
        assert(U.SafeReadAllText(root .. "/missing") == nil and not U.SafeWriteAllText("", "x"))
        local function only(paths) assert(#paths == 1) return paths[1]:sub(#root + 1) end
        assert(only(U.GetSpecifyFilesInFolder(root, {".txt"})) == "/a/list.TXT")
        assert(only(U.GetSpecifyFilesInFolder(root, {".txt"}, true)) == "/b[1].png")
        assert(only(U.GetSpecifyFilesInFolder(root, "b[1].*")) == "/b[1].png")
        assert(only(U.GetAllDirsInFolder(root)) == "/a")
        U():CopyFolder(root, root .. "/a/copy")
        assert(#U.GetAllFilesInFolder(root) == 4 and #U.GetSpecifyFilesInFolder(root) == 4)
        assert(not U.SafeWriteAllText(root .. "/b[1].png/below", "x")))");
    // Exactly one error: reading the missing file and writing to an empty path fail without a log
    // entry.
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("SafeWriteAllText failed! path = ")));
}

TEST_F(UtilityTest, PathsAndTextsAreCutWhereScriptsExpect) {
    // Two nodes are called `child`, and the deeper one comes first. The search must go depth first
    // to give `Top/Mid/child`; level by level it would give `Top/child`.
    SetGlobal(
        "top",
        Spawn(R"({"name": "Top", "children": [{"name": "Mid", "children": [{"name": "child"}]}, {"name": "child"}]})"));
    // Positions count UTF-16 units, not bytes: 陈 is one unit, and the emoji is two, so `a😀` has
    // length 3. A range that runs past the end gives an empty text, not the remainder: start 5
    // with length 3 in `abcdef` does not give `f`.
    Lua(R"(local U, S = V.GameUtility, V.StringUtil
        local child = U.FindChildRecursion(top.transform, "child")
        assert(U.GetAbsolutePath(child, nil, "/") == "Top/Mid/child" and U.GetAbsolutePath(child, child.parent, ".") == "Mid.child")
        assert(U.GetFileExtension("a.b/c.PNG") == ".png" and U.GetFileExtension("a.b/c") == "")
        assert(U.FullPathToAssetPath(Vessa.Application.dataPath .. "\\x") == "Assets/x" and not U.FullPathToAssetPath("/x"))
        assert(S.Substring("a陈cdef", 1, 3) == "陈cd" and S.Substring("abcdef", 5, 3) == "" and S.Len("a😀") == 3)
        assert(S.Substring(nil, 0, 1) == ""))");
}

TEST_F(UtilityTest, JsonGettersConvertOrLogAndGiveTheDefault) {
    const Json json =
        Json::Parse(R"({"a": 2.5, "b": 3.5, "text": " 12", "word": "abc", "huge": 1e10, "null": null, "yes": "TRUE",
        "ints": [1, 2], "mixed": [1, "2"], "none": [], "flat": {"x": 1, "y": 2}})");
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. A null that is present
    // converts to 0, while a missing key gives the default.
    const std::pair<const char*, int> ints[] = {{"a", 2}, {"b", 4}, {"text", 12}, {"null", 0}, {"missing", -1}};
    for (const auto& [key, value] : ints) EXPECT_EQ(ParsaUtil::GetInt(json, key, -1), value) << key;
    EXPECT_EQ(ParsaUtil::GetString(json, "null", "default") + ParsaUtil::GetString(json, "a"), "2.5");
    EXPECT_TRUE(ParsaUtil::GetBool(json, "yes") && ParsaUtil::GetBool(json, "a"));
    // `GetLong` gives the default for a word without logging, whereas `GetInt` logs the same word
    // further down; the empty log is checked between them.
    EXPECT_EQ(ParsaUtil::GetLong(json, "word", -1), -1);
    EXPECT_EQ(ParsaUtil::GetIntList(json, "ints"), (std::vector{1, 2}));
    EXPECT_FALSE(ParsaUtil::GetIntList(json, "none") || ParsaUtil::GetList(json, "flat") ||
                 ParsaUtil::GetDictionary(json, "ints"));
    EXPECT_THAT(log.errors, IsEmpty());

    // 1e10 does not fit in an `int`, so it gives the default just as the word does: -1 + -1 = -2.
    EXPECT_EQ(ParsaUtil::GetInt(json, "word", -1) + ParsaUtil::GetInt(json, "huge", -1), -2);
    EXPECT_FALSE(ParsaUtil::GetIntList(json, "mixed"));
    EXPECT_THAT(ParsaUtil::GetVector3(json, "flat"), IsAt(1, 2, 0));
    EXPECT_THAT(log.errors, AllOf(SizeIs(4), testing::Each(HasSubstr(" stack:"))));
}

TEST_F(UtilityTest, SettingsLandInThePreferencesAndTheRuntimeConfiguration) {
    // Without a runtime configuration this setting cannot be read at all, so the next line has to
    // come before the chunk.
    EXPECT_THAT(LuaError("return V.GlobalSetting.OpenLogin"), HasSubstr("absent"));
    Tessel::GameConfigManager::Instance().runtimeConfig = New<Tessel::GameConfig>();
    // `DebugMode` still reads true after false was assigned to it, while `OpenLogin` keeps the
    // value it was given.
    Lua(R"(local G = V.GlobalSetting
        assert(G.isMusicOn and not G.OpenLogin and G.Platform == "Android" and G.AppHostType == 1)
        G.isSoundEffectOn, G.DebugMode, G.OpenLogin = false, false, true
        assert(G.DebugMode and G.OpenLogin))");
    EXPECT_EQ(Preferences::GetInt("soundeffect", -1), 0);
    // A stored 2 reads as off, although it is not zero.
    Preferences::SetInt("musiceffect", 2);
    EXPECT_FALSE(GlobalSetting::isMusicOn());
}

TEST_F(UtilityTest, AGlobalIsLookedUpUntilItIsFoundAndThenOnlyAScriptChangesIt) {
    auto& table = GameLogic::EntityTriggerManager::Instance();
    // Each definition accepts a different id, so the id that gives true tells which function was
    // called. While no global exists, the plain call gives false and `CallOrFail` raises an error
    // with the name.
    EXPECT_FALSE(table.m_LuaIsActivityRunning(1));
    EXPECT_THAT(ErrorOf([&] { table.m_LuaIsActivityRunning.CallOrFail(1); }), HasSubstr("IsActivityRunning"));
    Lua("function IsActivityRunning(id) return id == 1 end");
    EXPECT_TRUE(table.m_LuaIsActivityRunning(1));
    Lua("function IsActivityRunning(id) return id == 2 end");
    // Id 1 still passes, so the function found first is kept although the global has been
    // redefined.
    EXPECT_TRUE(table.m_LuaIsActivityRunning(1));
    Lua("V.GameLogic.EntityTriggerManager.Instance.m_LuaIsActivityRunning = function(id) return id == 3 end");
    EXPECT_TRUE(table.m_LuaIsActivityRunning(3));
    // Assigning nil drops the script's function, and the next call looks the global up again,
    // finding the second definition.
    Lua("V.GameLogic.EntityTriggerManager.Instance.m_LuaIsActivityRunning = nil");
    EXPECT_TRUE(table.m_LuaIsActivityRunning(2));
}

TEST_F(UtilityTest, ACallbackRunsOnceAfterItsWait) {
    const auto runner = SceneObject::Create()->AddComponent<CoroutineRunner>();
    std::string calls;
    runner->YieldAndCallback(Yielders::GetWaitForSeconds(0.5f), [&] { calls += "wait "; });
    // This wait ends only once the first callback has written to `calls`, which fixes the order of
    // the two words.
    runner->YieldAndCallback(Until([&] { return !calls.empty(); }), [&] { calls += "sequence"; });
    RunSeconds(0.4f);
    EXPECT_EQ(calls, "");
    RunSeconds(1);
    EXPECT_EQ(calls, "wait sequence");
    // Times that are nearly equal share one wait, so the result is exactly 0.5.
    EXPECT_EQ(Yielders::GetWaitForSeconds(0.500001f).seconds, 0.5f);
}

}  // namespace
