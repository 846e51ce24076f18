#pragma once
// GameButtons: the one way the game makes its controls. A game button is
// the buttons module's styled button (buttons/StyledButton.h: its parts,
// looks and feedbacks) with the game's style assets (see StyleAssets), its
// corner cut and a label; it vibrates on a tap while the player's Vibration
// setting (Settings::PlayerSettings) is on, and when there is no store.
//
// `onTap` runs on every tap: a pointer's, the keyboard's or gamepad's
// (the FocusScope of the screen or popup the button is on) and the back
// key's. The caller places `object` (its rectangle is the button's
// footprint); MakeButton puts its Label in the Content part. A faulty or
// missing style asset throws Engine::DataError naming the file and member.

#include <functional>
#include <string>
#include <string_view>

#include "buttons/QButtonUI.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Content::GameButtons {

// The shipped styles: the main action, the others, and the destructive one.
inline constexpr std::string_view kPrimaryStyle = "Primary";
inline constexpr std::string_view kSecondaryStyle = "Secondary";
inline constexpr std::string_view kDangerStyle = "Danger";
inline constexpr float kLipHeight = 8.0f;

// A game button with a centred label.
QModules::Buttons::QButtonUI& MakeButton(Engine::GameObject& object, std::string label, int fontSize,
                                         std::function<void()> onTap, std::string_view style = kPrimaryStyle,
                                         const QModules::Buttons::QButtonUI::Settings& settings = {});
// A game button without a label, for controls that lay out contents of
// their own (a skill card): put them under ContentOf(button). `onTap` may
// be empty.
QModules::Buttons::QButtonUI& MakeControl(Engine::GameObject& object, std::function<void()> onTap,
                                          std::string_view style = kPrimaryStyle,
                                          const QModules::Buttons::QButtonUI::Settings& settings = {});

// The label of a button MakeButton made.
[[nodiscard]] Engine::UI::Text& LabelOf(QModules::Buttons::QButtonUI& button);
// The Content part of a button MakeButton or MakeControl made.
[[nodiscard]] Engine::GameObject& ContentOf(QModules::Buttons::QButtonUI& button);

}  // namespace Content::GameButtons
