#pragma once
// What a window brings into a run besides the player's input, as frame
// seam channels: the held device turning (F9) and the render output the
// screen reads. A replay plays both back, headless or in a window of its
// own, so the simulation sees the recorded device and screen.

#include <optional>

#include "apps/game/WindowKeys.h"
#include "engine/core/FrameSeam.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/SdlBackend.h"
#include "replay/ReplayRecords.h"

namespace App {

// The window of the device held now: its screen's aspect, or the
// desktop's default window.
[[nodiscard]] Engine::Render::WindowOptions CurrentWindowOptions();

// The device turns between portrait and landscape (F9), and a window with it.
class DeviceTurns final : public Engine::ISeamChannel {
public:
    // `keys`: the live window's keys, none in playback; `window`: none
    // headless. Both are borrowed.
    DeviceTurns(Engine::FrameSeam& seam, WindowKeys* keys, Engine::Render::SdlBackend* window);
    ~DeviceTurns() override;
    DeviceTurns(const DeviceTurns&) = delete;
    DeviceTurns& operator=(const DeviceTurns&) = delete;

    void Collect(std::vector<Engine::SeamEvent>& events) override;
    void Apply(const Engine::SeamEvent& event) override;

private:
    Engine::FrameSeam& m_seam;
    WindowKeys* m_keys;
    Engine::Render::SdlBackend* m_window;
};

// The screen of a live run whose backend draws (a window, an offscreen
// target): its render output, reported whenever it changed (the screen
// reads the backend itself).
class ScreenWatch final : public Engine::ISeamChannel {
public:
    ScreenWatch(Engine::FrameSeam& seam, const Engine::Render::IRenderBackend& backend);
    ~ScreenWatch() override;
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    // The backend's output now.
    [[nodiscard]] static Replay::ScreenOutput OutputOf(const Engine::Render::IRenderBackend& backend);

    void Collect(std::vector<Engine::SeamEvent>& events) override;
    void Apply(const Engine::SeamEvent&) override {}

private:
    Engine::FrameSeam& m_seam;
    const Engine::Render::IRenderBackend& m_backend;
    Replay::ScreenOutput m_last;
};

// A playback's render backend: the screen reads the recorded output (a
// run that drew no frames reads as headless), and frames, if any, are
// drawn by `window` scaled from that output to the window's.
class ReplayedScreen final : public Engine::Render::IRenderBackend, public Engine::ISeamChannel {
public:
    // `recorded`: the output at the start; none for a run that drew nothing.
    ReplayedScreen(Engine::FrameSeam& seam, std::optional<Replay::ScreenOutput> recorded,
                   std::unique_ptr<Engine::Render::SdlBackend> window);
    ~ReplayedScreen() override;
    ReplayedScreen(const ReplayedScreen&) = delete;
    ReplayedScreen& operator=(const ReplayedScreen&) = delete;

    [[nodiscard]] bool drawsFrames() const override { return m_output.has_value(); }
    // Whether the coming frames are drawn; a playback that runs behind its
    // time plays frames without drawing them until it has caught up.
    void drawing(bool value) { m_drawing = value; }
    [[nodiscard]] bool wantsFrame() const override;
    [[nodiscard]] Engine::Vector2 outputSize() const override;
    [[nodiscard]] float pixelDensity() const override;
    void Present(const Engine::Render::DrawList& list, Engine::Color background) override;
    bool RequestScreenshot(std::string path) override;

    void Collect(std::vector<Engine::SeamEvent>&) override {}
    void Apply(const Engine::SeamEvent& event) override;

    [[nodiscard]] Engine::Render::SdlBackend* window() const { return m_window.get(); }

private:
    void FitWindow();

    Engine::FrameSeam& m_seam;
    std::optional<Replay::ScreenOutput> m_output;
    std::unique_ptr<Engine::Render::SdlBackend> m_window;
    bool m_drawing = true;
};

}  // namespace App
