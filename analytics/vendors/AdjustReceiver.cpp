/*
 * Passes work from other threads to the main thread through a mutex-guarded queue that closes when
 * its component is destroyed.
 */
#include "analytics/vendors/AdjustReceiver.h"

namespace QModules::Analytics::Vendors {

void AdjustReceiver::Inbox::Post(std::function<void()> work) {
    const std::lock_guard lock(m_mutex);
    if (!m_closed) m_work.push_back(std::move(work));
}

void AdjustReceiver::Inbox::Deliver() {
    std::vector<std::function<void()>> work;
    {
        // Swapped out so the items run unlocked: one may call Post itself, and that work waits for
        // the next Deliver.
        const std::lock_guard lock(m_mutex);
        work.swap(m_work);
    }
    for (auto& item : work) item();
}

void AdjustReceiver::Inbox::Close() {
    const std::lock_guard lock(m_mutex);
    m_closed = true;
    m_work.clear();
}

AdjustReceiver::~AdjustReceiver() { m_inbox->Close(); }

}  // namespace QModules::Analytics::Vendors
