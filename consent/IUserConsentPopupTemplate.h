#pragma once
// IUserConsentPopupTemplate: how the application shows one consent question.
// The application shell provides one per question and installs them in the
// UserConsentSettings; the module has no popup of its own.

#include <memory>
#include <string_view>

#include "consent/AUserConsentPopup.h"

namespace QModules::UserConsent {

class IUserConsentPopupTemplate {
public:
    // The name of the canvas that carries a shown popup.
    static constexpr std::string_view CANVAS_NAME = "User Consent Canvas";

    virtual ~IUserConsentPopupTemplate() = default;

    // Creates the popup on a canvas of its own named CANVAS_NAME (world
    // position not kept) and shows it. Destroying the returned popup destroys
    // that canvas. Two questions may be shown at the same time, each on its
    // own canvas. Never returns nullptr.
    [[nodiscard]] virtual std::unique_ptr<AUserConsentPopup> Instantiate() = 0;
};

}  // namespace QModules::UserConsent
