#pragma once
// FocusIndicator: what shows that a button has the keyboard's and gamepad's
// focus (see FocusScope): a borrowed object of the button, active only while
// the button is focused. A button without one can be focused all the same.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace QModules::Buttons {

class FocusIndicator final : public Engine::Component {
public:
    // `frame` starts hidden.
    explicit FocusIndicator(Engine::GameObject& frame) : m_frame(&frame) { frame.SetActive(false); }

    void Show(bool focused) {
        if (Engine::GameObject* frame = m_frame.get()) frame->SetActive(focused);
    }

private:
    Engine::WeakRef<Engine::GameObject> m_frame;
};

}  // namespace QModules::Buttons
