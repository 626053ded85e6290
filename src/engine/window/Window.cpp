/*
 * Keeps one SDL window and one OpenGL ES context for the process, and turns SDL's events into
 * calls on `Input`, `Screen`, `Scenes`, `LowMemory` and `Application`. `Open` starts video,
 * creates the window and adds `PumpEvents` to the input stage, where the queue is drained.
 * `CreateContext` attaches to that window, or to a hidden one that it makes on the offscreen
 * driver, so `Open` has to come first if there is to be a visible window. Both handles are shared
 * by the whole file; while they are null, `SwapBuffers` does nothing and `DrawableSize` reports
 * zero.
 */
#include "engine/window/Window.h"

#include <SDL.h>

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/frame/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/LowMemory.h"
#include "engine/scene/Scenes.h"
#include "engine/window/Screen.h"

namespace Vessa {
namespace {

SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;

// The message is composed first, because the SDL calls that follow may overwrite the text behind
// `SDL_GetError`. `std::exchange` leaves the handle null, so later calls find no window instead of
// a destroyed one.
[[noreturn]] void Fail(std::string_view what) {
    const std::string message = Format("{0}: {1}", what, SDL_GetError());
    if (window) SDL_DestroyWindow(std::exchange(window, nullptr));
    SDL_Quit();
    throw Error(message);
}

void Create(const std::string& title, Vector2 size, Uint32 flags) {
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // The window only receives finished pictures.
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Math::ToInt(size.x),
                              Math::ToInt(size.y), flags | SDL_WINDOW_OPENGL);
    if (!window) Fail("Cannot open a window");
    // The context ends with the process: unloading the driver takes long, and leaks what it had allocated.
    FrameLoop::AtShutdown([] { SDL_HideWindow(window); });
}

void StartVideo(const char* driver) {
    // Hints such as these must be in place before `SDL_Init`. The second leaves SIGINT and SIGTERM
    // to the process instead of letting SDL turn them into a quit event.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The override priority wins even over an SDL_VIDEODRIVER environment variable, which a plain
    // hint would not.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) Fail("Cannot start the graphics");
}

Vector2 ToScreenPoint(int x, int y) {
    // The half aims at the pixel's centre, and the subtraction from 1 flips SDL's downward y. On a
    // 1280 by 720 display drawn at 640 by 360, the top left pixel (0, 0) becomes (0.25, 359.75).
    const Vector2 display = Screen::DisplaySize();
    return Vector2{(x + 0.5f) / display.x, 1 - (y + 0.5f) / display.y} * Screen::Size();
}

KeyCode ToKeyCode(SDL_Keycode key) {
    constexpr std::pair<SDL_Keycode, KeyCode> kNamedKeys[] = {
        {SDLK_UP, KeyCode::UpArrow},     {SDLK_DOWN, KeyCode::DownArrow},  {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_HOME, KeyCode::Home},       {SDLK_END, KeyCode::End},
        {SDLK_LSHIFT, KeyCode::Shift},   {SDLK_RSHIFT, KeyCode::Shift},    {SDLK_LCTRL, KeyCode::Control},
        {SDLK_RCTRL, KeyCode::Control},  {SDLK_KP_ENTER, KeyCode::Return},
    };
    for (const auto& [from, to] : kNamedKeys) {
        if (from == key) return to;
    }
    // SDL's codes up to Delete, 127, are ASCII and keep their number, such as 97 for the A key.
    // Codes above that which the table lacks, function keys among them, become `None`.
    return key <= SDLK_DELETE ? static_cast<KeyCode>(key) : KeyCode::None;
}

void Handle(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: return Screen::SetDisplaySize(event.data1, event.data2);
        case SDL_WINDOWEVENT_FOCUS_GAINED: return Scenes::NotifyFocus(true);
        case SDL_WINDOWEVENT_FOCUS_LOST: return Scenes::NotifyFocus(false);
        default: return;
    }
}

void Handle(const SDL_MouseButtonEvent& event) {
    if (event.button != SDL_BUTTON_LEFT) return;
    if (event.state == SDL_PRESSED) {
        Input::PressTouch(ToScreenPoint(event.x, event.y));
    } else {
        Input::ReleaseTouch();
    }
}

void Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return Application::Quit();
        case SDL_APP_LOWMEMORY: return LowMemory::OnWarning.Raise();
        case SDL_WINDOWEVENT: return Handle(event.window);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return Handle(event.button);
        case SDL_MOUSEMOTION: return Input::MoveTouch(ToScreenPoint(event.motion.x, event.motion.y));
        case SDL_MOUSEWHEEL: return Input::Scroll({event.wheel.preciseX, event.wheel.preciseY});
        case SDL_KEYDOWN: return Input::PressKey(ToKeyCode(event.key.keysym.sym));
        case SDL_KEYUP: return Input::ReleaseKey(ToKeyCode(event.key.keysym.sym));
        case SDL_TEXTINPUT: return Input::TypeText(event.text.text);
        default: return;
    }
}

void PumpEvents() {
    // Compared at each pump, so a change of `sleepTimeout` takes effect without a notification,
    // and SDL is called only when the state differs.
    const bool maySleep = Device::sleepTimeout != Device::kNeverSleep;
    if (maySleep != (SDL_IsScreenSaverEnabled() == SDL_TRUE)) {
        maySleep ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();
    }
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
}

}  // namespace

void Window::Open(const std::string& title) {
    // The window may also be the hidden one from `CreateContext`, whose context already belongs to
    // the offscreen driver.
    if (window) throw Error("The window must be opened before anything is drawn");
    StartVideo(nullptr);
    // With no display SDL falls back to a driver that shows nothing.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // `SDL_Init` succeeds with these drivers, so the missing display shows only in the name. The
    // error text is set by hand because `Fail` appends it to its message.
    if (driver == "offscreen" || driver == "dummy") {
        SDL_SetError("there is no display");
        Fail("Cannot open a window");
    }
    Create(title, Screen::DisplaySize(), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    FrameLoop::AddSystem(Stage::Input, PumpEvents);
}

void Window::CreateContext() {
    if (context) return;
    // SDL needs a window to create a context, even if nobody sees it. This path adds no system to
    // the frame loop, so no events are pumped.
    if (!window) {
        StartVideo("offscreen");
        Create({}, Vector2::one, SDL_WINDOW_HIDDEN);
    }
    context = SDL_GL_CreateContext(window);
    if (!context) Fail("OpenGL ES 3.0 is not available");
    // The interval applies to the current context, hence after the creation, which makes it
    // current.
    SDL_GL_SetSwapInterval(0);  // The host paces the frames.
}

Vector2 Window::DrawableSize() {
    // On a high-DPI display this can exceed `Screen::DisplaySize`, which follows the window's size
    // in SDL's window units.
    int width = 0, height = 0;
    if (window) SDL_GL_GetDrawableSize(window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void Window::SwapBuffers() {
    if (context) SDL_GL_SwapWindow(window);
}

}  // namespace Vessa
