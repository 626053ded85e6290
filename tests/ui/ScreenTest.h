#pragma once

#include "engine/window/Screen.h"
#include "support/UiSupport.h"
#include "ui/UiTypes.h"
#include "world/WorldTest.h"

/// A screen of 200 by 200, a second into the run. A test fails on any error in the log that it does not clear.
class ScreenTest : public WorldTest {
protected:
    static constexpr Vector2 kMiddle{100, 100};

    ScreenTest() {
        RegisterUiTypes();
        Screen::SetDisplaySize(200, 200);
        RunFrames(4, 0.25f);
    }
    void TearDown() override {
        EXPECT_THAT(log.errors, IsEmpty());
        WorldTest::TearDown();
    }

    /// Replaces the canvas. For the scripts, `get(path, class)` gives a component below it.
    void Show(const std::string& children, const AssetResolver& assets = {}) {
        if (canvas) DestroyImmediate(canvas->Owner());
        canvas = SpawnCanvas(children, assets);
        SetGlobal("canvas", canvas);
        Lua(R"(function get(path, class) return canvas.transform:Find(path):GetComponent(class) end
               heard = ''
               function note(word) return function() heard = heard .. word end end)");
    }
    /// The same with one object, "It", of 100 by 100 in the middle.
    void ShowOne(const std::string& components, const std::string& children = "", const AssetResolver& assets = {}) {
        Show(R"({"name": "It", "components": [{"type": "Vessa.RectTransform"}, )" + components + R"(], "children": [)" +
                 children + "]}",
             assets);
    }
    template <class T = RectTransform>
    T& It(const std::string& below = "") const {
        return Below<T>(*canvas, "It" + below);
    }
    /// The words of the `note` handlers that ran since the last time.
    std::string Heard() { return Lua("local taken = heard; heard = ''; return taken").AsText(); }

    Ref<Canvas> canvas;
};
