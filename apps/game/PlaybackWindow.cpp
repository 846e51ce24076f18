#include "apps/game/PlaybackWindow.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

#include "apps/game/WindowSeam.h"
#include "engine/render/RenderSystem.h"

namespace App {
namespace {

constexpr double kSlowest = 0.125;
constexpr double kFastest = 8.0;
constexpr auto kLongestUndrawn = std::chrono::milliseconds(100);

}  // namespace

PlaybackWindow::PlaybackWindow(Engine::Runtime& runtime, ReplayedScreen& screen) : m_runtime(runtime), m_screen(screen) {
    m_runtime.System<Engine::Render::RenderSystem>().RegisterProducer(*this, kDrawOrder);
}

PlaybackWindow::~PlaybackWindow() { m_runtime.System<Engine::Render::RenderSystem>().UnregisterProducer(*this); }

void PlaybackWindow::TakeEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) m_ended = true;
        if (event.type != SDL_KEYDOWN || event.key.repeat != 0) continue;
        switch (event.key.keysym.sym) {
            case SDLK_ESCAPE: m_ended = true; break;
            case SDLK_SPACE:
                m_paused = !m_paused;
                m_due = SteadyClock::now();
                break;
            case SDLK_PLUS:
            case SDLK_EQUALS:
            case SDLK_KP_PLUS: m_speed = std::min(m_speed * 2.0, kFastest); break;
            case SDLK_MINUS:
            case SDLK_KP_MINUS: m_speed = std::max(m_speed / 2.0, kSlowest); break;
            default: break;
        }
    }
}

bool PlaybackWindow::FrameDue() {
    TakeEvents();
    if (m_ended) return false;
    if (m_paused) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return false;
    }
    // More than a second behind (a slow machine at 8 times): start afresh.
    const auto now = SteadyClock::now();
    if (now > m_due + std::chrono::seconds(1)) m_due = now;
    const bool behind = now > m_due;
    const bool draw = !behind || now - m_drawn > kLongestUndrawn;
    m_screen.drawing(draw);
    if (draw) m_drawn = now;
    if (!behind) std::this_thread::sleep_until(m_due);
    return true;
}

void PlaybackWindow::Progress(std::uint64_t played, std::uint64_t total) {
    m_progress = total == 0 ? 1.0f : static_cast<float>(static_cast<double>(played) / static_cast<double>(total));
    const double length = m_runtime.seam().frame().length;
    m_due += std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(length / m_speed));
}

void PlaybackWindow::Draw(Engine::Render::DrawList& list, Engine::Vector2 screenSize) {
    const float height = std::max(4.0f, screenSize.y * 0.006f);
    const auto bar = [&list, height](float from, float to, Engine::Color32 colour) {
        list.AddQuad(Engine::Render::kWhiteTexture, {{{from, 0.0f}, {to, 0.0f}, {to, height}, {from, height}}},
                     Engine::Rect(0.0f, 0.0f, 1.0f, 1.0f), colour);
    };
    const float done = screenSize.x * m_progress;
    bar(0.0f, done, Engine::Color32{255, 204, 64, 230});
    bar(done, screenSize.x, Engine::Color32{0, 0, 0, 140});
}

}  // namespace App
