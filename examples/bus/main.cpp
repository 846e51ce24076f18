// The event bus alone: typed events, listeners bound to member functions,
// a named send, and a send from inside a delivery, which waits its turn.

#include <cstdio>
#include <string>

#include "events/Event.h"
#include "events/EventBus.h"

namespace Example {

using namespace QModules::EventsManager;

// Every event type names itself and its base in its first line.
struct ScoreChanged final : Event {
    Q_EVENT(ScoreChanged, Event)

    explicit ScoreChanged(int value) : points(value) {}
    int points;
};

struct RoundEnded final : Event {
    Q_EVENT(RoundEnded, Event)
};

class Scoreboard {
public:
    explicit Scoreboard(EventBus& bus) : m_bus(bus) {
        m_bus.AddListener(Bind<&Scoreboard::OnScoreChanged>(this));
        // Hears ScoreChanged only when it is sent with the name "bonus".
        m_bus.AddListenerToName(Bind<&Scoreboard::OnBonus>(this), "bonus");
    }
    // The bus borrows its listeners: they leave before they die.
    ~Scoreboard() {
        m_bus.RemoveListener(Bind<&Scoreboard::OnScoreChanged>(this));
        m_bus.RemoveListenerFromName(Bind<&Scoreboard::OnBonus>(this), "bonus");
    }
    Scoreboard(const Scoreboard&) = delete;
    Scoreboard& operator=(const Scoreboard&) = delete;

    [[nodiscard]] int total() const { return m_total; }

private:
    void OnScoreChanged(ScoreChanged& event) {
        m_total += event.points;
        std::printf("score %+d, total %d\n", event.points, m_total);
        // Sent during a delivery: queued, delivered when this one is done.
        if (m_total >= 10) m_bus.Send(MakeEvent<RoundEnded>());
    }
    void OnBonus(ScoreChanged& event) { std::printf("bonus of %d\n", event.points); }

    EventBus& m_bus;
    int m_total = 0;
};

void OnRoundEnded(RoundEnded&) { std::printf("round ended\n"); }

}  // namespace Example

int main() {
    using namespace Example;
    // The game shares EventBus::singleton(); a bus of one's own works alike.
    EventBus bus;
    bus.AddListener(Bind<&OnRoundEnded>());
    {
        Scoreboard board(bus);
        bus.Send(MakeEvent<ScoreChanged>(3));
        bus.SendWithName(MakeEvent<ScoreChanged>(5), "bonus");
        bus.Send(MakeEvent<ScoreChanged>(2));
        std::printf("final score %d\n", board.total());
    }
    bus.RemoveListener(Bind<&OnRoundEnded>());
    return 0;
}
