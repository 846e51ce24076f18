#include "engine/render/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PngFile.h"
#include "engine/render/TriangleGeometry.h"

namespace Engine::Render {
namespace {

// Square pixels times texels along the texture's longer side that one
// textured triangle may reach on SDL's software renderer. Triangles of
// about 2^29 crash it; this keeps a wide margin.
constexpr float kSoftwareTexelAreaLimit = 1 << 26;

// Call this straight after the failing SDL call, because SDL_GetError holds only the latest
// message and later SDL calls may replace it.
void LogSdlFailure(std::string_view what) { Log::Error(fmt::format("render: {}: {}", what, SDL_GetError())); }

// Keeps the window's aspect but makes it fit the display's usable area.
void FitToDisplay(int& width, int& height) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    // The 1.0 caps the scale, so a window is never enlarged. For 540 x 1170 on a usable 1920 x
    // 1080, the height decides: 0.95 * 1080 / 1170 is about 0.88, which makes the width 473.
    const double scale = std::min({1.0, 0.95 * usable.w / width, 0.95 * usable.h / height});
    width = std::max(1, static_cast<int>(width * scale));
    height = std::max(1, static_cast<int>(height * scale));
}

// Whether a window at `rect` would show on one of the displays at least in
// part (a display unplugged since it was stored leaves it nowhere).
bool OnADisplay(const SDL_Rect& rect) {
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_HasIntersection(&rect, &bounds) == SDL_TRUE) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::OpenWindow(const WindowOptions& options) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogSdlFailure("no display for a window");
        return nullptr;
    }
    std::unique_ptr<SdlBackend> backend(new SdlBackend());  // private constructor
    backend->m_videoInitialised = true;
    int width = std::max(1, options.width);
    int height = std::max(1, options.height);
    FitToDisplay(width, height);
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    if (options.x && options.y && OnADisplay({*options.x, *options.y, width, height})) {
        x = *options.x;
        y = *options.y;
    } else if (SDL_Rect bounds{}; SDL_GetDisplayUsableBounds(0, &bounds) == 0) {
        x = bounds.x + (bounds.w - width) / 2;
        y = bounds.y + (bounds.h - height) / 2;
    }
    backend->m_windowed = {x, y, width, height};
    const Uint32 fullscreen = options.fullscreen ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : Uint32{0};
    backend->m_window = SDL_CreateWindow(options.title.c_str(), x, y, width, height,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | fullscreen);
    if (backend->m_window == nullptr) {
        LogSdlFailure("cannot create the window");
        return nullptr;
    }
    const Uint32 accelerated = SDL_RENDERER_ACCELERATED | (options.vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : Uint32{0});
    backend->m_renderer = SDL_CreateRenderer(backend->m_window, -1, accelerated);
    if (backend->m_renderer == nullptr) {
        Log::Warning(fmt::format("render: no accelerated renderer ({}); drawing in software", SDL_GetError()));
        backend->m_renderer = SDL_CreateRenderer(backend->m_window, -1, SDL_RENDERER_SOFTWARE);
        backend->m_software = true;
    }
    if (backend->m_renderer == nullptr) {
        LogSdlFailure("cannot create a renderer");
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(backend->m_renderer, SDL_BLENDMODE_BLEND);
    return backend;
}

std::unique_ptr<SdlBackend> SdlBackend::CreateOffscreen(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error(fmt::format("render: offscreen size {} x {} is empty", width, height));
        return nullptr;
    }
    std::unique_ptr<SdlBackend> backend(new SdlBackend());  // private constructor
    backend->m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (backend->m_surface == nullptr) {
        LogSdlFailure("cannot create the offscreen surface");
        return nullptr;
    }
    // The renderer draws into the surface's memory without owning it, so the surface has to
    // outlive the renderer.
    backend->m_renderer = SDL_CreateSoftwareRenderer(backend->m_surface);
    if (backend->m_renderer == nullptr) {
        LogSdlFailure("cannot create the offscreen renderer");
        return nullptr;
    }
    backend->m_software = true;
    SDL_SetRenderDrawBlendMode(backend->m_renderer, SDL_BLENDMODE_BLEND);
    return backend;
}

void SdlBackend::ResizeWindow(int width, int height) {
    if (m_window == nullptr) return;
    width = std::max(1, width);
    height = std::max(1, height);
    FitToDisplay(width, height);
    if (fullscreen()) {
        // The window it returns to takes the new shape; the screen stays full.
        m_windowed.width = width;
        m_windowed.height = height;
        return;
    }
    SDL_SetWindowSize(m_window, width, height);
    SDL_SetWindowPosition(m_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

bool SdlBackend::fullscreen() const {
    return m_window != nullptr && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlBackend::fullscreen(bool on) {
    if (m_window == nullptr || on == fullscreen()) return;
    if (on) m_windowed = windowedRect();
    if (SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        LogSdlFailure(on ? "cannot go fullscreen" : "cannot leave fullscreen");
        return;
    }
    // Not every desktop (one without a window manager) puts it back itself.
    if (!on) {
        SDL_SetWindowSize(m_window, m_windowed.width, m_windowed.height);
        SDL_SetWindowPosition(m_window, m_windowed.x, m_windowed.y);
    }
}

WindowRect SdlBackend::windowedRect() const {
    if (m_window == nullptr) return {};
    if (fullscreen()) return m_windowed;
    WindowRect rect;
    SDL_GetWindowPosition(m_window, &rect.x, &rect.y);
    SDL_GetWindowSize(m_window, &rect.width, &rect.height);
    return rect;
}

SdlBackend::~SdlBackend() {
    // Order matters: destroying a renderer also frees its textures, so they go first, and the
    // renderer goes before the surface or window it draws on. The checks let a partly built
    // backend be destroyed too.
    for (auto& [id, uploaded] : m_textures) SDL_DestroyTexture(uploaded.texture);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_videoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2 SdlBackend::outputSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

float SdlBackend::pixelDensity() const {
    if (m_window == nullptr) return 1.0f;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    // 1080 output pixels across a window 540 points wide give 2. A width of zero falls back to 1
    // instead of dividing by it.
    return width > 0 ? outputSize().x / static_cast<float>(width) : 1.0f;
}

void SdlBackend::Present(const DrawList& list, Color background) {
    Draw(list, background);
    if (!m_pendingScreenshot.empty()) {
        // The request is taken out before writing, so it yields one attempt even if the write
        // fails. With drawOnlyScreenshots, the emptied path is also what makes wantsFrame false
        // again.
        const std::string path = std::move(m_pendingScreenshot);
        m_pendingScreenshot.clear();
        if (WritePng(ReadPixels(), path)) Log::Info(fmt::format("render: screenshot written to {}", path));
    }
    // Presenting comes after the read-back because the back buffer's contents are not dependable
    // once it has been presented.
    SDL_RenderPresent(m_renderer);
}

bool SdlBackend::RequestScreenshot(std::string path) {
    // One request is held at a time; a second one before the next presented frame replaces the
    // first.
    m_pendingScreenshot = std::move(path);
    return true;
}

Image SdlBackend::Capture(const DrawList& list, Color background) {
    // A pending screenshot request is left alone here and waits for the next Present.
    Draw(list, background);
    return ReadPixels();
}

void SdlBackend::Draw(const DrawList& list, Color background) {
    // Done before any command is resolved, so the cache holds no textures of released images
    // during the pass.
    DropReleasedTextures();
    const Color32 clear = Color32::From(background);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(m_renderer);

    const auto& vertices = list.vertices();
    // An empty list still shows the background, because the clear has already happened.
    if (vertices.empty()) return;
    for (const DrawCommand& command : list.commands()) {
        if (command.indexCount == 0) continue;
        // A null texture alone is ambiguous: it means plain vertex colours for the white texture
        // but also an unusable image, so the flag tells the two apart.
        bool missing = false;
        SDL_Texture* texture = Resolve(command.texture, missing);
        if (missing) continue;
        if (command.clip) {
            const Rect& c = *command.clip;
            // The clip is rounded outwards to whole pixels so that partly covered edges stay
            // visible: x from 10.4 to 20.2 starts at 10 and is 21 - 10 = 11 wide. The max turns an
            // inverted rectangle into an empty one.
            const int x0 = static_cast<int>(std::floor(c.xMin()));
            const int y0 = static_cast<int>(std::floor(c.yMin()));
            const SDL_Rect clip{x0, y0, std::max(0, static_cast<int>(std::ceil(c.xMax())) - x0),
                                std::max(0, static_cast<int>(std::ceil(c.yMax())) - y0)};
            if (clip.w == 0 || clip.h == 0) continue;
            SDL_RenderSetClipRect(m_renderer, &clip);
        } else {
            SDL_RenderSetClipRect(m_renderer, nullptr);
        }
        // Indices count from the command's own first vertex, not from the start of the list, so
        // both spans begin at the command's offsets.
        const std::span<const UI::UIVertex> commandVertices(vertices.data() + command.firstVertex, command.vertexCount);
        const std::span<const std::uint32_t> commandIndices(list.indices().data() + command.firstIndex,
                                                            command.indexCount);
        // Untextured commands skip the detour, since without sampling there is neither time to
        // save nor a texel limit to respect.
        if (texture != nullptr && m_software) {
            DrawInSoftware(command.texture, texture, commandVertices, commandIndices);
        } else {
            Submit(texture, commandVertices, commandIndices);
        }
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

void SdlBackend::DrawInSoftware(TextureId id, SDL_Texture* texture, std::span<const UI::UIVertex> vertices,
                                std::span<const std::uint32_t> indices) {
    // Plain-coloured shapes (every corner on the white texel) are filled
    // without the texture: SDL's software renderer fills several times
    // faster than it samples. Upright textured quads (text, sprites) are
    // copied: SDL's own quad detection does not always take them, and its
    // rasteriser then crashes on large ones that start on the texture's
    // first rows. Runs of triangles keep their order.
    const AtlasPlacement* white = TextureRegistry::Instance().placement(kWhiteTexture);
    const bool hasWhite = white != nullptr && white->page == id;
    const auto isPlain = [&](std::size_t triangle) {
        if (!hasWhite) return false;
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const Vector2 uv = vertices[indices[triangle * 3 + corner]].uv0;
            if (uv.x < white->uv.xMin() || uv.x > white->uv.xMax() || uv.y < white->uv.yMin() || uv.y > white->uv.yMax())
                return false;
        }
        return true;
    };
    const std::size_t triangles = indices.size() / 3;
    const auto isCopy = [&](std::size_t triangle) {
        return triangle + 1 < triangles && !isPlain(triangle) && IsUprightQuad(vertices, indices.data() + triangle * 3);
    };
    const Uploaded& uploaded = m_textures.at(id);
    const float maxArea = kSoftwareTexelAreaLimit / static_cast<float>(std::max(uploaded.width, uploaded.height));
    for (std::size_t first = 0; first < triangles;) {
        if (isCopy(first)) {
            Copy(texture, uploaded, vertices, indices.data() + first * 3);
            first += 2;
            continue;
        }
        const bool plain = isPlain(first);
        std::size_t end = first + 1;
        while (end < triangles && isPlain(end) == plain && (plain || !isCopy(end))) ++end;
        const std::span<const std::uint32_t> run = indices.subspan(first * 3, (end - first) * 3);
        first = end;
        if (plain) {
            Submit(nullptr, vertices, run);
        } else if (HasTriangleLargerThan(vertices, run, maxArea)) {
            // SDL's software rasteriser overflows (and crashes) on textured
            // triangles whose area times the texture's size is too large.
            m_splitVertices.clear();
            m_splitIndices.clear();
            SplitLargeTriangles(vertices, run, maxArea, m_splitVertices, m_splitIndices);
            Submit(texture, m_splitVertices, m_splitIndices);
        } else {
            Submit(texture, vertices, run);
        }
    }
}

void SdlBackend::Copy(SDL_Texture* texture, const Uploaded& uploaded, std::span<const UI::UIVertex> vertices,
                      const std::uint32_t* quad) {
    // The corner nearest the origin and the one across from it.
    const UI::UIVertex* low = &vertices[quad[0]];
    const UI::UIVertex* high = low;
    for (std::size_t i = 1; i < 6; ++i) {
        const UI::UIVertex& v = vertices[quad[i]];
        if (v.position.x <= low->position.x && v.position.y <= low->position.y) low = &v;
        if (v.position.x >= high->position.x && v.position.y >= high->position.y) high = &v;
    }
    const auto texels = [](float from, float to, int size) {
        const int start = static_cast<int>(std::lround(std::min(from, to) * static_cast<float>(size)));
        const int stop = static_cast<int>(std::lround(std::max(from, to) * static_cast<float>(size)));
        return std::pair{start, std::max(stop - start, 1)};
    };
    const auto [x, w] = texels(low->uv0.x, high->uv0.x, uploaded.width);
    const auto [y, h] = texels(low->uv0.y, high->uv0.y, uploaded.height);
    const SDL_Rect source{x, y, w, h};
    const SDL_FRect target{low->position.x, low->position.y, high->position.x - low->position.x,
                           high->position.y - low->position.y};
    const int flip = (low->uv0.x > high->uv0.x ? SDL_FLIP_HORIZONTAL : 0) |
                     (low->uv0.y > high->uv0.y ? SDL_FLIP_VERTICAL : 0);
    // The quad's one colour tints the copy as the vertex colours would.
    const Color32 tint = low->color;
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    const int failed =
        SDL_RenderCopyExF(m_renderer, texture, &source, &target, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    if (failed != 0 && !m_reportedDrawFailure) {
        m_reportedDrawFailure = true;
        Log::Error(std::string("render: a copy failed: ") + SDL_GetError());
    }
}

void SdlBackend::Submit(SDL_Texture* texture, std::span<const UI::UIVertex> vertices,
                        std::span<const std::uint32_t> indices) {
    // Positions, colours and texture coordinates are interleaved in one vertex array, so all three
    // streams share this stride and differ only in their starting field.
    const int stride = static_cast<int>(sizeof(UI::UIVertex));
    // Color32 has SDL_Color's layout: four bytes r, g, b, a.
    static_assert(sizeof(Color32) == sizeof(SDL_Color));
    // front() requires at least one vertex, so callers must not pass an empty span.
    const UI::UIVertex& first = vertices.front();
    // The final 4 is the size in bytes of one index and has to match std::uint32_t.
    const int failed = SDL_RenderGeometryRaw(
        m_renderer, texture, &first.position.x, stride, reinterpret_cast<const SDL_Color*>(&first.color), stride,
        &first.uv0.x, stride, static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()), 4);
    if (failed != 0 && !m_reportedDrawFailure) {
        // Once: a broken command would otherwise flood the log every frame.
        m_reportedDrawFailure = true;
        Log::Error(std::string("render: a draw command failed: ") + SDL_GetError());
    }
}

Image SdlBackend::ReadPixels() const {
    const Vector2 size = outputSize();
    Image image{static_cast<int>(size.x), static_cast<int>(size.y), {}, 1};
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) != 0) {
        LogSdlFailure("cannot read the frame back");
        // The returned image holds no pixels, so WritePng refuses it and no screenshot is written
        // from a failed read.
        return {};
    }
    // Alpha sits at bytes 3, 7, 11 and so on; setting it makes the result opaque whatever the
    // render target held.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

SDL_Texture* SdlBackend::Resolve(TextureId id, bool& missing) {
    if (id == kWhiteTexture) return nullptr;
    const Image* image = TextureRegistry::Instance().Find(id);
    if (image == nullptr || image->width <= 0 || image->height <= 0) {
        missing = true;
        return nullptr;
    }
    // The lookup creates an empty entry for a new id. That is why a failed creation below erases
    // it again; the reference is dead from then on and must not be used.
    Uploaded& uploaded = m_textures[id];
    if (uploaded.texture != nullptr && uploaded.version == image->version) return uploaded.texture;
    // An SDL texture cannot change size, so a resized image needs a new one. Version 0 then forces
    // a full upload, as the new texture has no contents yet.
    if (uploaded.texture != nullptr && (uploaded.width != image->width || uploaded.height != image->height)) {
        SDL_DestroyTexture(uploaded.texture);
        uploaded.texture = nullptr;
        uploaded.version = 0;
    }
    if (uploaded.texture == nullptr) {
        uploaded.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image->width,
                                             image->height);
        if (uploaded.texture == nullptr) {
            LogSdlFailure("cannot create a texture");
            m_textures.erase(id);
            missing = true;
            return nullptr;
        }
        SDL_SetTextureBlendMode(uploaded.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(uploaded.texture, SDL_ScaleModeLinear);
        uploaded.width = image->width;
        uploaded.height = image->height;
    }
    // A page uploads only the rectangles written to it since the last time.
    m_changedRects.clear();
    // Partial upload needs an earlier version to compare with. At version 0, or when the registry
    // returns false, the whole image is sent.
    if (uploaded.version == 0 || !TextureRegistry::Instance().ChangedSince(id, uploaded.version, m_changedRects)) {
        SDL_UpdateTexture(uploaded.texture, nullptr, image->rgba.data(), image->width * 4);
    } else {
        for (const PixelRect& r : m_changedRects) {
            const SDL_Rect area{r.x, r.y, r.width, r.height};
            // The source starts at the rectangle's first pixel: x 3, y 2 in an image 100 wide is
            // (2 * 100 + 3) * 4 = byte 812. The pitch stays that of the full image, so each step
            // down skips the pixels outside the rectangle.
            const std::uint8_t* first = image->rgba.data() + (static_cast<std::size_t>(r.y) * image->width + r.x) * 4;
            SDL_UpdateTexture(uploaded.texture, &area, first, image->width * 4);
        }
    }
    uploaded.version = image->version;
    return uploaded.texture;
}

void SdlBackend::DropReleasedTextures() {
    const TextureRegistry& registry = TextureRegistry::Instance();
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (registry.Find(it->first) == nullptr) {
            SDL_DestroyTexture(it->second.texture);
            // Erasing invalidates this iterator, so the walk continues from the one erase returns
            // and advances by hand only when an entry is kept.
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine::Render
