#pragma once
// SdlBackend: draws DrawLists with SDL_Renderer (SDL_RenderGeometryRaw per
// command, with its clip rectangle) into a window or an offscreen surface.
//
// Textures of the TextureRegistry are uploaded when first drawn and again
// whenever their image's version grows (an atlas page only where it was
// written); a released image's texture is dropped at the next frame. A command whose texture is unknown draws
// nothing.
//
// The window: portrait, resizable, high-DPI aware, titled per the options,
// shrunk to fit the display if needed; the renderer is accelerated with
// vsync, or software where that fails. Touches do not also arrive as mouse
// events (SDL_HINT_TOUCH_MOUSE_EVENTS is "0").
//
// Offscreen: a software renderer on a memory surface, no SDL video at all,
// so it works on machines without a display; frames are real and can be
// read back (Capture) or saved (RequestScreenshot). With
// drawOnlyScreenshots, an offscreen backend wants only the frames it saves,
// so a long run with one screenshot pays for one drawn frame.
//
// Main thread only; one window per process.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/IRenderBackend.h"
#include "engine/render/TextureRegistry.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Engine::Render {

struct WindowOptions {
    std::string title = "QGame";
    // Window size in points; the render output may have more pixels.
    int width = 540;
    int height = 1170;
    // The top left corner in desktop points; none, or one that would put
    // the window on no display: centred.
    std::optional<int> x{};
    std::optional<int> y{};
    // Covering its display (the desktop's own mode); width and height are
    // then the size it returns to.
    bool fullscreen = false;
    bool vsync = true;
};

// Where a window stands on the desktop, in points.
struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class SdlBackend final : public IRenderBackend {
public:
    // nullptr, with SDL's reason logged as an error, when no display can be
    // opened (or SDL fails otherwise).
    [[nodiscard]] static std::unique_ptr<SdlBackend> OpenWindow(const WindowOptions& options = {});
    // nullptr, with the reason logged, for sizes below 1 or when SDL fails.
    [[nodiscard]] static std::unique_ptr<SdlBackend> CreateOffscreen(int width, int height);

    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    [[nodiscard]] bool drawsFrames() const override { return true; }
    [[nodiscard]] bool wantsFrame() const override { return !m_onlyScreenshots || !m_pendingScreenshot.empty(); }
    // Offscreen only; a window always wants its frames.
    void drawOnlyScreenshots(bool value) { m_onlyScreenshots = value && m_window == nullptr; }
    [[nodiscard]] Vector2 outputSize() const override;
    [[nodiscard]] float pixelDensity() const override;
    void Present(const DrawList& list, Color background) override;
    bool RequestScreenshot(std::string path) override;

    // Draws the list and reads the pixels back without presenting; the
    // alpha of the result is 255. For tests and tools.
    [[nodiscard]] Image Capture(const DrawList& list, Color background);

    // Gives the window the aspect of width x height points, that size or
    // smaller to fit the display; nothing offscreen.
    void ResizeWindow(int width, int height);

    // Fullscreen on the desktop's own mode, or back to the window it was
    // (its place and size as they were out of fullscreen); nothing offscreen.
    [[nodiscard]] bool fullscreen() const;
    void fullscreen(bool on);
    // The window's place and size in points out of fullscreen: as it is, or
    // while fullscreen as it will be again. All 0 offscreen.
    [[nodiscard]] WindowRect windowedRect() const;

    // nullptr offscreen.
    [[nodiscard]] SDL_Window* window() const { return m_window; }
    [[nodiscard]] bool isSoftware() const { return m_software; }

private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;  // 0: nothing uploaded yet
        int width = 0;
        int height = 0;
    };

    SdlBackend() = default;
    void Draw(const DrawList& list, Color background);
    [[nodiscard]] Image ReadPixels() const;
    // The SDL texture for `id`, uploaded or refreshed as needed; nullptr for
    // the white texture (vertex colours alone) and sets `missing` for an
    // unknown id.
    SDL_Texture* Resolve(TextureId id, bool& missing);
    void DropReleasedTextures();
    // One command on the software renderer: see the .cpp for what differs.
    void DrawInSoftware(TextureId id, SDL_Texture* texture, std::span<const UI::UIVertex> vertices,
                        std::span<const std::uint32_t> indices);
    void Submit(SDL_Texture* texture, std::span<const UI::UIVertex> vertices, std::span<const std::uint32_t> indices);
    // The upright textured quad at `quad` (six indices) as one copy of the
    // texture's part its corners show.
    void Copy(SDL_Texture* texture, const Uploaded& uploaded, std::span<const UI::UIVertex> vertices,
              const std::uint32_t* quad);

    SDL_Window* m_window = nullptr;
    // The window out of fullscreen, as it was when it last went fullscreen.
    WindowRect m_windowed;
    SDL_Surface* m_surface = nullptr;  // offscreen target
    SDL_Renderer* m_renderer = nullptr;
    bool m_videoInitialised = false;
    bool m_software = false;
    bool m_reportedDrawFailure = false;
    bool m_onlyScreenshots = false;
    std::unordered_map<TextureId, Uploaded> m_textures;
    std::string m_pendingScreenshot;
    // Scratch for commands whose triangles are split, kept to reuse storage.
    std::vector<UI::UIVertex> m_splitVertices;
    std::vector<std::uint32_t> m_splitIndices;
    std::vector<PixelRect> m_changedRects;
};

}  // namespace Engine::Render
