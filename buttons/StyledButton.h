#pragma once
// StyledButton: a gesture button drawn from polygon graphics and styled by a
// ButtonStyleAsset, in one call:
//
//     auto& button = MakeStyledButton(object, style, MakeButtonParts(object));
//     button.OnTap().AddListener([] { ... });
//
// MakeStyledButton gives `object` what answers the button's gestures:
//   look       the style's normal look at once, its pressed look while
//              held, its disabled look while disabled or expired (a
//              stylizer and a style feedback for each of colour,
//              composition, rounding and size);
//   animation  the button shrinks while held and springs back on release,
//              in real time, so it plays while the game is paused;
//   sound      the tap sound of the options on every tap;
//   vibration  the device's vibration on every tap while the options' gate
//              allows it (always without a gate);
//   focus      the style's focus ring, shown while the keyboard's or
//              gamepad's focus is on the button (FocusIndicator);
// and last the QButtonUI itself, which it returns.
//
// MakeButtonParts builds the usual graphics below `object`, all filling its
// rectangle (the caller places `object`: its rectangle is the button's
// footprint):
//
//   Body      (LayoutRectScaler)  Background, Bottom, Top, Foreground, Flare
//   Overlay   (LayoutRectScaler)  Shade, the polygon that takes the pointer
//   Content   (LayoutRectScaler)  empty: the caller's label or contents
//   Focus     the focus ring
//
// The Top face stands lipHeight units above the Bottom, which shows below it
// as the button's edge. A button of another shape hands MakeStyledButton
// parts of its own; a role left empty is skipped. The style asset is
// borrowed for the call: what the button keeps of it is shared. Main thread
// only.

#include "buttons/AudioFeedback.h"
#include "buttons/ButtonPolygons.h"
#include "buttons/ButtonStyleAsset.h"
#include "buttons/QButtonUI.h"
#include "buttons/SizeStylizer.h"
#include "buttons/VibrationFeedback.h"
#include "engine/audio/SoundGenerator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "polygons/ProceduralPolygon.h"
#include "polygons/VerticesSettings.h"

namespace QModules::Buttons {

// The graphics and scalers of a styled button, by role.
struct StyledButtonParts {
    ButtonPolygons polygons;
    SizeStylizer::Parts sizes;
    Engine::WeakRef<ProceduralPolygons::ProceduralPolygon> focusRing;  // may be empty
};

struct ButtonPartsLayout {
    float lipHeight = 8.0f;
    // Inset of the foreground and flare from the face's edge.
    float faceInset = 6.0f;
    // The flare glosses the face from this fraction of its height upwards.
    float flareStart = 0.55f;
    // How finely the polygons' rounded corners are cut.
    ProceduralPolygons::VerticesSettings vertices = ProceduralPolygons::VerticesSettings::DefaultValues();
};

struct StyledButtonOptions {
    QButtonUI::Settings settings{};
    // Asked at each tap whether the vibration may play now (the player's own
    // setting, for one); empty: it always may.
    VibrationFeedback::Gate vibrationGate{};
    // Played on every tap; null for a silent button.
    AudioClipPtr tapSound = Engine::Audio::SoundGenerator::Click();
    // The press animation: the button's scale while held, reached in this
    // many seconds of real time.
    float pressedScale = 0.93f;
    float pressSeconds = 0.08f;
};

// The usual parts of a styled button, built below `object`.
[[nodiscard]] StyledButtonParts MakeButtonParts(Engine::GameObject& object, const ButtonPartsLayout& layout = {});

// Styles `parts` with `style` and makes `object` a button (see the top).
QButtonUI& MakeStyledButton(Engine::GameObject& object, const ButtonStyleAsset& style, const StyledButtonParts& parts,
                            const StyledButtonOptions& options = {});

}  // namespace QModules::Buttons
