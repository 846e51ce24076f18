#pragma once
// InputScript: a test hook that plays a windowed run like a person at the
// keyboard (--input-script FILE). One command a line; '#' starts a comment:
//
//   wait SECONDS          let this much real time pass
//   key down|up|press KEY a key by its SDL name ("Left", "Space", "Return")
//   pointer down|move|up X Y  the left mouse button at a point of the window,
//                         X and Y its fractions from the top left (0..1)
//   until NAME VALUE      wait until the run summary's NAME reaches VALUE
//                         ("until level 2": the first level-up)
//   screenshot FILE       save the frame as it stands at this line, as a PNG
//                         (the frame drawn next, before any later line acts)
//   seek round SECONDS    press keys as a player would until a round has the
//                         keys with nothing over it, from whatever state the
//                         interface is in (see KeyPilot)
//   expect HOLDER SECONDS wait until the screen or popup named HOLDER takes
//                         the keys ("PausePopup", "GamePlayScreen")
//   quit                  end the run
//
// Keys and the mouse reach the game as SDL events, through the same input
// path as a real keyboard and mouse; a press is a down and, a frame later,
// an up. A
// script that reaches its end leaves the game running. An unreadable
// script or a bad line is a std::runtime_error naming the line, and so is a
// seek or an expect that has not come true within its SECONDS.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {
class Runtime;
}

namespace App {

class InputScript {
public:
    [[nodiscard]] static InputScript Load(const std::filesystem::path& path);
    [[nodiscard]] static InputScript Parse(const std::string& text);

    // Runs the commands due before the next frame; call once a frame.
    void Step(Engine::Runtime& runtime);
    [[nodiscard]] bool finished() const { return m_next >= m_commands.size(); }

private:
    struct Command {
        std::string verb;
        std::string argument;
        double number = 0.0;
        double y = 0.0;
        int line = 0;
    };

    // Whether the running wait (wait, seek, expect) has lasted `seconds`.
    [[nodiscard]] bool Waited(Engine::Runtime& runtime, double seconds);
    [[noreturn]] void Fail(const Command& command, const std::string& problem) const;

    std::vector<Command> m_commands;
    std::size_t m_next = 0;
    // When the running wait started; negative while none runs.
    double m_waitStart = -1.0;
    // A pressed key to let go of on the next frame.
    std::string m_release;
    // When the key pilot may press its next key.
    double m_nextPilotKey = 0.0;
};

}  // namespace App
