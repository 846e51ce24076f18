#include "apps/game/InputScript.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/core/RunSummary.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

namespace App {
namespace {

void PushKey(const std::string& name, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = SDL_GetScancodeFromName(name.c_str());
    event.key.keysym.sym = SDL_GetKeyFromName(name.c_str());
    event.key.windowID = 0;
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
        } else if (command.verb == "until") {
            valid = static_cast<bool>(words >> command.argument >> command.number);
        } else if (command.verb == "screenshot") {
            valid = static_cast<bool>(words >> command.argument);
        } else {
            valid = command.verb == "quit";
        }
        std::string extra;
        if (!valid || words >> extra) {
            throw std::runtime_error(fmt::format("input script line {}: cannot read \"{}\"", number, line));
        }
        script.m_commands.push_back(std::move(command));
    }
    return script;
}

void InputScript::Step(Engine::Runtime& runtime) {
    if (!m_release.empty()) {
        PushKey(m_release, false);
        m_release.clear();
    }
    while (!finished()) {
        const Command& command = m_commands[m_next];
        if (command.verb == "wait") {
            const double now = runtime.clock().unscaledTime();
            if (m_waitStart < 0.0) m_waitStart = now;
            if (now - m_waitStart < command.number) return;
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
