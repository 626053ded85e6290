/*
 * Checks the engine's groundwork: formatting, Unicode, JSON, removing folders, logging from other
 * threads, and the conventions of its math. The tests share no fixture, and most pick inputs at an
 * edge where a simpler implementation would give another result.
 */
#include <filesystem>
#include <thread>

#include "engine/base/Text.h"
#include "engine/data/Json.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Geometry.h"
#include "engine/platform/Files.h"
#include "support/TestSupport.h"

namespace {

TEST(Format, FillsPlacesInEveryStyle) {
    // 2.5 becomes 3, as halves round away from zero, and -0.01 loses its sign once it rounds to
    // zero. Doubled braces stand for single ones.
    const std::pair<std::string, std::string_view> cases[] = {
        {Format("{1} {0} {{{1}}}", true, 0.1f), "0.1 True {0.1}"},
        {Format("{0:F2} {1:F0} {2:F1}", 1.005f * 2, 2.5, -0.01), "2.01 3 0.0"},
        {Format("{0:D3} {1:X4} {2:N0}", -7, 255, 1234567), "-007 00FF 1,234,567"},
        {Format("{0:00}:{1:0.0#}:{2:0.##}", 5, 1.5, 2.0), "05:1.5:2"},
        {Format("[{0,4}][{0,-4}]", "中"), "[   中][中   ]"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
    // "{1}" is malformed here because only argument 0 is given.
    for (const char* malformed : {"{1}", "{", "}", "{x}", "{-1}", "{0,999999999}"}) {
        EXPECT_THROW(Format(malformed, 1), Error) << malformed;
    }
}

TEST(Text, MalformedUnicodeIsReplacedNotReadPast) {
    // UTF-16 takes one unit each for the first two characters and a pair for the emoji: 1 + 1 + 2
    // = 4.
    EXPECT_EQ(Utf16Length("a中😀"), 4);
    EXPECT_EQ(ToUtf8(ToUtf16("a中😀")), "a中😀");
    // The two bytes begin a four-byte sequence that never ends, and each is replaced on its own.
    EXPECT_EQ(ToUtf32("a\xF0\x9F"), U"a\uFFFD\uFFFD");
    EXPECT_EQ(ToUtf8(ToUtf16("😀").substr(0, 1)), "\uFFFD");
}

TEST(Json, KeepsOrderAndExactIntegers) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold. The second "a" replaces the first
    // one's value but keeps its place before "z2".
    const Json json = Json::Parse(R"({"z": 9007199254740993, "a": [0.5, null, "é"], "z2": {}, "a": []})");
    EXPECT_EQ(json.Dump(), R"({"z":9007199254740993,"a":[],"z2":{}})");
    EXPECT_EQ(Json(0.1f).Dump(), "0.1");
}

TEST(Json, RefusesBadTextWithoutQuotingIt) {
    // The bad word starts at column 11 of its line, after a space, the seven characters of "token"
    // in quotes, a colon and another space.
    EXPECT_EQ(ErrorOf([] { Json::Parse("{\n \"token\": secret}"); }), "malformed JSON at line 2, column 11");
    EXPECT_THAT(ErrorOf([] { Json::Parse(std::string(100000, '[')); }), HasSubstr("too deeply"));
}

TEST(Files, RemovingAFolderNeverFollowsALinkOutOfIt) {
    const TempFolder folder;
    const std::string precious = folder.Write("outside/precious", "x");
    Files::CreateFolder(folder / "doomed");
    std::filesystem::create_directory_symlink(folder / "outside", folder / "doomed/link");
    std::filesystem::create_directory_symlink(folder / "outside", folder / "link");
    Files::Remove(folder / "doomed");
    // With the slash at the end, the system would resolve the link to the folder behind it.
    Files::Remove(folder / "link/");
    EXPECT_FALSE(Files::FolderExists(folder / "doomed"));
    EXPECT_TRUE(Files::Exists(precious));
}

TEST(LogThreads, HooksSeeOtherThreadsLinesOnTheMainThreadAndNeverTheirOwn) {
    std::vector<std::string> seen;
    const Subscription hook = Log::Hook([&](const LogEntry& entry) {
        seen.push_back(entry.text);
        // Logging from inside the hook must not call it again, or this would never end.
        Log::Error("from the hook");
    });
    Log::Conceal("hunter2");
    std::thread([] { Log::Error("the password is hunter2"); }).join();
    // The thread has ended, but its line waits for the main thread's next frame.
    EXPECT_THAT(seen, IsEmpty());
    RunFrames(1);
    EXPECT_THAT(seen, ElementsAre("the password is ***"));
}

TEST(Error, ItsStackNamesWhereItWasRaised) {
    EXPECT_THAT(Error("x").Stack(), HasSubstr("BaseTest.cpp"));
}

TEST(Math, SpaceIsLeftHandedAndEulerAnglesApplyZThenXThenY) {
    EXPECT_THAT(Quaternion::Euler(0, 90, 0) * Vector3::forward, IsAt(1, 0, 0));
    EXPECT_THAT(Quaternion::Euler(90, 0, 0) * Vector3::forward, IsAt(0, -1, 0));
    // Z turns right into up, X turns up into forward, and Y turns forward back into right. Another
    // order would end elsewhere.
    EXPECT_THAT(Quaternion::Euler(90, 90, 90) * Vector3::right, IsAt(1, 0, 0));
    for (const Vector3 angles : {Vector3{30, 200, 350}, Vector3{300, 0, 10}, Vector3{90, 45, 0}, Vector3{0, 180, 0}}) {
        EXPECT_THAT(Quaternion::Euler(angles).EulerAngles(), IsNear(angles, 0.05f));
    }
    EXPECT_THAT(Quaternion::LookRotation({1, 0, 1}).EulerAngles(), IsAt(0, 45, 0));
    EXPECT_THAT(Quaternion::LookRotation(Vector3::up) * Vector3::forward, IsAt(0, 1, 0));
    // Opposite directions leave the axis of rotation open, so one has to be chosen.
    EXPECT_THAT(Quaternion::FromToRotation(Vector3::right, Vector3::left) * Vector3::right, IsAt(-1, 0, 0));
}

TEST(Math, AFrustumKeepsWhatIsAheadOnly) {
    const Frustum frustum = Frustum::From(Matrix4x4::Perspective(90, 1, 1, 100));
    // At a depth of 10 a view of 90 degrees reaches 10 to each side. The box centred at 10.4 still
    // reaches in, the one at 12 does not.
    EXPECT_TRUE(frustum.Intersects({{10.4f, 0, 10}, Vector3::one}));
    for (const Vector3 outside : {Vector3{12, 0, 10}, Vector3{0, 0, -5}, Vector3{0, 0, 101}}) {
        EXPECT_FALSE(frustum.Intersects({outside, Vector3::one})) << outside;
    }
}

TEST(Math, CurvesFollowTheirTangents) {
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(1, 0, 3, 8).Evaluate(1.5f), 2);
    // With flat tangents the curve is 3t² - 2t³: 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f);
    EXPECT_EQ(AnimationCurve::Linear(0, 3, 1, 5).Evaluate(NAN), 3);
}

}  // namespace
