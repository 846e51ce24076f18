#include "buttons/BackButtonListener.h"

#include <algorithm>

#include "buttons/QButton.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

namespace QModules::Buttons {

Engine::WeakRef<BackButtonListener> BackButtonListener::m_cachedSingleton;
bool BackButtonListener::m_isApplicationQuitting = false;

BackButtonListener* BackButtonListener::Find() {
    if (!m_cachedSingleton) m_cachedSingleton = Engine::FindObjectOfType<BackButtonListener>();
    return m_cachedSingleton.get();
}

BackButtonListener& BackButtonListener::FindOrCreate() {
    if (BackButtonListener* existing = Find()) return *existing;
    Engine::GameObject& object = Engine::Scenes().persistentScene().CreateGameObject(kObjectName);
    m_cachedSingleton = object.AddComponent<BackButtonListener>();
    return *m_cachedSingleton;
}

void BackButtonListener::Push(QButton& button) {
    // Tested before FindOrCreate, so that no new listener object is made while the application
    // shuts down.
    if (m_isApplicationQuitting) return;
    FindOrCreate().m_buttons.push_back(&button);
}

void BackButtonListener::PushBeneath(QButton& button) {
    if (m_isApplicationQuitting) return;
    std::vector<QButton*>& buttons = FindOrCreate().m_buttons;
    buttons.insert(buttons.begin(), &button);
}

void BackButtonListener::Remove(QButton& button) {
    if (m_isApplicationQuitting) return;
    BackButtonListener* listener = Find();
    if (listener == nullptr) return;
    std::vector<QButton*>& buttons = listener->m_buttons;
    // A button pushed twice has two entries and loses the older: from A, B, A, removing A leaves
    // B, A, with A still on top.
    const auto it = std::find(buttons.begin(), buttons.end(), &button);
    if (it != buttons.end()) buttons.erase(it);
}

void BackButtonListener::Update() {
    if (m_buttons.empty()) return;
    const auto* input = Engine::Runtime::Current().FindSystem<Engine::Input::InputSystem>();
    if (input == nullptr || !input->GetKeyDown(Engine::Input::Key::Back)) return;
    QButton& button = *m_buttons.back();
    // Popped before the button's events run, since their handlers may push or remove buttons;
    // popping afterwards could take off a different one.
    m_buttons.pop_back();
    button.Press(static_cast<float>(Engine::Time::realtimeSinceStartup()));
    button.Release();
}

void BackButtonListener::OnApplicationQuit() { m_isApplicationQuitting = true; }

// The quit ends with the listener; a later runtime (a test's) starts afresh.
void BackButtonListener::OnDestroy() {
    // The end of a listener other than the cached one leaves the flag as it is.
    if (m_cachedSingleton == this) m_isApplicationQuitting = false;
}

}  // namespace QModules::Buttons
