/*
 * Turns an existing object into a button: QButtonUI and its tap listener go on the object itself,
 * the text on a stretched child.
 */
#include "content/GestureButtons.h"

#include "buttons/QButtonUI.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"

namespace Content::GestureButtons {
namespace {

constexpr float kCornerRadius = 28.0f;

}  // namespace

QModules::Buttons::QButtonUI& Make(Engine::GameObject& object, std::string label, std::function<void()> onTap,
                                   const Options& options) {
    InterfaceParts::RoundedPanel(object, options.color, kCornerRadius);
    QModules::Buttons::QButtonUI::Settings settings;
    settings.respondToBackButton = options.respondToBackButton;
    auto& button = object.AddComponent<QModules::Buttons::QButtonUI>(settings);
    button.OnTap().AddListener(std::move(onTap));
    // The text has its own child object and takes no pointer hits, so a tap on it goes to the
    // button.
    InterfaceParts::Label(InterfaceParts::Stretched(object, "Label"), std::move(label), options.fontSize);
    return button;
}

}  // namespace Content::GestureButtons
