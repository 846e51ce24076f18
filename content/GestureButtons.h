#pragma once
// The shell's gesture buttons: a rounded panel, a QButtonUI tapped by the
// pointer (and, when back-aware, by the back key) and a centred label.

#include <functional>
#include <string>

#include "content/InterfaceParts.h"

namespace QModules::Buttons {
class QButtonUI;
}

namespace Content::GestureButtons {

struct Options {
    int fontSize = 48;
    Engine::Color color = InterfaceParts::kButtonColor;
    // The back key taps it while it is the newest back-aware button shown.
    bool respondToBackButton = false;
};

QModules::Buttons::QButtonUI& Make(Engine::GameObject& object, std::string label, std::function<void()> onTap,
                                   const Options& options = {});

}  // namespace Content::GestureButtons
