/*
 * Queues touches between frames and checks what later frames report as touches, as the mouse and
 * to Lua. Queued events change the state only when a frame runs, so RunFrames stands between cause
 * and check, and the press, the merged moves and the release of a quick flick take one frame
 * apiece. Replays drive the same state from timed JSON lines.
 */
#include "engine/input/Input.h"
#include "engine/input/InputReplay.h"
#include "support/TestSupport.h"

namespace {

using InputTest = EngineTest;

TEST_F(InputTest, AFlickBetweenTwoFramesLosesNoPhase) {
    Input::PressTouch({10, 10});
    Input::MoveTouch({15, 10});
    Input::MoveTouch({30, 20});
    Input::ReleaseTouch();
    EXPECT_EQ(Input::TouchCount(), 0);

    RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0) && Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), (Vector2{10, 10}));
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Both queued moves arrive as one step: from (10, 10) to (30, 20) is (20, 10).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{20, 10}));
    RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0) && !Input::GetMouseButton(0));
    EXPECT_EQ(Lua("return Vessa.Input.GetTouch(0).phase == Vessa.TouchPhase.Ended"), Value(true));
    RunFrames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_THAT(LuaError("Vessa.Input.GetTouch(0)"), Not(IsEmpty()));
}

TEST_F(InputTest, ASecondFingerNeverBecomesTheMouse) {
    Input::PressTouch({1, 1}, 4);
    Input::PressTouch({9, 9}, 2);
    RunFrames(2);
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::MousePosition(), (Vector2{1, 1}));

    Input::ReleaseTouch(4);
    RunFrames(2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    // Finger 2 has moved up to index 0 but does not inherit the mouse from finger 4.
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, AReplayFollowsItsTimesAndNamesABadLine) {
    // The release at 1 stands before the press at 0.5, so lines must take effect by time and not
    // by place.
    ReplayInput(R"({"time": 1, "release": true, "finger": 1}
                   {"time": 0.5, "press": [3, 4], "finger": 1}

                   {"time": 0.5, "keyDown": "W"}
                   {"time": 0.5, "keyDown": "Backspace"})");
    RunSeconds(0.4f);
    EXPECT_EQ(Input::TouchCount(), 0);
    RunSeconds(0.3f);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{3, 4}));
    EXPECT_TRUE(Input::GetKey(KeyCode('w')));
    EXPECT_TRUE(Input::GetKey(KeyCode::Backspace));
    RunSeconds(0.5f);
    EXPECT_EQ(Input::TouchCount(), 0);

    for (const std::string line : {R"({"time": 1})", R"({"press": [1, 2]})", R"({"time": 1, "move": [1]})",
                                   R"({"time": 1, "keyDown": "Backspac"})", "["}) {
        // The leading newline makes the bad line the second, so blank lines are counted too.
        EXPECT_THAT(ErrorOf([&] { ReplayInput("\n" + line); }), HasSubstr("line 2"));
    }
}

}  // namespace
