/*
 * Feeds hand-made SDL events through the real SDL queue and checks what the input system and
 * runtime make of them. SetUp creates a window and a software renderer, then installs the SDL
 * source; a test pushes events, runs a frame so that they are polled, and reads keys, pointers,
 * pause and quit state. TearDown undoes this in reverse, with the source released first.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"

namespace {

using Engine::Input::InputSystem;
using Engine::Input::Key;
using Engine::Input::PointerPhase;

// SDL's dummy video driver: a real window and event queue without a display.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must precede SDL_InitSubSystem, which picks the video driver. The final 1 replaces a
        // value already set in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // The 100 by 200 size matters: finger positions are scaled by it.
        window = SDL_CreateWindow("test", 0, 0, 100, 200, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        auto source = Engine::Input::SdlInput::Create();
        ASSERT_NE(source, nullptr);
        input().UseSource(std::move(source));
    }
    void TearDown() override {
        // The source is released while SDL's video subsystem is still up. TearDown also runs when
        // an assertion in SetUp fails, so the pointers below may be null.
        input().UseSource(nullptr);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    InputSystem& input() { return runtime.System<InputSystem>(); }
    // SDL copies the event into its queue, so passing the address of the parameter is fine. A
    // failed ASSERT leaves this helper but not the calling test.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    Engine::Runtime runtime;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(SdlInputTest, KeysPointersFocusAndQuitReachTheRuntime) {
    runtime.Frame();  // drain what the window announced
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Push(key);
    key.key.keysym.sym = SDLK_d;
    Push(key);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 4;
    // SDL gives touch positions as fractions of the window: 0.5 * 100 = 50 and 0.25 * 200 = 50,
    // the pixel position checked below.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    finger.tfinger.windowID = SDL_GetWindowID(window);
    Push(finger);
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.which = SDL_TOUCH_MOUSEID;  // synthesized from a touch: ignored
    Push(mouse);
    // The same struct is sent again as a real mouse, keeping its type and button.
    mouse.button.which = 0;
    mouse.button.x = 10;
    mouse.button.y = 20;
    mouse.button.windowID = SDL_GetWindowID(window);
    Push(mouse);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    focus.window.windowID = SDL_GetWindowID(window);
    Push(focus);
    runtime.Frame();

    // Escape arrives as Key::Back, and D drives the horizontal axis to the right.
    EXPECT_TRUE(input().GetKeyDown(Key::Back));
    EXPECT_EQ(input().GetAxisRaw("Horizontal"), 1.0f);
    // Three pointer events were pushed and two remain, in the order pushed: the touch, then the
    // real click.
    ASSERT_EQ(input().pointers().events().size(), 2u);
    const auto& touch = input().pointers().events()[0];
    EXPECT_EQ(touch.pointerId, 4);
    EXPECT_EQ(touch.phase, PointerPhase::Down);
    EXPECT_EQ(touch.position, Engine::Vector2(50.0f, 50.0f)) << "render-output pixels, top left origin";
    const auto& click = input().pointers().events()[1];
    EXPECT_EQ(click.pointerId, -1);
    EXPECT_EQ(click.position, Engine::Vector2(10.0f, 20.0f));
    // Losing focus pauses the runtime; the gain below resumes it.
    EXPECT_TRUE(runtime.isPaused());

    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(focus);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    runtime.Frame();
    EXPECT_FALSE(runtime.isPaused());
    // A quit event just sets a request, so the frame still completes.
    EXPECT_TRUE(runtime.quitRequested());
    EXPECT_FALSE(input().Rumble(1.0f, 1.0f, 10)) << "no gamepad connected";
}

TEST_F(SdlInputTest, TabAndAGamepadsDPadAButtonAndShoulderReportAsTheInterfaceKeys) {
    runtime.Frame();  // drain what the window announced
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_TAB;
    Push(key);
    runtime.Frame();
    EXPECT_TRUE(input().GetKeyDown(Key::Tab));
    // Tab has to be released first: the right shoulder button maps to the same key, and a key
    // still held would give no new press in the loop.
    key.type = SDL_KEYUP;
    Push(key);
    runtime.Frame();

    const std::pair<SDL_GameControllerButton, Key> buttons[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
        {SDL_CONTROLLER_BUTTON_A, Key::Return},       {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::Tab},
    };
    // Press and release get a frame each, so the down edge is seen alone and the key is known to
    // be up before the next button. The events are synthetic; no controller needs to be connected.
    for (const auto& [button, expected] : buttons) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERBUTTONDOWN;
        event.cbutton.button = static_cast<Uint8>(button);
        Push(event);
        runtime.Frame();
        EXPECT_TRUE(input().GetKeyDown(expected)) << SDL_GameControllerGetStringForButton(button);
        event.type = SDL_CONTROLLERBUTTONUP;
        Push(event);
        runtime.Frame();
        EXPECT_FALSE(input().GetKey(expected)) << SDL_GameControllerGetStringForButton(button);
    }
}

}  // namespace
