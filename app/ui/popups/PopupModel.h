#pragma once
// PopupModel: what the code that wants a popup hands to UIManager::ShowPopup.
// The UI manager owns the model while the popup waits, and calls
// Instantiate once, when the popup is shown.

#include <functional>
#include <utility>

namespace GameTemplate::UI::Popups {

class Popup;

class PopupModel {
public:
    virtual ~PopupModel() = default;
    PopupModel(const PopupModel&) = delete;
    PopupModel& operator=(const PopupModel&) = delete;

    // Called when the popup is fully shown; may be empty.
    [[nodiscard]] const std::function<void()>& OnShownCallback() const { return m_onShownCallback; }

    // Creates the popup's scene object in the active scene and returns its
    // Popup; the caller re-parents it.
    [[nodiscard]] virtual Popup& Instantiate() = 0;

protected:
    explicit PopupModel(std::function<void()> onShownCallback) : m_onShownCallback(std::move(onShownCallback)) {}

private:
    std::function<void()> m_onShownCallback;
};

}  // namespace GameTemplate::UI::Popups
