#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <optional>

#include "engine/core/Log.h"

namespace Engine::Input {
namespace {

std::optional<Key> KeyFor(SDL_Keycode code) {
    switch (code) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_a: return Key::A;
        case SDLK_d: return Key::D;
        case SDLK_w: return Key::W;
        case SDLK_s: return Key::S;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_F12: return Key::Screenshot;
        case SDLK_TAB: return Key::Tab;
        case SDLK_p: return Key::Pause;
        case SDLK_m: return Key::Mute;
        case SDLK_F3: return Key::DebugReadouts;
        default: return std::nullopt;
    }
}

std::optional<Key> KeyFor(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
        case SDL_CONTROLLER_BUTTON_A: return Key::Return;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::Tab;
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_B: return Key::Back;
        case SDL_CONTROLLER_BUTTON_START: return Key::Pause;
        default: return std::nullopt;
    }
}

// Window points to render-output pixels.
Vector2 PixelsPerPoint(Uint32 windowId) {
    SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : SDL_GetMouseFocus();
    SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
    if (renderer == nullptr) return {1.0f, 1.0f};
    int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
    SDL_GetWindowSize(window, &pointsW, &pointsH);
    SDL_GetRendererOutputSize(renderer, &pixelsW, &pixelsH);
    if (pointsW <= 0 || pointsH <= 0) return {1.0f, 1.0f};
    return {static_cast<float>(pixelsW) / static_cast<float>(pointsW), static_cast<float>(pixelsH) / static_cast<float>(pointsH)};
}

// Size in pixels for scaling touches. Without a window or renderer it is 0 by 0, which puts each
// touch at the origin.
Vector2 OutputSize(Uint32 windowId) {
    SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : SDL_GetMouseFocus();
    SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
    int width = 0, height = 0;
    if (renderer != nullptr) SDL_GetRendererOutputSize(renderer, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Vector2 MousePixels(Uint32 windowId, int x, int y) {
    const Vector2 scale = PixelsPerPoint(windowId);
    return {static_cast<float>(x) * scale.x, static_cast<float>(y) * scale.y};
}

float StickAxis(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    // SDL's range is -32768 to 32767, so full deflection one way reads a hair past -1; the
    // rescaling in InputSystem::OnInput caps the length at 1.
    return static_cast<float>(SDL_GameControllerGetAxis(controller, axis)) / 32767.0f;
}

}  // namespace

std::unique_ptr<SdlInput> SdlInput::Create() {
    // On failure no object exists, so the destructor's SDL_QuitSubSystem runs only after a
    // successful start. SDL counts these starts, and the two must stay paired.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(fmt::format("input: cannot start the game controllers: {}", SDL_GetError()));
        return nullptr;
    }
    std::unique_ptr<SdlInput> input(new SdlInput());  // private constructor
    input->OpenFirstController();
    return input;
}

SdlInput::~SdlInput() {
    // The controller has to be closed while its subsystem is still running.
    if (m_controller) SDL_GameControllerClose(m_controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::OpenFirstController() {
    // The null test in the loop condition makes this a no-op while a controller is open, so it can
    // be called on each device event. Joysticks without a game controller mapping are skipped, and
    // a failed open moves on to the next device.
    for (int i = 0; m_controller == nullptr && i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) m_controller = SDL_GameControllerOpen(i);
    }
}

bool SdlInput::Rumble(float lowFrequency, float highFrequency, int milliseconds) {
    if (m_controller == nullptr) return false;
    // Clamping comes before the cast because a float outside Uint16's range has no defined
    // conversion; 0.5 becomes 32767.
    const auto strength = [](float value) { return static_cast<Uint16>(Mathf::Clamp01(value) * 65535.0f); };
    // A negative length would wrap to a huge unsigned time, hence the floor of 0. SDL returns 0
    // for success and -1 where rumble is unsupported.
    return SDL_GameControllerRumble(m_controller, strength(lowFrequency), strength(highFrequency),
                                    static_cast<Uint32>(std::max(milliseconds, 0))) == 0;
}

void SdlInput::Poll(std::vector<SeamEvent>& events) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT: events.push_back(QuitEvent()); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) events.push_back(PauseEvent(true));
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) events.push_back(PauseEvent(false));
                break;
            case SDL_APP_WILLENTERBACKGROUND: events.push_back(PauseEvent(true)); break;
            case SDL_APP_DIDENTERFOREGROUND: events.push_back(PauseEvent(false)); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (event.key.repeat == 0) {
                    if (const auto key = KeyFor(event.key.keysym.sym)) events.push_back(KeyEvent(*key, event.type == SDL_KEYDOWN));
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (const auto key = KeyFor(static_cast<SDL_GameControllerButton>(event.cbutton.button)))
                    events.push_back(KeyEvent(*key, event.type == SDL_CONTROLLERBUTTONDOWN));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                    m_mouseHeld = event.type == SDL_MOUSEBUTTONDOWN;
                    events.push_back(PointerSeamEvent({-1, m_mouseHeld ? PointerPhase::Down : PointerPhase::Up,
                                                       MousePixels(event.button.windowID, event.button.x, event.button.y)}));
                }
                break;
            case SDL_MOUSEMOTION:
                if (m_mouseHeld && event.motion.which != SDL_TOUCH_MOUSEID) {
                    events.push_back(PointerSeamEvent(
                        {-1, PointerPhase::Move, MousePixels(event.motion.windowID, event.motion.x, event.motion.y)}));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const Vector2 size = OutputSize(event.tfinger.windowID);
                const PointerPhase phase = event.type == SDL_FINGERDOWN   ? PointerPhase::Down
                                           : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                                        : PointerPhase::Move;
                events.push_back(PointerSeamEvent({static_cast<std::int64_t>(event.tfinger.fingerId), phase,
                                                   {event.tfinger.x * size.x, event.tfinger.y * size.y}}));
                break;
            }
            case SDL_CONTROLLERDEVICEADDED: OpenFirstController(); break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (m_controller && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m_controller)) == event.cdevice.which) {
                    SDL_GameControllerClose(m_controller);
                    m_controller = nullptr;
                    OpenFirstController();
                }
                break;
            default: break;
        }
    }
    // Only changes: the stick holds its last value, and the stream stays short.
    const Vector2 stick = m_controller ? Vector2{StickAxis(m_controller, SDL_CONTROLLER_AXIS_LEFTX),
                                                 -StickAxis(m_controller, SDL_CONTROLLER_AXIS_LEFTY)}
                                       : Vector2::zero();
    if (stick != m_stick) {
        m_stick = stick;
        events.push_back(StickEvent(stick));
    }
}

}  // namespace Engine::Input
