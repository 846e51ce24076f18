#pragma once
// OnScreenMessages: lets the round's message lines (the victory, the
// level-up messages) take turns instead of drawing over each other.
//
// Each line keeps its owner, who shows, changes and hides it as before;
// this component only decides which of the lines that want to be seen is
// seen, through a CanvasGroup it puts on each line's object. A line wants
// to be seen while its text is enabled, active and not empty; a new text
// is a new message. The first to ask is seen and later ones wait in turn;
// a line that others wait for gives way once it has been seen for
// `minimumSeconds` of real time (so a message shown during a pause is read
// too), and stays hidden until its owner shows a new message on it.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace GameTemplate::Scripts::Gameplay::UI {

struct OnScreenMessagesDef {
    std::vector<Engine::UI::Text*> lines;
    float minimumSeconds = 1.2f;
};

class OnScreenMessages final : public Engine::Component {
public:
    explicit OnScreenMessages(OnScreenMessagesDef def);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Line {
        Engine::WeakRef<Engine::UI::Text> text;
        Engine::WeakRef<Engine::UI::CanvasGroup> group;
        // The message it shows or waits with; empty when it wants nothing.
        std::string message;
    };

    [[nodiscard]] static std::string WantedMessage(const Line& line);
    void Follow(std::size_t index);
    void Advance();

    std::vector<Line> _lines;
    // Indices into _lines, first in turn first.
    std::vector<std::size_t> _queue;
    std::size_t _shown = kNone;
    float _shownSince = 0.0f;
    float _minimumSeconds;

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
};

}  // namespace GameTemplate::Scripts::Gameplay::UI
