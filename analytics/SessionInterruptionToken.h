#pragma once
// SessionInterruptionToken: while any tracker's token is active, the
// application going to the background and back is a controlled interruption
// (an ad, a purchase dialog) and neither pauses nor resumes the analytics
// session.

namespace QModules::Analytics {

class SessionInterruptionToken {
public:
    [[nodiscard]] bool isActive() const { return m_isActive; }
    void isActive(bool value) { m_isActive = value; }

private:
    bool m_isActive = false;
};

}  // namespace QModules::Analytics
