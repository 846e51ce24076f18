#include "content/GameButtons.h"

#include <stdexcept>
#include <utility>

#include "app/settings/PlayerSettings.h"
#include "buttons/StyledButton.h"
#include "content/InterfaceParts.h"
#include "content/StyleAssets.h"
#include "engine/storage/SettingsStore.h"

namespace Content::GameButtons {
namespace {

namespace Buttons = QModules::Buttons;
using Engine::GameObject;

constexpr const char* kContentName = "Content";

// Handed to VibrationFeedback as a function, so the setting is read when it is called, not frozen
// at build time. The null test comes first: without a current store the answer is true and
// PlayerSettings is not asked.
bool VibrationAllowed() {
    return Engine::SettingsStore::TryCurrent() == nullptr || GameTemplate::Settings::PlayerSettings::vibration();
}

}  // namespace

Buttons::QButtonUI& MakeButton(GameObject& object, std::string label, int fontSize, std::function<void()> onTap,
                               std::string_view style, const Buttons::QButtonUI::Settings& settings) {
    // Must run before ContentOf, which throws while there is no Content child.
    Buttons::QButtonUI& button = MakeControl(object, std::move(onTap), style, settings);
    InterfaceParts::Label(InterfaceParts::Stretched(ContentOf(button), "Label"), std::move(label), fontSize);
    return button;
}

Buttons::QButtonUI& MakeControl(GameObject& object, std::function<void()> onTap, std::string_view style,
                                const Buttons::QButtonUI::Settings& settings) {
    const Buttons::ButtonStyleAsset& styles = StyleAssets::ButtonStyle(style);
    const Buttons::StyledButtonParts parts =
        Buttons::MakeButtonParts(object, {.lipHeight = kLipHeight, .vertices = InterfaceParts::PanelVertices()});
    Buttons::QButtonUI& button =
        Buttons::MakeStyledButton(object, styles, parts, {.settings = settings, .vibrationGate = VibrationAllowed});
    if (onTap) button.OnTap().AddListener(std::move(onTap));
    return button;
}

// Needs a Text under Content, as MakeButton leaves there; the search result is dereferenced
// directly.
Engine::UI::Text& LabelOf(Buttons::QButtonUI& button) {
    return *ContentOf(button).GetComponentInChildren<Engine::UI::Text>();
}

// Compares names of direct children only, so renaming the Content child breaks the lookup, while
// objects nested deeper are not considered.
GameObject& ContentOf(Buttons::QButtonUI& button) {
    for (Engine::Transform* child : button.transform().children()) {
        if (child->gameObject().name() == kContentName) return child->gameObject();
    }
    throw std::logic_error("ContentOf: not a game button: " + button.gameObject().name());
}

}  // namespace Content::GameButtons
