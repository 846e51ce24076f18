#include "apps/game/InputScript.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <SDL.h>
#include <fmt/format.h>

#include "apps/game/KeyPilot.h"
#include "engine/core/RunSummary.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"

namespace App {
namespace {

// Seconds between the key pilot's keys: a popup's zoom and a little more.
constexpr double kPilotKeyInterval = 0.4;

void PushKey(const std::string& name, bool down) {
    SDL_Event event{};
    // A pushed event does not change what SDL_GetKeyboardState reports, so the key is seen only by
    // code that reads events.
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = SDL_GetScancodeFromName(name.c_str());
    event.key.keysym.sym = SDL_GetKeyFromName(name.c_str());
    event.key.windowID = 0;
    (void)SDL_PushEvent(&event);
}

// The left button at fractions (x, y) of the window's size, in window points.
void PushPointer(Engine::Runtime& runtime, const std::string& action, double x, double y) {
    auto* window = dynamic_cast<Engine::Render::SdlBackend*>(&runtime.System<Engine::Render::RenderSystem>().backend());
    if (window == nullptr || window->window() == nullptr) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(window->window(), &width, &height);
    SDL_Event event{};
    const int px = static_cast<int>(x * width), py = static_cast<int>(y * height);
    if (action == "move") {
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = SDL_GetWindowID(window->window());
        event.motion.x = px;
        event.motion.y = py;
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.type = action == "down" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = SDL_GetWindowID(window->window());
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = action == "down" ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = px;
        event.button.y = py;
    }
    (void)SDL_PushEvent(&event);
}

}  // namespace

InputScript InputScript::Load(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error(fmt::format("input script {} cannot be read", path.string()));
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str());
}

InputScript InputScript::Parse(const std::string& text) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (const auto comment = line.find('#'); comment != std::string::npos) line.erase(comment);
        std::istringstream words(line);
        Command command;
        if (!(words >> command.verb)) continue;
        bool valid = true;
        if (command.verb == "wait") {
            valid = static_cast<bool>(words >> command.number) && command.number >= 0.0;
        } else if (command.verb == "key") {
            std::string action;
            valid = static_cast<bool>(words >> action >> command.argument) &&
                    (action == "down" || action == "up" || action == "press") &&
                    SDL_GetScancodeFromName(command.argument.c_str()) != SDL_SCANCODE_UNKNOWN;
            command.verb += " " + action;
        } else if (command.verb == "pointer") {
            valid = static_cast<bool>(words >> command.argument >> command.number >> command.y) &&
                    (command.argument == "down" || command.argument == "move" || command.argument == "up") &&
                    command.number >= 0.0 && command.number <= 1.0 && command.y >= 0.0 && command.y <= 1.0;
        } else if (command.verb == "until") {
            valid = static_cast<bool>(words >> command.argument >> command.number);
        } else if (command.verb == "screenshot") {
            valid = static_cast<bool>(words >> command.argument);
        } else if (command.verb == "seek") {
            valid = static_cast<bool>(words >> command.argument >> command.number) && command.argument == "round" &&
                    command.number > 0.0;
        } else if (command.verb == "expect") {
            valid = static_cast<bool>(words >> command.argument >> command.number) && command.number > 0.0;
        } else {
            valid = command.verb == "quit";
        }
        std::string extra;
        if (!valid || words >> extra) {
            throw std::runtime_error(fmt::format("input script line {}: cannot read \"{}\"", number, line));
        }
        command.line = number;
        script.m_commands.push_back(std::move(command));
    }
    return script;
}

bool InputScript::Waited(Engine::Runtime& runtime, double seconds) {
    const double now = runtime.clock().unscaledTime();
    if (m_waitStart < 0.0) m_waitStart = now;
    return now - m_waitStart >= seconds;
}

void InputScript::Fail(const Command& command, const std::string& problem) const {
    const std::string holder = KeyPilot::KeysHolder();
    throw std::runtime_error(fmt::format("input script line {}: {} ({} has the keys)", command.line, problem,
                                         holder.empty() ? "nothing" : holder));
}

void InputScript::Step(Engine::Runtime& runtime) {
    if (!m_release.empty()) {
        PushKey(m_release, false);
        m_release.clear();
    }
    while (!finished()) {
        const Command& command = m_commands[m_next];
        if (command.verb == "wait") {
            if (!Waited(runtime, command.number)) return;
            m_waitStart = -1.0;
        } else if (command.verb == "seek") {
            if (Waited(runtime, command.number)) Fail(command, fmt::format("no round within {} s", command.number));
            const KeyPilot::Step step = KeyPilot::Next();
            if (!step.arrived) {
                // One key at a time, each once the popup it touched has moved.
                const double now = runtime.clock().unscaledTime();
                if (step.key.empty() || now < m_nextPilotKey) return;
                PushKey(step.key, true);
                m_release = step.key;
                m_nextPilotKey = now + kPilotKeyInterval;
                return;
            }
            m_waitStart = -1.0;
        } else if (command.verb == "expect") {
            if (KeyPilot::KeysHolder() != command.argument) {
                if (Waited(runtime, command.number)) Fail(command, fmt::format("no {} within {} s", command.argument, command.number));
                return;
            }
            m_waitStart = -1.0;
        } else if (command.verb == "until") {
            if (Engine::RunSummary::Get(command.argument) < command.number) return;
        } else if (command.verb == "key down" || command.verb == "key up") {
            PushKey(command.argument, command.verb == "key down");
        } else if (command.verb == "key press") {
            PushKey(command.argument, true);
            m_release = command.argument;
            ++m_next;
            return;
        } else if (command.verb == "pointer") {
            PushPointer(runtime, command.argument, command.number, command.y);
        } else if (command.verb == "screenshot") {
            (void)runtime.System<Engine::Render::RenderSystem>().Screenshot(command.argument);
            // The lines after it wait for the next frame, so that the frame
            // saved shows none of what they do.
            ++m_next;
            return;
        } else if (command.verb == "quit") {
            runtime.RequestQuit();
        }
        ++m_next;
    }
}

}  // namespace App
