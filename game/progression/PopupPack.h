#pragma once
// PopupPack: popups registered by name, shown at once and hidden with an
// animation.
//
// Show creates the popup from its template under a full-screen dimming
// layer that is a child of this component's object (put the pack on a canvas
// that draws above the screens, so the layer keeps presses off everything
// below it while the popup is up); the layer fades in and the popup zooms in.
// Hide makes the popup's controls inert at once (a press during the close
// animation does nothing), fades the layer out, zooms the popup out and
// destroys both once hidden. Every animation runs on unscaled time, so
// popups work while the game is paused.
//
// Popups are created in this object's scene, so its injector gives their
// components their collaborators. A popup destroyed from outside counts as
// not shown. Main thread; Show and Hide may be called from bus listeners,
// contact notifications and button handlers.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

namespace GameTemplate::Scripts::LevelUp {

struct PopupPackDef {
    // Name and template of each popup; a later entry of a name replaces an
    // earlier one.
    std::vector<std::pair<std::string, Engine::PrefabRef>> popups;
    // Seconds of unscaled time of the show and of the hide animation.
    float duration = 0.3f;
    Engine::Color dimmingColor{0.0f, 0.0f, 0.0f, 0.6f};
};

class PopupPack final : public Engine::Component {
public:
    explicit PopupPack(PopupPackDef def);

    // Shows the popup at once, also while another one (or an earlier copy of
    // it, still hiding) is on screen; nothing when it is shown already.
    // std::invalid_argument naming the popup when no popup has that name.
    void Show(std::string_view name);
    // std::logic_error naming the popup when it is not shown (or is hiding
    // already).
    void Hide(std::string_view name);

    // Shown and not hiding.
    [[nodiscard]] bool IsShown(std::string_view name) const;
    // The popup's root object while it is shown, else nullptr.
    [[nodiscard]] Engine::GameObject* Find(std::string_view name) const;
    // Calls `visit` with the name of each shown popup, in registration order.
    template <class Visit>
    void ForEachShown(Visit&& visit) const {
        for (const Entry& entry : _popups) {
            if (Shown(entry)) visit(std::string_view(entry.name));
        }
    }

private:
    struct Entry {
        std::string name;
        Engine::PrefabRef popupTemplate;
        Engine::WeakRef<Engine::GameObject> screen;  // the dimming layer, parent of the popup
        Engine::WeakRef<Engine::GameObject> popup;
        bool hiding = false;
    };

    [[nodiscard]] Entry* FindEntry(std::string_view name);
    [[nodiscard]] const Entry* FindEntry(std::string_view name) const;
    [[nodiscard]] static bool Shown(const Entry& entry);

    std::vector<Entry> _popups;
    float _duration;
    Engine::Color _dimmingColor;
};

}  // namespace GameTemplate::Scripts::LevelUp
