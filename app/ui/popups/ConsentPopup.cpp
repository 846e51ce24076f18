#include "app/ui/popups/ConsentPopup.h"

#include "engine/platform/Links.h"

namespace GameTemplate::UI::Popups {
namespace {

bool g_autoAnswer = false;

}  // namespace

bool ConsentPopup::autoAnswer() { return g_autoAnswer; }
void ConsentPopup::autoAnswer(bool value) { g_autoAnswer = value; }

void ConsentPopup::AcceptButtonPressed() { AnswerAndClose(Choice::ACCEPT); }

void ConsentPopup::DenyButtonPressed() { AnswerAndClose(Choice::DENY); }

void ConsentPopup::OpenLink(std::string url) {
    if (!isHidden()) Engine::Platform::OpenUrl(url);
}

void ConsentPopup::Update() {
    if (g_autoAnswer && !m_answered) AnswerAndClose(Choice::ACCEPT);
}

void ConsentPopup::OnHide() { (void)Answer(Choice::CANCEL); }

void ConsentPopup::OnDestroy() { (void)Answer(Choice::CANCEL); }

bool ConsentPopup::Answer(Choice choice) {
    if (m_answered) return false;
    m_answered = true;
    // Moved out first: the listener may end the flow that owns it.
    if (std::function<void(Choice)> listener = std::move(m_onChoice)) listener(choice);
    return true;
}

void ConsentPopup::AnswerAndClose(Choice choice) {
    if (isHidden()) return;
    if (!Answer(choice)) return;
    RequestClose();
}

}  // namespace GameTemplate::UI::Popups
