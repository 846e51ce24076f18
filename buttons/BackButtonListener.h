#pragma once
// BackButtonListener: lets the device's back key (Escape) trigger the most
// recently pushed back-aware button.
//
// One listener serves the process. Push finds it in the loaded scenes or
// creates it on an object "BackButtonListener" kept across scene loads;
// Remove never creates one (without a listener there is nothing to remove).
// Once the application has begun to quit, both do nothing.
//
// In the frame the back key goes down, the last pushed button is taken off
// the stack and gets Press and Release: its press, release and tap events
// (and so its tap feedback), but no pressed or released feedback and no
// interactability check. It stays off the stack until pushed again.
//
// The stack borrows its buttons: whoever pushes a button removes it before
// the button dies (QButtonUI does so when disabled). Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace QModules::Buttons {

class QButton;

class BackButtonListener final : public Engine::Component {
public:
    static constexpr const char* kObjectName = "BackButtonListener";

    static void Push(QButton& button);
    // Puts the button at the bottom of the stack, beneath every button
    // pushed before: for a screen's own back button, which the back key
    // must reach only after every popup above the screen has gone.
    static void PushBeneath(QButton& button);
    // Removes the button's first occurrence.
    static void Remove(QButton& button);

protected:
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    [[nodiscard]] static BackButtonListener* Find();
    [[nodiscard]] static BackButtonListener& FindOrCreate();

    std::vector<QButton*> m_buttons;

    static Engine::WeakRef<BackButtonListener> m_cachedSingleton;
    static bool m_isApplicationQuitting;
};

}  // namespace QModules::Buttons
