/*
 * Turns strings into registered textures through one cache shared by the process. A lookup by text
 * and style returns the stored image and marks it as used; a miss opens the font if needed,
 * renders with SDL_ttf, copies the coverage into a white image and registers it. Growth past the
 * capacity then triggers an eviction, which releases textures that have not been used lately. Age
 * is counted in frames of the current runtime, so the cache depends on its clock.
 */
#include "engine/render/Text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/TextureRegistry.h"

namespace Engine::Render {
namespace {

// Where Debian's fonts-dejavu-core puts the faces.
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Larger sizes are rasterized at this one, so the image is then smaller than the style asks for.
constexpr int kMaximumPixelSize = 512;

struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

// Lets unique_ptr free a surface on every way out of Rasterize, the failures included.
struct SurfaceFreer {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// Ties SDL_ttf's initialisation to the fonts opened with it. Each pair of size and weight is
// opened once and stays open as long as the library lives.
class FontLibrary {
public:
    FontLibrary() {
        if (TTF_Init() != 0) throw std::runtime_error(std::string("text: TTF_Init failed: ") + TTF_GetError());
    }
    ~FontLibrary() {
        // Fonts must be closed before TTF_Quit. Left to the member's own destruction, they would
        // be closed after it.
        m_fonts.clear();
        TTF_Quit();
    }
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    TTF_Font& Get(int pixelSize, bool bold) {
        const auto key = std::make_pair(pixelSize, bold);
        if (const auto it = m_fonts.find(key); it != m_fonts.end()) return *it->second;
        const char* path = bold ? kBoldFont : kRegularFont;
        TTF_Font* font = TTF_OpenFont(path, pixelSize);
        if (font == nullptr) {
            throw std::runtime_error(fmt::format("text: cannot open the font {} ({}); it comes with the Debian package "
                                                 "fonts-dejavu-core",
                                                 path, TTF_GetError()));
        }
        // Reached only with an open font, so a failed open stores nothing and the next call tries
        // again.
        return *m_fonts.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(font)).first->second;
    }

private:
    std::map<std::pair<int, bool>, std::unique_ptr<TTF_Font, FontCloser>> m_fonts;
};

// Owns its text, because the caller's view need not outlive the call.
struct CacheKey {
    std::string text;
    TextStyle style;
};

// What a lookup compares: a stored key or the text and style asked for, so
// that finding a cached text builds no string.
struct KeyView {
    std::string_view text;
    TextStyle style;
    KeyView(std::string_view t, const TextStyle& s) : text(t), style(s) {}
    // Implicit on purpose: hash and equality take a KeyView, and stored keys convert to one
    // without copying the text.
    KeyView(const CacheKey& key) : text(key.text), style(key.style) {}
};

// Both this and CacheKeyEqual need is_transparent, or find would not accept a KeyView. Equal keys
// must hash alike, so only fields that the equality compares may be mixed in.
struct CacheKeyHash {
    using is_transparent = void;
    std::size_t operator()(const KeyView& key) const {
        std::size_t h = std::hash<std::string_view>{}(key.text);
        const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(static_cast<std::size_t>(key.style.pixelSize));
        mix(static_cast<std::size_t>(key.style.bold));
        mix(static_cast<std::size_t>(key.style.alignment));
        mix(static_cast<std::size_t>(key.style.wrapWidth));
        return h;
    }
};

struct CacheKeyEqual {
    using is_transparent = void;
    bool operator()(const KeyView& a, const KeyView& b) const { return a.text == b.text && a.style == b.style; }
};

class TextCache {
public:
    TextImage Get(const TextStyle& style, std::string_view utf8) {
        const std::uint64_t now = Tick();
        if (const auto it = m_entries.find(KeyView(utf8, style)); it != m_entries.end()) {
            it->second.lastUsed = now;
            return it->second.image;
        }
        CacheKey key{std::string(utf8), style};
        // Runs before the insertion, so an exception for a missing font leaves the cache as it
        // was. Empty results of failed renderings are cached too, which keeps the warning from
        // repeating on every call while the entry lives.
        const TextImage image = Rasterize(style, key.text);
        m_entries.emplace(std::move(key), Entry{image, now});
        // The new entry carries the current tick, so this eviction spares it.
        if (m_entries.size() > static_cast<std::size_t>(kTextCacheCapacity)) Evict(now);
        return image;
    }

private:
    struct Entry {
        TextImage image;
        std::uint64_t lastUsed;
    };

    // A count of frames that keeps growing across runtimes (each runtime's
    // frame count starts again at 0); without a runtime every call counts.
    std::uint64_t Tick() {
        Runtime* runtime = Runtime::TryCurrent();
        if (runtime == nullptr) return ++m_tick;
        const std::int64_t frame = runtime->clock().frameCount();
        // Tests for a difference rather than an increase, since a new runtime starts again at a
        // lower count.
        if (frame != m_lastFrame) {
            m_lastFrame = frame;
            ++m_tick;
        }
        return m_tick;
    }

    // Releases the least recently used images down to half the capacity,
    // sparing those used in this frame or the one before.
    void Evict(std::uint64_t now) {
        std::vector<std::pair<std::uint64_t, const CacheKey*>> candidates;
        for (const auto& [key, entry] : m_entries) {
            // At tick 10, entries used at 9 or 10 stay and those used at 8 or earlier may go.
            if (entry.lastUsed + 1 < now) candidates.emplace_back(entry.lastUsed, &key);
        }
        std::sort(candidates.begin(), candidates.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        // Going down to half makes evictions rare: with 513 entries and enough old ones, 257 go
        // and 256 stay. If too few are old, the cache stays larger.
        const std::size_t target = static_cast<std::size_t>(kTextCacheCapacity) / 2;
        std::vector<CacheKey> evicted;
        for (const auto& [lastUsed, key] : candidates) {
            if (m_entries.size() - evicted.size() <= target) break;
            evicted.push_back(*key);
        }
        for (const CacheKey& key : evicted) {
            const auto it = m_entries.find(key);
            // Empty and failed texts carry the shared white texture, which is not theirs to
            // release.
            if (it->second.image.texture != kWhiteTexture) TextureRegistry::Instance().Release(it->second.image.texture);
            m_entries.erase(it);
        }
    }

    TextImage Rasterize(const TextStyle& style, const std::string& text) {
        if (text.empty()) return {};
        TTF_Font& font = m_fonts.Get(std::clamp(style.pixelSize, 1, kMaximumPixelSize), style.bold);
        // Alignment is a setting of the font, which texts of the same size and weight share, so it
        // is set before each rendering. The enum's values match SDL_ttf's constants.
        TTF_SetFontWrappedAlign(&font, static_cast<int>(style.alignment));
        const SDL_Color white{255, 255, 255, 255};
        // A negative wrap width becomes 0, as the cast to unsigned would make it huge.
        std::unique_ptr<SDL_Surface, SurfaceFreer> rendered(
            TTF_RenderUTF8_Blended_Wrapped(&font, text.c_str(), white, static_cast<Uint32>(std::max(style.wrapWidth, 0))));
        if (!rendered) {
            Log::Warning(fmt::format("text: cannot rasterize \"{}\": {}", text, TTF_GetError()));
            return {};
        }
        // RGBA32 means the byte order R, G, B, A on any platform, so byte 3 of a pixel is its
        // alpha.
        std::unique_ptr<SDL_Surface, SurfaceFreer> rgba(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!rgba) {
            Log::Warning(fmt::format("text: cannot convert \"{}\": {}", text, SDL_GetError()));
            return {};
        }
        Image image{rgba->w, rgba->h, std::vector<std::uint8_t>(static_cast<std::size_t>(rgba->w) * rgba->h * 4), 1};
        for (int y = 0; y < rgba->h; ++y) {
            // Surface rows are pitch bytes apart and may end in padding, while the image's rows
            // are packed.
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
            std::uint8_t* out = image.rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4;
            for (int x = 0; x < rgba->w; ++x) {
                // Glyph edges keep white colour; only coverage varies.
                out[x * 4 + 0] = 255;
                out[x * 4 + 1] = 255;
                out[x * 4 + 2] = 255;
                out[x * 4 + 3] = row[x * 4 + 3];
            }
        }
        // Read before the image is moved away.
        const Vector2 size{static_cast<float>(image.width), static_cast<float>(image.height)};
        return {TextureRegistry::Instance().Create(std::move(image)), size};
    }

    FontLibrary m_fonts;
    std::unordered_map<CacheKey, Entry, CacheKeyHash, CacheKeyEqual> m_entries;
    std::uint64_t m_tick = 0;
    // Differs from a first frame count of 0, so that frame already advances the tick.
    std::int64_t m_lastFrame = -1;
};

TextCache& Cache() {
    static TextCache cache;
    return cache;
}

}  // namespace

TextImage RasterizeText(const TextStyle& style, std::string_view utf8) { return Cache().Get(style, utf8); }

// Measuring counts as a use, so drawing the same text and style afterwards finds the image ready.
Vector2 MeasureText(const TextStyle& style, std::string_view utf8) { return RasterizeText(style, utf8).size; }

}  // namespace Engine::Render
