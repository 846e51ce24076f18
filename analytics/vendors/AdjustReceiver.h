#pragma once
// AdjustReceiver: the Adjust client's receiving component. What the client's
// worker thread learns for the main thread (the deferred deep link) is posted
// to its inbox and delivered in its Update, so it reaches the game only while
// the component lives. The Adjust adapter also runs its routines on it.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"

namespace QModules::Analytics::Vendors {

class AdjustReceiver final : public Engine::Component {
public:
    // Shared with the worker, which may post after the component is gone:
    // such work is never run.
    class Inbox {
    public:
        // Any thread.
        void Post(std::function<void()> work);
        // Main thread: runs what was posted, in order.
        void Deliver();
        // Drops what waits and everything posted later.
        void Close();

    private:
        std::mutex m_mutex;
        std::vector<std::function<void()>> m_work;
        bool m_closed = false;
    };

    AdjustReceiver() = default;
    ~AdjustReceiver() override;

    [[nodiscard]] const std::shared_ptr<Inbox>& inbox() const { return m_inbox; }

protected:
    void Update() override { m_inbox->Deliver(); }

private:
    std::shared_ptr<Inbox> m_inbox = std::make_shared<Inbox>();
};

}  // namespace QModules::Analytics::Vendors
