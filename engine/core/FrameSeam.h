#pragma once
// FrameSeam: everything from outside the simulation that a frame takes in,
// passed through one place so that a run can be recorded and played back
// exactly. The seam knows no file: a recorder observes it, a player feeds it.
//
// A frame takes in its length (the unscaled time it lasted, before the
// clock's stall limit) and its events: input (keys, pointers, the gamepad
// stick), the application's pause and quit, the screen the window shows,
// the held device turning, and the asynchronous outcomes the simulation
// waits for (AwaitedOutcome), each at the frame it reached the simulation.
//
// Live (the default): the clock measures the frame (a virtual clock takes
// its step); then every channel, in the order they were added, collects
// what arrived since the previous frame and applies it at once, so a later
// channel sees what an earlier one applied. Outcomes are reported while the
// frame runs. At the end of the frame the observer, if any, is told the
// frame's length and events.
// Playback (a feed is set): the feed gives each frame's length and events;
// no channel collects, and each event is applied by the channel that owns
// its kind, in the recorded order. Outcomes are granted from the frame's
// events instead of from the real work (TakeOutcome).
//
// Owned by the runtime (Runtime::seam()). Channels, the observer and the
// feed are borrowed: each is removed before it dies. Main thread only.

#include <cstdint>
#include <vector>

namespace Engine {

class Clock;

// What an event carries, by kind (unused members stay 0).
enum class SeamEventKind : std::uint8_t {
    Key = 1,               // code: the key; number: 1 held, 0 let go
    Pointer = 2,           // code: the phase; number: the pointer id; x, y: render-output pixels
    Stick = 3,             // x, y: the stick's deflection
    ApplicationPause = 4,  // number: 1 paused (focus lost, sent to the background), 0 resumed
    Quit = 5,              // the window was asked to close
    Screen = 6,            // x, y: the render output in pixels; z: pixels per window point
    DeviceTurn = 7,        // the held device turned between portrait and landscape
    Outcome = 8,           // code: the outcome's id; number: refusals in this frame before it was granted
};
inline constexpr std::uint8_t kLastSeamEventKind = 8;

struct SeamEvent {
    SeamEventKind kind = SeamEventKind::Key;
    std::uint8_t code = 0;
    std::int64_t number = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend bool operator==(const SeamEvent&, const SeamEvent&) = default;
};

// One frame's intake.
struct SeamFrame {
    double length = 0.0;  // seconds
    std::vector<SeamEvent> events;
};

// A source of live events and the code that makes the simulation see them.
class ISeamChannel {
public:
    virtual ~ISeamChannel() = default;
    // Live only: appends what arrived since the previous frame.
    virtual void Collect(std::vector<SeamEvent>& events) = 0;
    // Live and playback: the simulation takes in `event`, one of this
    // channel's kinds.
    virtual void Apply(const SeamEvent& event) = 0;
};

// Told of every frame when it ends (a recorder, a player checking itself).
class ISeamObserver {
public:
    virtual ~ISeamObserver() = default;
    // `frame` holds every event of the frame, outcomes included; in
    // playback, outcome events no AwaitedOutcome claimed are still there.
    virtual void OnFrameEnd(const SeamFrame& frame) = 0;
};

// Playback: the recorded frames, in order.
class ISeamFeed {
public:
    virtual ~ISeamFeed() = default;
    [[nodiscard]] virtual bool finished() const = 0;
    // Fills in the next frame; called once per frame while not finished.
    virtual void Next(SeamFrame& frame) = 0;
};

class FrameSeam {
public:
    // `kinds` are the event kinds the channel applies in playback.
    void AddChannel(ISeamChannel& channel, std::vector<SeamEventKind> kinds);
    void RemoveChannel(const ISeamChannel& channel);
    void observer(ISeamObserver* observer) { m_observer = observer; }
    // Sets playback (nullptr: live again); between frames.
    void feed(ISeamFeed* feed) { m_feed = feed; }
    [[nodiscard]] bool playingBack() const { return m_feed != nullptr; }

    // The frame in progress: its length and the events taken in so far.
    [[nodiscard]] const SeamFrame& frame() const { return m_frame; }

    // Live: an outcome reached the simulation now, after `refusals` refused
    // asks in this frame.
    void ReportOutcome(std::uint8_t id, std::int64_t refusals);
    // Playback: whether outcome `id` is granted at an ask of this frame
    // that follows `refusals` refused ones: the frame holds the outcome
    // recorded after no more refusals than that. A granted outcome is
    // claimed (taken out of the frame's events).
    [[nodiscard]] bool TakeOutcome(std::uint8_t id, std::int64_t refusals);

    // Frame loop entry points (Runtime). BeginFrame starts the clock's frame
    // (std::logic_error in playback once the feed has finished); TakeEvents
    // collects and applies, or applies what the feed gave; EndFrame tells
    // the observer.
    void BeginFrame(Clock& clock);
    void TakeEvents();
    void EndFrame();

private:
    struct Channel {
        ISeamChannel* channel;
        std::vector<SeamEventKind> kinds;
    };

    [[nodiscard]] ISeamChannel& OwnerOf(SeamEventKind kind) const;

    std::vector<Channel> m_channels;
    ISeamObserver* m_observer = nullptr;
    ISeamFeed* m_feed = nullptr;
    SeamFrame m_frame;
    std::vector<SeamEvent> m_applying;
};

}  // namespace Engine
