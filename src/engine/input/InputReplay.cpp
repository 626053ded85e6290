/*
 * Plays a script of JSON lines into `Input`. The whole text is parsed and sorted when the replay
 * is set up, each line becoming a time and a bound call; afterwards a system in the input stage
 * runs those whose time has come, frame by frame. A mistake in the text therefore raises at the
 * call, before anything is added to the frame loop.
 */
#include "engine/input/InputReplay.h"

#include <algorithm>
#include <memory>

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Text.h"
#include "engine/data/Json.h"
#include "engine/frame/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/input/InputTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeOf.h"

namespace Vessa {
namespace {

struct TimedAction {
    double time;
    std::function<void()> run;
};

float ReadNumber(const Json& json) {
    // Keeps the value within what a float can hold: 1e300 becomes 1e6.
    constexpr double kLimit = 1e6;
    return static_cast<float>(Math::Clamp(json.AsNumber(), -kLimit, kLimit));
}

Vector2 ReadPoint(const Json& json) {
    return {ReadNumber(At(json.Items(), 0)), ReadNumber(At(json.Items(), 1))};
}

KeyCode ReadKey(const Json& json) {
    // The number 7 is taken as key code 7, but the text "7" is the digit key, code 55. "W" and "w"
    // both give 119.
    if (!json.IsText()) return static_cast<KeyCode>(Math::ToInt(json.AsNumber()));
    const std::string& text = json.AsText();
    if (text.size() == 1) return static_cast<KeyCode>(ToLower(text).front());
    // The names may not be registered yet when a replay is read.
    RegisterKeyCodes();
    const auto constants = TypeOf<KeyCode>().Constants();
    const auto named = std::ranges::find(constants, text, &TypeInfo::Constant::name);
    if (named == constants.end()) throw Error("a key is one character, or a key code by its number or name");
    return static_cast<KeyCode>(named->value);
}

// The first action found in this order wins, so a line with both "press" and "move" only presses.
// Points and keys are read now, not when the action runs.
std::function<void()> ReadAction(const Json& line) {
    const int finger = line.Find("finger") ? Math::ToInt(line["finger"].AsNumber()) : 0;
    if (const Json* at = line.Find("press")) return std::bind_front(Input::PressTouch, ReadPoint(*at), finger);
    if (const Json* to = line.Find("move")) return std::bind_front(Input::MoveTouch, ReadPoint(*to), finger);
    if (line.Find("release")) return std::bind_front(Input::ReleaseTouch, finger);
    if (const Json* notches = line.Find("scroll"))
        return std::bind_front(Input::Scroll, Vector2{0, ReadNumber(*notches)});
    if (const Json* text = line.Find("text")) return std::bind_front(Input::TypeText, text->AsText());
    if (const Json* key = line.Find("keyDown")) return std::bind_front(Input::PressKey, ReadKey(*key));
    if (const Json* key = line.Find("keyUp")) return std::bind_front(Input::ReleaseKey, ReadKey(*key));
    throw Error("it has no action");
}

std::vector<TimedAction> ReadActions(std::string_view lines) {
    std::vector<TimedAction> actions;
    int number = 0;
    for (const std::string& text : SplitLines(WithoutByteOrderMark(lines))) {
        // Blank lines count too, so the number in an error matches the text.
        ++number;
        if (Trim(text).empty()) continue;
        try {
            const Json line = Json::Parse(text);
            if (!line["time"].IsNumber()) throw Error("it has no \"time\"");
            actions.push_back({line["time"].AsNumber(), ReadAction(line)});
        } catch (const Error& error) {
            throw Error(Format("line {0}: {1}", number, error.what()));
        }
    }
    // Stable, so that a press and a release with the same time keep their written order.
    std::ranges::stable_sort(actions, {}, &TimedAction::time);
    return actions;
}

}  // namespace

void ReplayInput(std::string_view lines, std::function<double()> clock) {
    FrameLoop::AddSystem(Stage::Input,
                         [actions = ReadActions(lines), clock = std::move(clock), next = std::size_t{0}]() mutable {
                             while (next < actions.size() && actions[next].time <= clock()) actions[next++].run();
                         });
}

}  // namespace Vessa
