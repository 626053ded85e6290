#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/Ref.h"

namespace Vessa {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    /// In screen points.
    Vector2 position;
    /// Since the last frame.
    Vector2 deltaPosition;

    /// This is its last frame.
    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

    static void Describe(Type<Touch>& type);
};

/// A letter or a digit is its lower-case ASCII code: `KeyCode('w')`.
enum class KeyCode {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Delete = 127,
    UpArrow = 256,
    DownArrow,
    RightArrow,
    LeftArrow,
    Home,
    End,
    Shift,
    Control,
};

/// What the user does. It changes only at the start of a frame. The mouse and the touches stand for each other: the
/// primary button makes a touch of finger 0, and the oldest touch is the primary button and moves the mouse.
class Input {
public:
    /// Oldest first. A touch is still listed in the frame in which it ends.
    static const std::vector<Touch>& Touches();
    static int TouchCount() { return static_cast<int>(Touches().size()); }
    static Touch GetTouch(int index);

    static Vector2 MousePosition();
    /// Button 0 is the primary one, and the only one that is ever held.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// Notches of the wheel in this frame; y is positive away from the user.
    static Vector2 MouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// What was typed in this frame.
    static const std::string& TypedText();

    // The window, a replay or a test feeds these. They show from the next frame on, in order; a finger or key that
    // goes down and up between two frames is down for one frame.
    static void PressTouch(Vector2 position, int fingerId = 0);
    /// With that finger up, only the mouse moves.
    static void MoveTouch(Vector2 position, int fingerId = 0);
    static void ReleaseTouch(int fingerId = 0);
    static void CancelTouch(int fingerId = 0);
    static void Scroll(Vector2 notches);
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    static void TypeText(std::string text);

    static void Describe(Type<Input>& type);
};

}  // namespace Vessa
