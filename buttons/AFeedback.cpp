/*
 * Stores the button before the hook runs, so OnInitialized can already use it.
 */
#include "buttons/AFeedback.h"

namespace QModules::Buttons {

void AFeedback<void>::Initialize(QButtonUI& button) {
    m_button = &button;
    OnInitialized();
}

}  // namespace QModules::Buttons
