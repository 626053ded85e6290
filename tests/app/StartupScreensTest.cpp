/*
 * Drives the built-in start-up scene and checks what a player would see, by reading back texts,
 * visibility and pixels. The fixture loads the scene for each test, and `screen` stays null until
 * a test opens the update screen, which first waits for the language to be ready. The tests then
 * feed statuses, progress and dialogs to the UIUpdater directly. An error that is still in the log
 * at the end fails the test.
 */
#include "app/AppTypes.h"
#include "engine/object/BuiltinAssets.h"
#include "engine/scene/Scenes.h"
#include "localization/LocalizationManager.h"
#include "streaming/update/UpdateDialogs.h"
#include "support/Pixels.h"
#include "support/UiSupport.h"
#include "ui/startup/UIUpdater.h"

namespace {

using Common::Language::LocalizationManager;

// The long numbers are texts for the update's status; 1 to 5 are what the dialog test passes to
// WaitAction. The title has a {0} as well, and that test expects it to come out empty.
constexpr std::string_view kTable = R"(<Dictionaries><Dictionary Language="English">
    <String ID="600366" Text="Checking for updates…"/>
    <String ID="600365" Text="Downloading…"/>
    <String ID="600364" Text="Unpacking…"/>
    <String ID="1" Text="Update available{0}"/>
    <String ID="2" Text="New places are waiting for you. The download is {0}; we recommend Wi-Fi. 发现新版本。ようこそ！"/>
    <String ID="3" Text="Download"/>
    <String ID="4" Text="Later"/>
    <String ID="5" Text="Quit"/>
</Dictionary></Dictionaries>)";

/// The built-in start-up scene, without its launch.
class StartupScreensTest : public EngineTest {
protected:
    StartupScreensTest() {
        RegisterAppTypes();
        Scenes::Load(*BuiltinAssets::Load<SceneAsset>("Startup"));
        // Gone before a test runs its first frame, so that the tests alone drive the screen.
        DestroyImmediate(SceneObject::Find("GameLaunch"));
    }

    void OpenUpdateScreen() {
        // The table of an earlier run, which serves when there is no server.
        folder.Write("data/files/Localization/EnglishDictionaryConfig.xml", kTable);
        OpenUpdateScreenIn(LanguageType::English);
    }
    void OpenUpdateScreenIn(LanguageType language) {
        bool ready = false;
        // Subscribed before the language is set, so that an event raised within that call is not
        // missed.
        const Subscription subscription = LocalizationManager::OnLocalize.Subscribe([&] { ready = true; });
        LocalizationManager::Instance().SetLanguage(language);
        ASSERT_TRUE(RunUntil([&] { return ready; }));
        // A missing or damaged table may have logged errors by now. They are dropped, so that
        // later checks see just what the screen itself causes.
        log.errors.clear();
        screen = Instantiate(*BuiltinAssets::Load<SceneObject>("UIUpdaterInternal"),
                             SceneObject::Find("LaunchLayer")->GetTransform())
                     ->GetComponent<UIUpdater>();
    }
    void TearDown() override {
        EXPECT_THAT(log.errors, IsEmpty());
        EngineTest::TearDown();
    }

    std::string TextAt(std::string_view path) { return Below<Text>(*screen, path).GetText(); }
    // Asks the whole hierarchy, so an element below a hidden parent counts as hidden.
    bool IsShown(std::string_view path) { return Below(*screen, path).Owner().IsActiveInHierarchy(); }

    Ref<UIUpdater> screen;
};

// The picture keeps its 4:3 shape and fits the width. At 780 by 360 it is 585 high and overlaps
// the screen; at 512 by 384 it fits exactly.
TEST_F(StartupScreensTest, TheSplashPictureSpansEveryScreen) {
    for (const auto& [width, height] : {std::pair{780, 360}, {512, 384}}) {
        Screen::SetDisplaySize(width, height);
        RunFrames(1);
        const Picture picture = Shoot();
        const auto corners = SceneObject::Find("Picture")->GetComponent<RectTransform>()->WorldCorners();
        // The difference of opposite corners is the picture's size.
        EXPECT_THAT(corners[2] - corners[0], IsAt(width, width * 0.75f, 0, 0.01f));
        EXPECT_GT(picture.Pixel(width / 2, height / 2 - width / 16).r, 200);  // The sunset.
    }
}

// Amounts that have no sensible share, such as a total of zero, must still give a plain
// percentage.
TEST_F(StartupScreensTest, ProgressShowsOnlyWhileLoadingAndIsAlwaysANumber) {
    OpenUpdateScreen();
    screen->UpdateStatus(UpdateStatus::Checking);
    EXPECT_EQ(TextAt("ContentRoot/LoadingDesc"), "Checking for updates…");
    EXPECT_FALSE(IsShown("ContentRoot/SliderBar") || IsShown("ContentRoot/dowload") || IsShown("UINoticeTip"));

    screen->UpdateStatus(UpdateStatus::Loading);
    // A value outside the enumeration must change nothing, so the text of Loading is expected to
    // stay.
    screen->UpdateStatus(static_cast<UpdateStatus>(9));
    EXPECT_EQ(TextAt("ContentRoot/LoadingDesc"), "Downloading…");
    // Zero totals give 0%, and a share above one stops at 100% while the amounts are shown as they
    // are. Both numbers are cut, not rounded: 2.9 of 3 is 96.7%, shown as 96% and 2. The last case
    // leaves the bar at 30% for the pixel checks below.
    for (const auto& [current, total, shown] : {std::tuple{0.0f, 0.0f, "0% [0/0]"},
                                                {3, 0, "0% [3/0]"},
                                                {12, 10, "100% [12/10]"},
                                                {2.9f, 3, "96% [2/3]"},
                                                {3, 10, "30% [3/10]"}}) {
        screen->UpdateProgress(current, total);
        EXPECT_EQ(TextAt("ContentRoot/text") + " " + TextAt("ContentRoot/dowload/schedule"), shown);
    }

    const Picture picture = Shoot();
    const RectTransform& bar = Below(*screen, "ContentRoot/SliderBar");
    const auto redAt = [&](float share) {
        // A share of 0 is the bar's left end and 0.5 its middle, so 0.29 lies 0.21 of the width
        // left of the middle.
        const Vector2 point = ScreenCenterOf(bar) + Vector2{(share - 0.5f) * bar.Size().x, 0};
        return picture.Pixel(Math::ToInt(point.x), Math::ToInt(point.y)).r;
    };
    // One point on either side of the 30% mark: the first must be filled and the second not.
    EXPECT_GT(redAt(0.29f), 240);
    EXPECT_LT(redAt(0.31f), 120);

    screen->UpdateStatus(UpdateStatus::Extracting);
    EXPECT_TRUE(IsShown("ContentRoot/text"));
    // Finish hides the number but leaves the text of the step before it.
    screen->UpdateStatus(UpdateStatus::Finish);
    EXPECT_EQ(TextAt("ContentRoot/LoadingDesc"), "Unpacking…");
    EXPECT_FALSE(IsShown("ContentRoot/text"));
}

TEST_F(StartupScreensTest, WithoutAStringTableTheScreenHasWordsOfItsOwn) {
    using namespace UpdateDialogs;
    // What a sign-in page of a public network leaves behind.
    folder.Write("data/files/Localization/JapaneseDictionaryConfig.xml", "<html/>");
    for (const auto& [language, checking] : {std::pair{LanguageType::English, "Checking for updates…"},
                                             {LanguageType::Chinese, "正在检查更新…"},
                                             {LanguageType::Japanese, "更新を確認しています…"}}) {
        // Opens a further screen for each language; the checks below use the newest.
        OpenUpdateScreenIn(language);
        // A missing text would log an error.
        for (const auto status : {UpdateStatus::Loading, UpdateStatus::Finish, UpdateStatus::Checking}) {
            screen->UpdateStatus(status);
        }
        // Each dialog takes the place of the one before, so the text checked below is that of the
        // last, which names the size.
        for (const UpdateDialog& dialog : {kCannotUpdate, kFileMapFailed, kDiskGiveUp, kMobileData, kLargeDownload}) {
            screen->WaitAction(dialog.title, dialog.content, dialog.button, "120.0M");
        }
        // Checked in each round, because opening the screen for the next language clears the log.
        EXPECT_THAT(log.errors, IsEmpty());
        EXPECT_EQ(TextAt("ContentRoot/LoadingDesc"), checking);
        EXPECT_THAT(TextAt("UINoticeTip/NoticeInfo"), HasSubstr("120.0M"));
    }
}

TEST_F(StartupScreensTest, OnlyAPressOnAButtonEndsADialogsWait) {
    OpenUpdateScreen();
    // A dialog with three buttons comes first, so the next one has to hide the third button again.
    screen->WaitAction(5, 5, 5, 5, 5, "");
    const Ref<WaitClick> answer = screen->WaitAction(1, 2, 3, 4, "12.5 MB");
    // Waits in a sequence as the updater would, which shows whether the answer really lets it go
    // on.
    const Ref<SequenceRun> waiting = screen->StartSequence(UntilDone(answer));
    EXPECT_EQ(TextAt("UINoticeTip/WinTitle"), "Update available");
    EXPECT_THAT(TextAt("UINoticeTip/NoticeInfo"), HasSubstr("is 12.5 MB;"));
    EXPECT_EQ(TextAt("UINoticeTip/Buttons/Button2/text"), "Later");
    EXPECT_FALSE(IsShown("UINoticeTip/Buttons/Button3"));
    EXPECT_THAT(PixelAt(Shoot(), 0.28f, 0.5f), IsColor(Color::white, 6));

    // A touch outside the buttons must leave the dialog waiting.
    TapAt({20, 20});
    EXPECT_FALSE(waiting->IsDone());
    Tap(Below(*screen, "UINoticeTip/Buttons/Button2"));
    EXPECT_TRUE(waiting->IsDone());
    // Buttons are counted from one.
    EXPECT_EQ(answer->clickIndex, 2);
    EXPECT_FALSE(IsShown("UINoticeTip"));
    // A new dialog must not inherit the answer to the last.
    EXPECT_FALSE(screen->WaitAction(1, 2, 3, "")->IsDone());
}

}  // namespace
