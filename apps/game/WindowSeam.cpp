#include "apps/game/WindowSeam.h"

#include <SDL.h>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/render/SdlBackend.h"

namespace App {
namespace {

using Engine::SeamEvent;
using Engine::SeamEventKind;

// A device's window has its screen's aspect; the desktop's is the default.
Engine::Render::WindowOptions WindowFor(const Engine::Platform::DeviceProfile& device,
                                        Engine::Platform::Orientation orientation) {
    Engine::Render::WindowOptions options;
    if (device.hasFixedScreen()) {
        const Engine::Platform::PixelSize size = device.ScreenSize(orientation);
        options.width = size.width;
        options.height = size.height;
    }
    return options;
}

}  // namespace

Engine::Render::WindowOptions CurrentWindowOptions() {
    return WindowFor(Engine::Platform::CurrentDevice(), Engine::Platform::CurrentOrientation());
}

DeviceTurns::DeviceTurns(Engine::FrameSeam& seam, WindowKeys* keys, Engine::Render::SdlBackend* window)
    : m_seam(seam), m_keys(keys), m_window(window) {
    m_seam.AddChannel(*this, {SeamEventKind::DeviceTurn});
}

DeviceTurns::~DeviceTurns() { m_seam.RemoveChannel(*this); }

void DeviceTurns::Collect(std::vector<SeamEvent>& events) {
    if (m_keys != nullptr && m_keys->TakeTurn()) events.push_back({SeamEventKind::DeviceTurn});
}

void DeviceTurns::Apply(const SeamEvent&) {
    const Engine::Platform::DeviceProfile& device = Engine::Platform::CurrentDevice();
    if (!device.hasFixedScreen()) return;
    Engine::Platform::TurnDevice();
    if (m_window != nullptr) {
        const Engine::Render::WindowOptions size = CurrentWindowOptions();
        m_window->ResizeWindow(size.width, size.height);
    }
    Engine::Log::Info(fmt::format("device: {} held {}", device.name,
                                  Engine::Platform::NameOf(Engine::Platform::CurrentOrientation())));
}

ScreenWatch::ScreenWatch(Engine::FrameSeam& seam, const Engine::Render::IRenderBackend& backend)
    : m_seam(seam), m_backend(backend), m_last(OutputOf(backend)) {
    m_seam.AddChannel(*this, {SeamEventKind::Screen});
}

ScreenWatch::~ScreenWatch() { m_seam.RemoveChannel(*this); }

Replay::ScreenOutput ScreenWatch::OutputOf(const Engine::Render::IRenderBackend& backend) {
    const Engine::Vector2 size = backend.outputSize();
    return {size.x, size.y, backend.pixelDensity()};
}

void ScreenWatch::Collect(std::vector<SeamEvent>& events) {
    const Replay::ScreenOutput now = OutputOf(m_backend);
    if (now == m_last) return;
    m_last = now;
    events.push_back({SeamEventKind::Screen, 0, 0, now.width, now.height, now.pixelDensity});
}

ReplayedScreen::ReplayedScreen(Engine::FrameSeam& seam, std::optional<Replay::ScreenOutput> recorded,
                               std::unique_ptr<Engine::Render::SdlBackend> window)
    : m_seam(seam), m_output(recorded), m_window(std::move(window)) {
    m_seam.AddChannel(*this, {SeamEventKind::Screen});
    FitWindow();
}

ReplayedScreen::~ReplayedScreen() { m_seam.RemoveChannel(*this); }

bool ReplayedScreen::wantsFrame() const { return m_drawing && m_window != nullptr && m_window->wantsFrame(); }

Engine::Vector2 ReplayedScreen::outputSize() const {
    if (m_output) return {m_output->width, m_output->height};
    // A headless run draws nothing; its frames, shown here, are as large as its screen.
    return {static_cast<float>(Engine::Render::Screen::width()), static_cast<float>(Engine::Render::Screen::height())};
}

float ReplayedScreen::pixelDensity() const { return m_output ? m_output->pixelDensity : 1.0f; }

void ReplayedScreen::Present(const Engine::Render::DrawList& list, Engine::Color background) {
    if (m_window == nullptr) return;
    FitWindow();
    m_window->Present(list, background);
}

bool ReplayedScreen::RequestScreenshot(std::string path) {
    return m_window != nullptr && m_window->RequestScreenshot(std::move(path));
}

void ReplayedScreen::Apply(const SeamEvent& event) { m_output = Replay::ScreenOutput{event.x, event.y, event.z}; }

void ReplayedScreen::FitWindow() {
    if (m_window == nullptr || m_window->window() == nullptr) return;
    if (SDL_Renderer* renderer = SDL_GetRenderer(m_window->window())) {
        const Engine::Vector2 size = outputSize();
        SDL_RenderSetLogicalSize(renderer, static_cast<int>(size.x), static_cast<int>(size.y));
    }
}

}  // namespace App
