/*
 * Drives the notice dialog through its static Instance: a Show call returns a sequence, a canvas
 * runs it, and a tap on a button ends it. The dialogs are spawned from JSON whose object names
 * form the paths by which titles and buttons are found, so a renamed object breaks the lookups.
 */
#include "support/UiSupport.h"
#include "ui/UiTypes.h"
#include "ui/startup/UIUpNotice.h"

namespace {

class UIUpNoticeTest : public EngineTest {
protected:
    UIUpNoticeTest() { RegisterUiTypes(); }

    // Doubled braces are Format's escape for a single one; {0} and {1} take the name and the x
    // position.
    static std::string Group(std::string_view name, int x) {
        return Format(R"({{"name": "{0}", "position": [{1}, 0, 0], "children": [{{"name": "Button",
            "components": [{{"type": "Vessa.Button"}}],
            "children": [{{"name": "text", "components": [{{"type": "Vessa.Text"}}]}}]}}]}})",
                      name, x);
    }
    static Ref<Canvas> SpawnDialog() {
        return SpawnCanvas(R"({"components": [{"type": "UIUpNotice"}], "children": [
            {"name": "BgRoot", "children": [{"name": "BgParent", "children": [
                {"name": "WinTitle", "components": [{"type": "Vessa.Text"}]}]}]},
            {"name": "ContentRoot", "children": [{"name": "NoticeInfo", "components": [{"type": "Vessa.Text"}]},)" +
                           Group("ButtonOne", -200) + "," + Group("ButtonTwo", 0) + "," + Group("ButtonThree", 200) +
                           "]}]}");
    }
};

TEST_F(UIUpNoticeTest, APressRunsTheNewestCallbackAndThenEndsEveryWait) {
    const Ref<Canvas> canvas = SpawnDialog();
    UIUpNotice& dialog = *UIUpNotice::Instance;
    EXPECT_EQ(UIUpNotice::LastClickIndex(), 0);
    std::string calls;
    const Action stale = [&] { calls += "stale"; };
    const Ref<SequenceRun> first =
        canvas->StartSequence(dialog.ShowThreeButtonTip("", "", "", "", "c", stale, stale, stale));
    // Captures `first` by reference and reads it during the press: "2 False" means that the index
    // was already set while the older wait had not ended yet.
    const Action fresh = [&] { calls += Format("{0} {1}", UIUpNotice::LastClickIndex(), first->IsDone()); };
    const Ref<SequenceRun> second =
        canvas->StartSequence(dialog.ShowTwoButtonTip("Title", "Body", "a", "b", nullptr, fresh));
    RunFrames(1);
    EXPECT_EQ(Below<Text>(dialog, "BgRoot/BgParent/WinTitle").GetText(), "Title");
    EXPECT_EQ(Below<Text>(dialog, "ContentRoot/ButtonTwo/Button/text").GetText(), "b");

    // A notice with two buttons does not use ButtonThree, so this tap changes nothing and the
    // index is -1, its value while the notice waits.
    Tap(Below(dialog, "ContentRoot/ButtonThree/Button"));
    EXPECT_EQ(UIUpNotice::LastClickIndex(), -1);
    Tap(Below(dialog, "ContentRoot/ButtonTwo/Button"));
    EXPECT_EQ(calls, "2 False");
    EXPECT_TRUE(first->IsDone() && second->IsDone());
    EXPECT_FALSE(dialog.Owner().IsActiveSelf());

    // The dialog is inactive at this point, so showing a notice must bring it back. A null
    // callback still lets the press end the wait.
    const Ref<SequenceRun> third = canvas->StartSequence(dialog.ShowOneButtonTip("", "", "a", nullptr));
    RunFrames(1);
    Tap(Below(dialog, "ContentRoot/ButtonOne/Button"));
    EXPECT_TRUE(third->IsDone());
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(UIUpNoticeTest, DestroyingAnyDialogClearsTheInstance) {
    const Ref<Canvas> older = SpawnDialog();
    SpawnDialog();
    // Instance is one static for all dialogs: it is cleared although the second dialog still
    // exists.
    DestroyImmediate(older->Owner());
    EXPECT_FALSE(UIUpNotice::Instance);
}

TEST_F(UIUpNoticeTest, ATemplateThatLacksAnElementIsToldWhich) {
    SpawnCanvas(R"({"components": [{"type": "UIUpNotice"}]})");
    // Every element is absent, yet exactly one error is expected, and it names this path.
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("BgRoot/BgParent/WinTitle")));
}

}  // namespace
