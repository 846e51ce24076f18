#pragma once
// PlayerHealthBar: the player's hit points on the HUD, a bar with its
// number ("56 / 80": whole hit points, rounded up, so a living player never
// reads 0).
//
// Below kLowShare of its maximum the player's heart beats: every
// kBeatPeriod seconds of game time one PlayerHeartbeat goes out on the
// shared bus (the sounds play a low heartbeat on it), and the bar swells by
// kPulse with each beat and shrinks back, in the low colour. The heart is
// still while the game stands (a level-up, a pause). Without a player
// (before the round's start, after its death) the bar keeps its last look.
//
// The units handler comes by injection (optional). The bar's parts are
// borrowed scene references and may be missing.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine::UI {
class Graphic;
class Slider;
class Text;
}  // namespace Engine::UI

namespace GameTemplate::Gameplay {
class UnitsHandler;
}

namespace GameTemplate::Gameplay::UI {

struct PlayerHealthBarDef {
    Engine::UI::Slider* bar = nullptr;
    Engine::UI::Text* label = nullptr;
    // The bar's fill, tinted healthy or low.
    Engine::UI::Graphic* fill = nullptr;
    Engine::Color healthyColor{0.35f, 0.9f, 0.4f, 1.0f};
    Engine::Color lowColor{1.0f, 0.25f, 0.2f, 1.0f};
};

class PlayerHealthBar final : public Engine::Component {
public:
    static constexpr float kLowShare = 0.25f;
    // Seconds between two beats: a heart racing at 80 a minute.
    static constexpr float kBeatPeriod = 0.75f;
    // How much the bar swells on a beat, and how fast it shrinks back.
    static constexpr float kPulse = 0.12f;
    static constexpr float kPulseSeconds = 0.3f;

    explicit PlayerHealthBar(PlayerHealthBarDef def);

    void Construct(UnitsHandler* unitsHandler);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

protected:
    void Update() override;

private:
    void Beat();

    Engine::WeakRef<Engine::UI::Slider> _bar;
    Engine::WeakRef<Engine::UI::Text> _label;
    Engine::WeakRef<Engine::UI::Graphic> _fill;
    Engine::Color _healthyColor;
    Engine::Color _lowColor;
    Engine::WeakRef<UnitsHandler> _unitsHandler;
    // Game time since the last beat; at or above the period the next one is due.
    float _sinceBeat = kBeatPeriod;
};

}  // namespace GameTemplate::Gameplay::UI
